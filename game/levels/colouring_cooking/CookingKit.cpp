/*
 * Supplies the steps the cooking scenes have in common, mostly as free functions that work on
 * sprites the scene owns and passes in. Progress is kept in the sprites themselves: the kReady and
 * kWaiting opacities act as flags, and mixMove and pauseMix share the one on the hit sprite.
 * EatTexture is the exception with state of its own, and its calls have an order: create with the
 * game layer, make once the dish is finished, then bite for each tap.
 */
#include "game/levels/colouring_cooking/CookingKit.hpp"

#include <algorithm>
#include <cstdio>

#include "game/app/Globals.hpp"
#include "game/levels/common/AdScaleLift.hpp"
#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelLayout.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/Wear.hpp"
#include "game/screens/SceneFlow.hpp"
#include "game/screens/TapSound.hpp"

namespace cooking {

using namespace platform;

namespace {

constexpr float kGestureRest = 0.2f;  // the hand waits this long at the target
constexpr float kNextLock = 2.0f;
constexpr float kFadeSeconds = 1.0f;
constexpr float kEatLock = 2.0f;
constexpr float kBiteScale = 2.0f;
constexpr std::uint8_t kBatterStep = 3;

}  // namespace

bool meets(const Node* node, const Rect& box) {
    return node->getBoundingBox().intersectsRect(box);
}

// Ending the previous loop first keeps two gestures from pulling the hand in different directions.
// One round takes 1.2 s for a 1 s move with a jump back (1 + 0.2 + 0), and 1.6 s for a 0.8 s move
// that also moves back.
void loopGesture(Sprite* hand, const Gesture& g) {
    hand->stopAllActions();
    hand->setPosition(g.start);
    FiniteTimeAction* back =
        g.moveBack ? static_cast<FiniteTimeAction*>(MoveTo::create(g.moveSeconds, g.start))
                   : static_cast<FiniteTimeAction*>(Sequence::create(
                         DelayTime::create(kGestureRest), MoveTo::create(0, g.start)));
    hand->runAction(
        RepeatForever::create(Sequence::create(MoveTo::create(g.moveSeconds, g.target), back)));
}

void stopHand(Sprite* hand) {
    hand->stopAllActions();
    hand->setPosition(levels::kParked);
}

// The two turns cancel out over a full cycle, but stopping in mid-cycle leaves the node tilted, so
// the caller has to set its rotation again afterwards.
void rock(Node* node, float degrees, float halfSeconds) {
    node->runAction(RepeatForever::create(
        Sequence::create(EaseBackIn::create(RotateBy::create(halfSeconds, -degrees)),
                         EaseBackOut::create(RotateBy::create(halfSeconds, degrees)))));
}

Animate* frames(std::initializer_list<const char*> pictures, float secondsPerFrame) {
    Animation* animation = Animation::create();
    for (const char* picture : pictures) animation->addSpriteFrameWithFile(picture);
    animation->setDelayPerUnit(secondsPerFrame);
    return Animate::create(animation);
}

Sprite* addNextButton(Layer* level) {
    Sprite* next = Sprite::create("NextBtn.png");
    next->setPosition(590 * ViewResolutionSize.width / screenSize.width,
                      1072 * ViewResolutionSize.height / screenSize.height);
    next->setVisible(false);
    level->addChild(next, levels::kSettingPanelZ);
    next->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.5f, 0.9f), ScaleTo::create(0.5f, 1.0f))));
    return next;
}

void pressNext(levels::LevelFrame& frame, Sprite* next, Scene* (*create)()) {
    TapSound();
    frame.lockInput(kNextLock);
    next->setOpacity(levels::kWaiting);
    next->runAction(
        Sequence::create(ScaleTo::create(0.3f, 0.9f), ScaleTo::create(0.3f, 1.0f), Hide::create(),
                         CallFunc::create([next, create] {
                             // The scene is built only now, after the 0.6 s press animation. The
                             // log line covers a failed build; a replacement refused for a built
                             // scene brings the button back without one.
                             Scene* scene = create != nullptr ? create() : nullptr;
                             if (SceneFlow::replaceScene(scene, kFadeSeconds)) return;
                             if (scene == nullptr)
                                 log("cooking: the next scene could not be built; staying here");
                             next->setVisible(true);
                             next->setOpacity(levels::kReady);
                         })));
}

