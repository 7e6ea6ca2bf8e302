/*
 * Runs the bench close-up: five parts sit on their silhouettes, jump to a tray when the popup
 * opens and are dragged back until all are fitted. build comes first, since it keeps the frame and
 * creates the sprites that part and silhouette index by n - 1. A touch picks m_held in beganAt, is
 * tested for a fit in movedAt and finishes in ended. The fifth fit closes the popup with the two
 * callbacks that open stored.
 */
#include "game/levels/pool_garden/BenchPopup.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/PopupPieces.hpp"
#include "game/levels/common/TrashTask.hpp"

using levels::addSprite;
using levels::pictureName;
using platform::Sprite;
using platform::Vec2;

namespace {

constexpr Vec2 kSilhouettePlace[] = {{333, 723}, {359.6f, 639}, {166, 565}, {137, 674}, {521, 560}};
constexpr Vec2 kPartHome[] = {{323, 360}, {315, 306}, {175, 225}, {308, 230}, {439, 228}};
constexpr float kPartLift = 50;

}  // namespace

void BenchPopup::build(platform::Layer* level, levels::LevelFrame& frame) {
    m_frame = &frame;
    m_popup.build(level);
    platform::Layer* layer = m_popup.layer();
    addSprite(layer, "V8_Banch_Popup.png", {320, 641});
    addSprite(layer, "V8_BPop_Banch_1.png", {332, 646});
    for (int n = 1; n <= kParts; ++n) {
        Sprite* shadow =
            addSprite(layer, pictureName("V8_BPop_Use_Itm_%d.png", n), kSilhouettePlace[n - 1]);
        levels::blinkBetween(shadow, 0.5f, {0, 0, 0}, {50, 10, 10});
        m_silhouettes[std::size_t(n - 1)] = shadow;
    }
    m_silhouettes[1]->setScaleX(1.02f);
    addSprite(layer, "V8_BPop_Panel.png", {320, 292});
    for (int n = 1; n <= kParts; ++n) {
        Sprite* part =
            addSprite(layer, pictureName("V8_BPop_Panel_Itm_%d.png", n), kSilhouettePlace[n - 1]);
        part->setOpacity(levels::kWaiting);
        m_parts[std::size_t(n - 1)] = part;
    }
}

void BenchPopup::open(std::function<void()> closed, std::function<void()> next) {
    m_closed = std::move(closed);
    m_next = std::move(next);
    m_held = 1;
    m_popup.open(*m_frame, 0.5f, [this] {
        using namespace platform;
        for (int n = 1; n <= kParts; ++n) {
            Sprite* part = this->part(n);
            // Jump and full turn both take 0.5 s, so the part lands upright; only then does it
            // become ready, and beganAt refuses it while it is in the air.
            part->runAction(
                Sequence::create(Spawn::create(JumpTo::create(0.5f, kPartHome[n - 1], 50, 1),
                                               RotateBy::create(0.5f, 360)),
                                 CallFunc::create([part] { part->setOpacity(levels::kReady); })));
        }
    });
}

void BenchPopup::beganAt(Vec2 pp) {
    for (int n = 1; n <= kParts; ++n) {
        if (!levels::contains(part(n), pp) || !levels::isReady(part(n))) continue;
        m_held = n;
        levels::pickPopupPieceAlone(part(n));
        return;
    }
}

void BenchPopup::movedAt(Vec2 pp) {
    Sprite* shadow = silhouette(m_held);
    if (!levels::fitPopupPieceAway(part(m_held), pp, kPartLift, shadow)) return;
    // The blink from build keeps changing the colour, so it has to stop before the tint to white
    // can hold.
    shadow->stopAllActions();
    shadow->runAction(platform::TintTo::create(0.5f, 255, 255, 255));
    m_frame->praiseAt(shadow->getPosition());
    m_frame->randomVocal();
    // The first four fits return here; the fifth repairs the garden's bench and closes.
    if (++m_progress != kParts) return;
    if (m_sceneBench != nullptr) m_sceneBench->setTexture("V8_Decoration_UseItm_5_1.png");
    m_popup.closeAfterDimming(*m_frame, m_closed, m_next);
}

void BenchPopup::ended() {
    levels::returnPopupPieceTurning(part(m_held), kPartHome[m_held - 1], *m_frame);
}
