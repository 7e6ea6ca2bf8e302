/*
 * Pairs a resting panel sprite with a use sprite that stands in for it during a drag. The panel
 * carries the state for both: its opacity decides whether it can be picked and its tag whether it
 * is held. The order is build, makeReady, pick, then follow until release or useUp. After release
 * the tool can be picked again; after useUp it needs makeReady first.
 */
#include "game/levels/common/PopupPanelTool.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/ToolMoves.hpp"

namespace levels {

using namespace platform;

void PopupPanelTool::build(Node* popupLayer, const std::string& panelPicture,
                           const std::string& usePicture, Vec2 home) {
    m_home = home;
    m_panel = addSprite(popupLayer, panelPicture, home, kPanelZ);
    // Waiting opacity makes canPick refuse the tool until makeReady.
    m_panel->setOpacity(kWaiting);
    m_use = addSprite(popupLayer, usePicture, kParked, kUseZ);
    m_use->setVisible(false);
}

void PopupPanelTool::makeReady(float pulseHalfSeconds) {
    m_panel->setOpacity(kReady);
    pulse(m_panel, 1.1f, pulseHalfSeconds);
}

bool PopupPanelTool::canPick(Vec2 pp) const {
    return isReady(m_panel) && contains(m_panel, pp);
}

void PopupPanelTool::pick(Vec2 pp, Node* hitSprite, float lift, bool hidePanel) {
    play(sounds::kTap);
    m_panel->setTag(kDragged);
    if (hitSprite != nullptr) hitSprite->setScale(1.0f);
    if (hidePanel) m_panel->setVisible(false);
    m_use->setPosition(pp.x, pp.y + lift);
    m_use->setVisible(true);
}

// Does not check the drag tag, so callers ask isHeld first.
void PopupPanelTool::follow(Vec2 at) const {
    m_use->setPosition(at);
}

// Opacity and pulse are left untouched, which keeps the tool ready for another pick.
void PopupPanelTool::release() const {
    m_panel->setTag(kNotDragged);
    m_use->setPosition(kParked);
    m_panel->setVisible(true);
}

void PopupPanelTool::useUp() const {
    m_panel->stopAllActions();
    m_panel->setTag(kNotDragged);
    // Any value other than ready blocks canPick, so a used tool cannot be picked up again.
    m_panel->setOpacity(kUsedUp);
    m_panel->setPosition(m_home);
    m_panel->setVisible(true);
    m_use->setPosition(kParked);
}

bool PopupPanelTool::isHeld() const {
    return isDragged(m_panel);
}

}  // namespace levels
