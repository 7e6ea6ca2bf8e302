/*
 * Adds the toilet's own steps, the foam and the flush, to the shared popup base. The tables give
 * the base its four tools, the wet spots and the dust, and addObject places the toilet, both
 * waters, the dirt and the foam. When the last tool has left, toolLeft arms the flush instead of
 * offering another tool; a tap in beganObject then starts flushCallback, whose timed chain ends by
 * popping the scene. Opacities double as state: the toilet's tells whether a flush may start, the
 * foam's how far the brushing has come.
 */
#include "game/levels/kitchen_washroom/ToiletCleanPopupV4.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/Wear.hpp"

using levels::kCleared;
using levels::kReady;
using levels::kWaiting;
using levels::play;
using platform::CallFunc;
using platform::DelayTime;
using platform::EaseBackOut;
using platform::RotateBy;
using platform::ScaleTo;
using platform::Sequence;
using platform::Spawn;
using platform::Sprite;
using platform::Vec2;
using Kind = WashroomPopupScene::ToolKind;

namespace {

// moveBrush reads its hit offset from kTools[3], so the brush has to stay fourth in this list.
constexpr WashroomPopupScene::ToolSpec kTools[] = {
    {"V1_WaterSprey_1.png", {540, 285}, Kind::Spray, {-100, 140}},
    {"V4_Sponge_WaterRemover.png", {528, 224}, Kind::Scrubber, {0, 50}, 0, 1.28f, "sponge rub.mp3"},
    {"V1_Towel.png", {540, 235}, Kind::Towel, {0, 50}},
    {"V4_ToiletCleaner.png", {528, 224}, Kind::Brush, {-80, 50}, /*bubbleShiftX=*/-80},
};
constexpr Vec2 kSprayPlaces[] = {{306, 1040}, {146, 927}, {91, 776},  {181, 668}, {311, 673},
                                 {459, 668},  {120, 539}, {149, 374}, {255, 287}, {418, 313},
                                 {500, 452},  {491, 564}, {474, 775}, {461, 905}};
constexpr Vec2 kDustPlaces[] = {{285, 465}, {122, 425},  {478, 526}, {248, 897},
                                {153, 836}, {294, 1034}, {356, 789}, {485, 804}};
constexpr const char* kDustPictures[] = {
    "V4_ToiletPop_TowelDust_1.png", "V4_ToiletPop_TowelDust_2.png", "V4_ToiletPop_TowelDust_3.png",
    "V4_ToiletPop_TowelDust_4.png", "V4_ToiletPop_TowelDust_5.png", "V4_ToiletPop_TowelDust_6.png",
    "V4_ToiletPop_TowelDust_7.png", "V4_ToiletPop_TowelDust_8.png"};
constexpr Vec2 kToiletPlace{310, 652};
constexpr Vec2 kWaterPlace{315, 461};
constexpr Vec2 kBowlDirtPlace{317, 429};
constexpr Vec2 kFoamPlace{320, 465};
constexpr Vec2 kFlushHintPlace{558, 838};
constexpr std::uint8_t kFoamStep = 1;
constexpr std::uint8_t kFoamFull = 250;
constexpr float kBrushRubSeconds = 1.17f;
constexpr float kFlushDelay = 0.5f;

// Swells a little, then turns once clockwise while shrinking away.
platform::FiniteTimeAction* swirlAway() {
    // Takes 0.5 + 1.0 = 1.5 s and ends at scale 0. Each call builds a new action, so the water,
    // the dirt and the foam get one apiece.
    return Sequence::create(
        EaseBackOut::create(ScaleTo::create(0.5f, 1.05f)),
        Spawn::create(RotateBy::create(1.0f, 360), ScaleTo::create(1.0f, 0.0f)));
}

}  // namespace

platform::Scene* ToiletCleanPopupV4::createScene() {
    return levels::wrapLevelInScene<ToiletCleanPopupV4>(
        "ToiletCleanPopupV4: the toilet layer failed to build");
}

bool ToiletCleanPopupV4::init() {
    if (!Layer::init()) return false;
    return buildPopup({kTools, kSprayPlaces, kDustPlaces, kDustPictures});
}

