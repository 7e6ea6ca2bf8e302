/*
 * Wears spiders away in two steps per move event: follow() places the hit sprite, then brush()
 * wears what it overlaps, so follow() has to come first.
 */
#include "game/levels/common/SpiderBrush.hpp"

#include "game/levels/common/LevelSounds.hpp"

namespace levels {

using namespace platform;

void SpiderBrush::follow(Vec2 p) const {
    // At p (400, 200) the reach is (500, 450) and the mirrored machine stands at (550, 200); an x
    // of exactly 320 counts as left.
    const bool right = p.x > kMiddleX;
    const Vec2 reach = p + (right ? kReachRight : kReachLeft);
    m_hitSprite->setPosition(reach);
    m_machine->setPosition(right ? p + Vec2(kMirroredShift, 0) : p);
    m_machine->setFlippedX(right);
    m_whiteDust->setPosition(reach);
}

void SpiderBrush::brush(Node* gate, const std::function<void(int)>& touched,
                        const std::function<void(int)>& cleared) const {
    for (std::size_t i = 0; i < m_spiders.size(); ++i) {
        Sprite* spider = m_spiders[i];
        if (!overlaps(m_hitSprite, spider) || spider->getOpacity() < kSpider.minOpacity) continue;
        if (soundGate(gate, kGateSeconds, sounds::kTowelRub)) m_whiteDust->resetSystem();
        const int n = int(i + 1);
        if (touched) touched(n);
        // The wear comes first in the condition, so it happens even without a cleared callback.
        if (wearOpacity(spider, kSpider) && cleared) cleared(n);
    }
}

// An empty span answers true.
bool SpiderBrush::allCleared() const {
    for (const Sprite* spider : m_spiders) {
        if (spider->getOpacity() != 0) return false;
    }
    return true;
}

}  // namespace levels
