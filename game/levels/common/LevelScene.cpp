/*
 * Routes each touch phase to one receiver: the routed popup's hooks if it is open, else the first
 * open touch popup, else the level's own handlers. The choice is made anew in every phase, so a
 * popup opened by a touch's begin receives that same touch's moves and end. Points are converted
 * before routing, and the begin and current points are updated whichever receiver is chosen.
 */
#include "game/levels/common/LevelScene.hpp"

#include <algorithm>

#include "game/levels/common/InScenePopup.hpp"

namespace levels {

using platform::Vec2;

void LevelScene::onKeyReleased(platform::KeyCode, platform::Event*) {}

void LevelScene::popupBegan(const LevelTouch&) {}
void LevelScene::popupMoved(const LevelTouch&) {}
void LevelScene::popupEnded(const LevelTouch&) {}

bool LevelScene::popupOpen() const {
    return m_routedPopup != nullptr && m_routedPopup->isOpen();
}

TouchPopup* LevelScene::openTouchPopup() const {
    for (TouchPopup* popup : m_touchPopups) {
        if (popup->isOpen()) return popup;
    }
    return nullptr;
}

LevelTouch LevelScene::convert(platform::Touch* touch, bool raised) const {
    LevelTouch t;
    t.touch = touch;
    t.game = m_frame.gamePoint(touch);
    t.tools = m_toolLayer != nullptr ? m_toolLayer->convertTouchToNodeSpace(touch) : t.game;
    // The fallback copies the game point before the raise below, so the popup point keeps its true
    // y.
    t.popup = m_routedPopup != nullptr && m_routedPopup->layer() != nullptr
                  ? m_routedPopup->popupPoint(touch)
                  : t.game;
    t.level = m_frame.levelPoint(touch);
    // With the minimum at 100, a finger at y 60 gives game and tools points at y 100, while the
    // level point stays unraised.
    if (raised) {
        t.game.y = std::max(t.game.y, kMinTouchY);
        t.tools.y = std::max(t.tools.y, kMinTouchY);
    }
    return t;
}

bool LevelScene::onTouchBegan(platform::Touch* touch, platform::Event*) {
    // The touch is claimed even when ignored, so without lockEveryPhase its moves and end still
    // reach the handlers. They must cope with a touch whose begin they never saw.
    if (m_frame.isBusy()) {
        if (m_beginPointWhileBusy) m_beginPoint = m_currentPoint = m_frame.levelPoint(touch);
        return true;
    }
    const LevelTouch t = convert(touch, /*raised=*/false);
    m_currentPoint = t.level;
    m_beginPoint = t.level;
    if (popupOpen()) {
        popupBegan(t);
    } else if (TouchPopup* popup = openTouchPopup()) {
        popup->began(touch);
    } else {
        began(t);
    }
    return true;
}

void LevelScene::onTouchMoved(platform::Touch* touch, platform::Event*) {
    if (m_lockEveryPhase && m_frame.isBusy()) return;
    const LevelTouch t = convert(touch, /*raised=*/true);
    m_currentPoint = t.level;
    if (popupOpen()) {
        popupMoved(t);
    } else if (TouchPopup* popup = openTouchPopup()) {
        popup->moved(touch);
    } else {
        moved(t);
    }
}

void LevelScene::onTouchEnded(platform::Touch* touch, platform::Event*) {
    if (m_lockEveryPhase && m_frame.isBusy()) return;
    const LevelTouch t = convert(touch, /*raised=*/false);
    m_currentPoint = t.level;
    if (popupOpen()) {
        popupEnded(t);
    } else if (TouchPopup* popup = openTouchPopup()) {
        popup->ended();
    } else {
        ended(t);
    }
}

}  // namespace levels