void ToiletCleanPopupV4::addObject() {
    m_toilet = addSprite("V4_ToiletPop_Toilet.png", kToiletPlace);
    m_toilet->setOpacity(kWaiting);  // the flush's mark: ready once the foam is done
    m_dirtyWater = addSprite("V4_ToiletPop_Water_1.png", kWaterPlace);
    m_cleanWater = addSprite("V4_ToiletPop_Water_2.png", kWaterPlace);
    // Scale 0 keeps the clean water out of sight until flushCallback grows it to full size.
    m_cleanWater->setScale(0);
    m_bowlDirt = addSprite("V4_ToiletPop_BrushDirt.png", kBowlDirtPlace);
    m_bowlDirt->setOpacity(kReady);
    m_foam = addSprite("V4_Toilet_SpongeBobble.png", kFoamPlace);
    m_foam->setOpacity(kCleared);
    m_foamParticle = platform::ParticleSystem::create("SpongeBubblePart.plist");
    m_foamParticle->setPosition(kFoamPlace);
    m_gameLayer->addChild(m_foamParticle, 0);
    // Stays quiet until moveBrush restarts it for the finished foam.
    m_foamParticle->stopSystem();
}

Vec2 ToiletCleanPopupV4::objectPlace() const {
    return m_toilet->getPosition();
}

void ToiletCleanPopupV4::toolLeft(int step) {
    if (step == toolCount()) {
        flushReadyCallback();
    } else {
        nextTool();
    }
}

void ToiletCleanPopupV4::showBrushIndicators() {
    showIndicator(1, m_bowlDirt->getPosition());
}

void ToiletCleanPopupV4::moveBrush(Vec2 p) {
    // A finger at (400, 400) puts the hit sprite at (320, 450), and the foam is tested against
    // that sprite, not against the drawn brush.
    m_hitSprite->setPosition(p + kTools[3].hitOffset);
    Sprite* brush = currentTool();
    brush->setPosition(p + kToolLift);
    // Foam above 250 ignores further strokes; at exactly 250 one more step still gets through.
    if (!levels::overlaps(m_hitSprite, m_foam) || m_foam->getOpacity() > kFoamFull) return;
    hideIndicator(1);
    levels::soundGate(m_hitSprite, kBrushRubSeconds, "brush.mp3");
    if (!levels::buildOpacity(m_foam, kFoamStep)) return;
    praiseAt(m_foam->getPosition());
    m_foamParticle->resetSystem();
    brush->stopAllActions();
    if (platform::ParticleSystem* bubble = currentBubbles()) bubble->stopSystem();
    // Ends the rubbing sound before the vocal; in the other order, an effect started by
    // Random_Vocal would be cut off as well.
    platform::AudioEngine::instance().stopAllEffects();
    Random_Vocal();
    sendCurrentToolAway();
}

void ToiletCleanPopupV4::flushReadyCallback() {
    m_progress = 0;
    m_tapHint->setPosition(kFlushHintPlace);
    m_tapHint->setVisible(true);
    m_toilet->setOpacity(kReady);
}

void ToiletCleanPopupV4::beganObject(Vec2 gp) {
    // The hidden tap hint keeps its box; the toilet's mark keeps it from flushing early.
    if (!m_tapHint->getBoundingBox().containsPoint(gp) || m_toilet->getOpacity() != kReady) return;
    // Taking the mark back at once keeps a second tap during the 0.5 s wait from starting another
    // flush.
    m_toilet->setOpacity(kWaiting);
    m_tapHint->setVisible(false);
    play(levels::sounds::kTap);
    m_background->runAction(Sequence::create(DelayTime::create(kFlushDelay),
                                             CallFunc::create([this] { flushCallback(); })));
}

void ToiletCleanPopupV4::flushCallback() {
    play("GendiWaterSound.mp3");
    m_foamParticle->stopSystem();
    // From here the dirty water is gone at 1.5 s, the praise comes at 2.0 s and the scene pops at
    // 3.0 s.
    m_dirtyWater->runAction(Sequence::create(
        swirlAway(), CallFunc::create([this] {
            // Runs as the clean water's own action, from 1.5 s to 2.5 s, so the chain on the dirty
            // water goes on without waiting and still pops after it.
            m_cleanWater->runAction(Spawn::create(EaseBackOut::create(ScaleTo::create(1.0f, 1.0f)),
                                                  RotateBy::create(1.0f, 360)));
        }),
        DelayTime::create(0.5f), CallFunc::create([this] {
            praiseAt(m_dirtyWater->getPosition());
            Random_Vocal();
        }),
        DelayTime::create(1.0f), CallFunc::create([this] { popSelf(); })));
    m_bowlDirt->runAction(swirlAway());
    m_foam->runAction(swirlAway());
}
