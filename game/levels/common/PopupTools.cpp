/*
 * Carries one popup tool through a touch: pickPopupTool marks it as dragged, followPopupTool moves
 * it only while it is so marked, and slidePopupToolBack takes the mark off again. The follow and
 * slide calls answer false without that mark, so a level can make them for a tool that was not
 * picked.
 */
#include "game/levels/common/PopupTools.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/ToolMoves.hpp"
#include "game/levels/common/Wear.hpp"

namespace levels {

namespace {
constexpr float kSlideSeconds = 0.5f;
constexpr float kBackLockSeconds = 0.6f;
constexpr float kPulseScale = 1.1f;
}  // namespace

bool slidePopupToolBack(platform::Node* tool, platform::Vec2 home, LevelFrame& frame) {
    if (!isDragged(tool)) return false;
    frame.hideIndicators();
    // The 0.6 s lock outlasts the 0.5 s slide, so the tool is home before input opens again.
    frame.lockInput(kBackLockSeconds);
    tool->setTag(kNotDragged);
    tool->runAction(platform::MoveTo::create(kSlideSeconds, home));
    pulse(tool, kPulseScale);
    return true;
}

void bringPopupToolIn(platform::Node* tool, const PopupToolStep& step) {
    bringPopupToolIn(tool, step.home, 0, sounds::kToolEntry, kPulseSeconds);
}

void sendPopupToolAway(platform::Node* tool, const PopupToolStep& step,
                       std::function<void()> gone) {
    sendToolAway(tool, step.away, std::move(gone));
}

bool pickPopupTool(platform::Node* tool, platform::Node* hit, const PopupToolStep& step,
                   platform::Vec2 pp) {
    if (!isReady(tool) || !contains(tool, pp)) return false;
    pickUpTool(tool, hit);
    if (hit != nullptr) hit->setScale(step.hitScale);
    return true;
}

bool followPopupTool(platform::Node* tool, platform::Node* hit, const PopupToolStep& step,
                     platform::Vec2 pp, const platform::Node* target) {
    if (!isDragged(tool)) return false;
    tool->setPosition(pp + step.lift);
    // The hit sprite moves before the overlap test, so the answer belongs to this event's point.
    // Unlike in pickPopupTool, hit must not be null here.
    hit->setPosition(pp + step.hitOffset);
    return target == nullptr || overlaps(hit, target);
}

}  // namespace levels
