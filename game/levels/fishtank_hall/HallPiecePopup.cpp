/*
 * Keeps the parts and silhouettes of a drag-and-match popup as two parallel lists, numbered from
 * 1. build() creates them once, open() makes the parts pop in and become ready, and began(),
 * moved() and ended() then work on the part remembered in m_step. The owner reacts when moved()
 * returns true and does the counting through countOne().
 */
#include "game/levels/fishtank_hall/HallPiecePopup.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/PopupPieces.hpp"
#include "game/levels/common/Wear.hpp"

using namespace platform;
using levels::isDragged;
using levels::kReady;
using levels::kWaiting;
using levels::pictureName;

namespace {
constexpr float kPopInStep = 0.2f;  // part k waits k times this
constexpr float kPopInSeconds = 0.7f;
constexpr float kReadySeconds = 0.5f;
}  // namespace

void HallPiecePopup::build(Layer* level, HallPopupHost host, const Look& look,
                           const std::function<void(Layer*)>& extras) {
    m_host = std::move(host);
    // This copies only pointers and spans, so the arrays and strings behind the look must outlive
    // the popup; ended() still reads the homes and picture names.
    m_look = look;
    m_popup.build(level);
    Layer* layer = m_popup.layer();
    levels::addSprite(layer, look.closeUp, look.closeUpAt);
    if (extras) extras(layer);
    for (std::size_t i = 0; i < look.homes.size(); ++i) {
        Sprite* part =
            levels::addSprite(layer, pictureName(look.piecePicture, int(i + 1)), look.homes[i]);
        part->setOpacity(kWaiting);
        part->setScale(0);
        m_pieces.push_back(part);
    }
    for (std::size_t i = 0; i < look.silhouettes.size(); ++i) {
        Sprite* shadow = levels::addSprite(layer, pictureName(look.silhouettePicture, int(i + 1)),
                                           look.silhouettes[i]);
        shadow->setVisible(false);
        levels::blinkDark(shadow, 0.5f, /*light=*/150);
        m_silhouettes.push_back(shadow);
    }
}

void HallPiecePopup::open() {
    m_step = 1;
    m_progress = 0;
    m_popup.open(*m_host.frame, 0.5f, [this] {
        for (std::size_t i = 0; i < m_pieces.size(); ++i) {
            // Part k starts after k times 0.2 s, grows for 0.7 s and fades to ready for 0.5 s.
            // With five parts the last starts at 1.0 s and is ready at 2.2 s.
            m_pieces[i]->runAction(
                Sequence::create(DelayTime::create(kPopInStep * float(i + 1)),
                                 CallFunc::create([] { levels::play(levels::sounds::kToolEntry); }),
                                 EaseBackInOut::create(ScaleTo::create(kPopInSeconds, 1.0f)),
                                 FadeTo::create(kReadySeconds, kReady)));
        }
    });
}

int HallPiecePopup::began(Vec2 pp) {
    const int k = levels::popupPieceAt(m_pieces, pp);
    if (k == 0) return 0;
    m_step = k;
    levels::pickPopupPieceAsItIs(
        piece(k), m_look.heldPicture != nullptr ? pictureName(m_look.heldPicture, k) : "");
    silhouette(k)->setVisible(true);
    return k;
}

bool HallPiecePopup::moved(Vec2 pp) {
    Sprite* shadow = silhouette(m_step);
    if (!levels::setPopupPieceAway(piece(m_step), pp, m_look.lift, shadow)) return false;
    // The blink has to stop first, or it would go on changing the colour under the tint to white.
    shadow->stopAllActions();
    shadow->runAction(TintTo::create(0.5f, 255, 255, 255));
    return true;
}

void HallPiecePopup::ended() {
    const int k = m_step;
    Sprite* part = piece(k);
    // Only a part still being dragged is sent home; otherwise the silhouette keeps its state, so a
    // filled one stays visible.
    if (!isDragged(part)) return;
    silhouette(k)->setVisible(false);
    levels::returnPopupPiecePlain(part, m_look.homes[std::size_t(k - 1)],
                                  pictureName(m_look.piecePicture, k), *m_host.frame);
}
