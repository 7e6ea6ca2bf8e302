/*
 * Moves a tool sprite through its life with engine actions and keeps its state on the sprite
 * itself: the opacity tells ready from waiting, and the tag tells whether it is being dragged.
 * Exits set both before the move begins, while entries set kReady only on arrival. Completion
 * callbacks are the last step of the action sequence, so stopping the tool's actions on the way
 * drops the callback as well.
 */
#include "game/levels/common/ToolMoves.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelSounds.hpp"

namespace levels {

using namespace platform;

namespace {
constexpr float kWaitingPulse = 1.1f;
// An absolute x for sendNetAway and sendToolOffRight, but a distance for slidePopupToolAway, where
// a tool at x 300 ends at 1800.
constexpr float kFarRightX = 1500;
constexpr float kPopupSlideSeconds = 0.5f;
constexpr float kExitWait = 0.5f;
}  // namespace

// Serves nodes whose resting scale is not 1: base 0.8 with the default rise swings between 0.8 and
// 0.9, where pulse would pull the node to 1.
void pulseAbove(Node* node, float base, float rise, float halfSeconds) {
    node->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(halfSeconds, base + rise), ScaleTo::create(halfSeconds, base))));
}

void pulse(Node* node, float scale, float halfSeconds) {
    node->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(halfSeconds, scale), ScaleTo::create(halfSeconds, 1.0f))));
}

Sprite* createTool(Node* gameLayer, const std::string& picture, Vec2 home, int z, float offsetX) {
    Sprite* tool = Sprite::create(picture);
    // With the default offset, a home of (200, 300) puts the tool at (1200, 300).
    tool->setPosition(home + Vec2(offsetX, 0));
    tool->setOpacity(kWaiting);
    gameLayer->addChild(tool, z);
    pulse(tool, kWaitingPulse);
    return tool;
}

void bringToolIn(Node* tool, Vec2 home, std::function<void()> arrived, float seconds) {
    AudioEngine::instance().playEffect(sounds::kToolEntry);
    // The pulse from createTool keeps running beside this move, since one changes the scale and
    // the other the position.
    tool->runAction(Sequence::create(EaseBackInOut::create(MoveTo::create(seconds, home)),
                                     CallFunc::create([tool, arrived] {
                                         tool->setOpacity(kReady);
                                         if (arrived) arrived();
                                     })));
}

void pickUpTool(Node* tool, Node* hitSprite) {
    AudioEngine::instance().playEffect(sounds::kTap);
    tool->setTag(kDragged);
    tool->stopAllActions();
    // The pulse can stop at any point of its swing, so the scale is put back to 1.
    tool->setScale(1.0f);
    if (hitSprite != nullptr) hitSprite->setScale(1.0f);
}

void releaseTool(Node* tool, Vec2 home, Node* hitSprite, float pulseScale) {
    tool->setTag(kNotDragged);
    tool->setPosition(home);
    if (hitSprite != nullptr) hitSprite->setPosition(kParked);
    // Relies on pickUpTool having stopped the earlier pulse; otherwise two would run on the tool
    // at once. The opacity is left alone, so the tool stays ready for the next touch.
    pulse(tool, pulseScale);
}

void sendToolAway(Node* tool, Vec2 delta, std::function<void()> gone) {
    tool->setTag(kNotDragged);
    tool->setOpacity(kWaiting);
    // The move is relative to where the tool stands when its work ends: with a delta of (1000, 0),
    // x 400 ends at 1400.
    tool->runAction(Sequence::create(
        DelayTime::create(kExitWait),
        CallFunc::create([] { AudioEngine::instance().playEffect(sounds::kPanelExit); }),
        EaseBackIn::create(MoveBy::create(kToolExitSeconds, delta)), CallFunc::create([gone] {
            if (gone) gone();
        })));
}

void sendNetAway(Node* tool, std::function<void()> gone) {
    tool->setTag(kNotDragged);
    tool->setOpacity(kWaiting);
    // The y is read now, before the wait, so the move ends at the height the tool has at this
    // call.
    tool->runAction(Sequence::create(
        DelayTime::create(kExitWait),
        CallFunc::create([] { AudioEngine::instance().playEffect(sounds::kPanelEntry); }),
        MoveTo::create(1.0f, Vec2(kFarRightX, tool->getPositionY())), CallFunc::create([gone] {
            if (gone) gone();
        })));
}

void sendToolOffRight(Node* tool, std::function<void()> gone) {
    tool->setTag(kNotDragged);
    tool->setOpacity(kWaiting);
    AudioEngine::instance().playEffect(sounds::kPanelExit);
    tool->runAction(Sequence::create(EaseBackIn::create(MoveTo::create(
                                         kToolExitSeconds, Vec2(kFarRightX, tool->getPositionY()))),
                                     CallFunc::create([gone] {
                                         if (gone) gone();
                                     })));
}

void slidePopupToolAway(Node* tool, std::function<void()> gone) {
    tool->stopAllActions();
    tool->setTag(kNotDragged);
    tool->setOpacity(kWaiting);
    tool->runAction(Sequence::create(
        EaseBackIn::create(MoveBy::create(kPopupSlideSeconds, Vec2(kFarRightX, 0))),
        CallFunc::create([gone] {
            if (gone) gone();
        })));
}

void bringPopupToolIn(Node* tool, Vec2 home, float delay, const char* clip,
                      float pulseHalfSeconds) {
    // The clip pointer is used after the delay, so its text must still exist then, as a string
    // literal does.
    tool->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([clip] {
                                         if (clip != nullptr)
                                             AudioEngine::instance().playEffect(clip);
                                     }),
                                     EaseBackOut::create(MoveTo::create(kPopupSlideSeconds, home)),
                                     CallFunc::create([tool, pulseHalfSeconds] {
                                         tool->setOpacity(kReady);
                                         pulse(tool, kWaitingPulse, pulseHalfSeconds);
                                     })));
}

}  // namespace levels
