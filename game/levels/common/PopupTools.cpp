#include "game/levels/common/PopupTools.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/ToolMoves.hpp"

namespace levels {

namespace {
constexpr float kSlideSeconds = 0.5f;
constexpr float kBackLockSeconds = 0.6f;
constexpr float kPulseScale = 1.1f;
}  // namespace

bool slidePopupToolBack(platform::Node* tool, platform::Vec2 home, LevelFrame& frame) {
    if (!isDragged(tool)) return false;
    frame.hideIndicators();
    frame.lockInput(kBackLockSeconds);
    tool->setTag(kNotDragged);
    tool->runAction(platform::MoveTo::create(kSlideSeconds, home));
    pulse(tool, kPulseScale);
    return true;
}

}  // namespace levels
