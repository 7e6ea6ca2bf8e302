#include "game/levels/common/ToolMoves.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelSounds.hpp"

namespace levels {

using namespace platform;

namespace {
constexpr float kWaitingPulse = 1.1f;
constexpr float kHomePulse = 0.9f;
constexpr float kExitWait = 0.5f;
}  // namespace

void pulse(Node* node, float scale) {
    node->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kPulseSeconds, scale),
                                                           ScaleTo::create(kPulseSeconds, 1.0f))));
}

Sprite* createTool(Node* gameLayer, const std::string& picture, Vec2 home, int z, float offsetX) {
    Sprite* tool = Sprite::create(picture);
    tool->setPosition(home + Vec2(offsetX, 0));
    tool->setOpacity(kWaiting);
    gameLayer->addChild(tool, z);
    pulse(tool, kWaitingPulse);
    return tool;
}

void bringToolIn(Node* tool, Vec2 home, std::function<void()> arrived, float seconds) {
    AudioEngine::instance().playEffect(sounds::kToolEntry);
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
    tool->setScale(1.0f);
    if (hitSprite != nullptr) hitSprite->setScale(1.0f);
}

void releaseTool(Node* tool, Vec2 home, Node* hitSprite) {
    tool->setTag(kNotDragged);
    tool->setPosition(home);
    if (hitSprite != nullptr) hitSprite->setPosition(kParked);
    pulse(tool, kHomePulse);
}

void sendToolAway(Node* tool, Vec2 delta, std::function<void()> gone) {
    tool->setTag(kNotDragged);
    tool->setOpacity(kWaiting);
    tool->runAction(Sequence::create(
        DelayTime::create(kExitWait),
        CallFunc::create([] { AudioEngine::instance().playEffect(sounds::kPanelExit); }),
        EaseBackIn::create(MoveBy::create(kToolExitSeconds, delta)), CallFunc::create([gone] {
            if (gone) gone();
        })));
}

}  // namespace levels