void praise(levels::LevelFrame& frame, Vec2 at, bool vocal) {
    frame.praiseAt(at);
    if (vocal) frame.randomVocal();
}

bool mixMove(const CountedMix& mix, Vec2 p, Node* tool, Node* batter, Node* hit, int& count,
             const std::function<void()>& startAnimation) {
    const float x = std::clamp(p.x, mix.minX, mix.maxX);
    levels::soundGate(hit, mix.rubSeconds, "soap rub.mp3");
    tool->setPosition(x, tool->getPositionY());
    // Nothing is added above 250, so buildOpacity has to finish at exactly kReady by itself. A
    // batter left at 252 would fail the next test on each event and mixing would not start to
    // count.
    if (batter->getOpacity() <= 250) levels::buildOpacity(batter, kBatterStep);
    if (batter->getOpacity() != levels::kReady) return false;
    if (hit->getOpacity() == levels::kReady) {
        hit->setOpacity(levels::kWaiting);
        if (startAnimation) startAnimation();
    }
    // The count before this event is compared: with countToEnd 49 the 50th counted event returns
    // true. Later events would return true as well, so the caller must end the drag at once.
    const int before = count++;
    return before >= mix.countToEnd;
}

void pauseMix(Node* batter, Node* hit) {
    AudioEngine::instance().stopAllEffects();
    batter->stopAllActions();
    hit->setOpacity(levels::kReady);
}

bool EatTexture::create(Layer* gameLayer) {
    m_gameLayer = gameLayer;
    const Size size = gameLayer->getContentSize();
    return m_paint.create(gameLayer, Size(float(int(size.width)), float(int(size.height))),
                          Vec2(size.width / 2, size.height / 2), 2);
}

void EatTexture::make(levels::LevelFrame& frame, std::span<Node* const> dish) {
    frame.lockInput(kEatLock);
    // Set even when there is no texture, in which case only the drawing below is skipped.
    m_made = true;
    {
        // The capture draws into what is there (the texture starts transparent).
        levels::AdScaleLift lift;
        const Vec2 home = m_gameLayer->getPosition();
        m_gameLayer->setPosition(0, 0);
        if (RenderTexture* texture = m_paint.texture()) {
            texture->begin();
            for (Node* node : dish) node->visit();
            texture->end();
        }
        m_gameLayer->setPosition(home);
    }
}

void EatTexture::bite(Vec2 at, ParticleSystem* eatParticle, Sprite* tapHint) {
    if (eatParticle != nullptr) {
        eatParticle->setPosition(at);
        eatParticle->resetSystem();
    }
    if (tapHint != nullptr) tapHint->setVisible(false);
    AudioEngine::instance().playEffect("eatSound.mp3");
    // Erasing takes the dish out of the texture, which uncovers whatever the game layer shows
    // beneath it.
    m_paint.stampAt(at, levels::BrushStamp{.scale = {kBiteScale, kBiteScale}, .erase = true});
}

Vec2 fallingStarsPlace() {
    return screenSize.width < screenSize.height ? Vec2(320, 1068) : Vec2(568, 820);
}

ParticleSystem* addEatParticle(Node* gameLayer) {
    return addParticle(gameLayer, "EatParticle.plist", levels::kParked, levels::kPraiseParticleZ);
}

Sprite* addHand(levels::LevelFrame& frame) {
    Sprite* hand = frame.addHandHint(levels::kParked, 1.0f, 0, 50);
    hand->setVisible(true);
    return hand;
}

ParticleSystem* addParticle(Node* parent, const char* file, Vec2 at, int z) {
    ParticleSystem* particle = ParticleSystem::create(file);
    particle->setPosition(at);
    parent->addChild(particle, z);
    // Stopped at once, so nothing is emitted until the scene calls resetSystem.
    particle->stopSystem();
    return particle;
}

std::string numbered(const char* family, int n) {
    char name[80];
    // family must hold exactly one integer conversion, since it is used as the format:
    // "V13_StarDecoItm_%d.png" with 3 gives "V13_StarDecoItm_3.png". Results beyond 79 characters
    // are cut.
    std::snprintf(name, sizeof name, family, n);
    return name;
}

std::string numbered(const char* family, int a, int b) {
    char name[80];
    std::snprintf(name, sizeof name, family, a, b);
    return name;
}

}  // namespace cooking
