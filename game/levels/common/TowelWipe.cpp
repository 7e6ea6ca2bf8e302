/*
 * Lets a carried towel fade dust spots, one move event at a time. A spot's progress is its own
 * opacity, so nothing is counted here, and callbacks get spot numbers starting at 1. One rub
 * overload wraps the other to add the frame's indicator and praise handling, while wearSpots takes
 * its gate and wear rule from the caller. Neither rub nor wearSpots checks that the towel is being
 * carried; the caller decides that.
 */
#include "game/levels/common/TowelWipe.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/ToolMoves.hpp"

namespace levels {

bool TowelWipe::pickUp(platform::Vec2 gp, LevelFrame& frame) const {
    if (!contains(m_towel, gp) || !isReady(m_towel)) return false;
    pickUpTool(m_towel, m_hitSprite);
    frame.showIndicatorsOnSpotsLeft(m_spots);
    return true;
}

void TowelWipe::release(platform::Vec2 home, LevelFrame& frame) const {
    if (!isDragged(m_towel)) return;
    frame.hideIndicators();
    releaseTool(m_towel, home, m_hitSprite);
}

void TowelWipe::rub(platform::Vec2 place, LevelFrame& frame,
                    const std::function<void(int)>& cleared) const {
    // Capturing by reference works because both callbacks run before this call returns.
    rub(
        place, [&frame](int n) { frame.hideIndicator(n); },
        [this, &frame, &cleared](int n) {
            frame.praiseAt(m_spots[std::size_t(n - 1)]->getPosition());
            if (cleared) cleared(n);
        });
}

void TowelWipe::follow(platform::Vec2 place) const {
    m_hitSprite->setPosition(place);
    m_towel->setPosition(place);
    if (m_dust != nullptr) m_dust->setPosition(place);
}

int TowelWipe::wearSpots(const SpotWear& rule, const std::function<void(int)>& touched,
                         const std::function<void(int)>& cleared) const {
    if (m_dust != nullptr) m_dust->setPosition(m_hitSprite->getPosition());
    int worked = 0;
    for (std::size_t i = 0; i < m_spots.size(); ++i) {
        platform::Sprite* spot = m_spots[i];
        if (!overlaps(m_hitSprite, spot) || !canWear(spot, rule.wear)) continue;
        // The gate is tested first, so the sound also plays for a towel without a particle.
        if (soundGate(rule.gate, rule.gateSeconds, sounds::kTowelRub) && m_dust != nullptr)
            m_dust->resetSystem();
        const int n = int(i + 1);
        if (touched) touched(n);
        ++worked;
        if (wearOpacity(spot, rule.wear) && cleared) cleared(n);
        if (rule.firstOnly) break;
    }
    return worked;
}

void TowelWipe::rub(platform::Vec2 place, const std::function<void(int)>& touched,
                    const std::function<void(int)>& cleared) const {
    follow(place);
    for (std::size_t i = 0; i < m_spots.size(); ++i) {
        platform::Sprite* spot = m_spots[i];
        if (!overlaps(m_hitSprite, spot) || !canWear(spot, kDust)) continue;
        // Unlike wearSpots, this pass needs a particle. Its wait runs on the particle itself,
        // apart from the sound's wait on the hit sprite.
        if (m_dust->getNumberOfRunningActions() == 0) {
            m_dust->runAction(platform::DelayTime::create(kGateSeconds));
            m_dust->resetSystem();
        }
        const int n = int(i + 1);
        if (touched) touched(n);
        soundGate(m_hitSprite, kGateSeconds, sounds::kTowelRub);
        // The wear comes before the callback test, so spots fade without a callback too. From 255,
        // event 244 leaves 11 and event 245 reaches 10, which clears the spot.
        if (wearOpacity(spot, kDust) && cleared) cleared(n);
    }
}

}  // namespace levels
