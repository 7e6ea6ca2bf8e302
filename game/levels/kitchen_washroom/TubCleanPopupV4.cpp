/*
 * Adds six wiggling germs and a faucet to the shared popup base. The germs wiggle from the moment
 * they are built but can be tapped only after tool 2 has left, when germCallback marks them ready;
 * the sixth tap brings tool 3, the towel. Once that has left, faucetCallback arms the faucet, and
 * a tap there fills the tub and then pops the scene. The opacities of the germs and of the tub
 * water serve as ready marks, and beganObject reads them to decide which touch counts.
 */
#include "game/levels/kitchen_washroom/TubCleanPopupV4.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/TrashTask.hpp"

using levels::kReady;
using levels::kWaiting;
using levels::play;
using platform::CallFunc;
using platform::DelayTime;
using platform::MoveBy;
using platform::RotateBy;
using platform::ScaleTo;
using platform::Sequence;
using platform::Spawn;
using platform::Sprite;
using platform::Vec2;
using Kind = WashroomPopupScene::ToolKind;

namespace {

// toolLeft and tapGerm refer to these tools by their number counted from 1: 2 is the cleaner and 3
// the towel, so a new tool in between means changing both.
constexpr WashroomPopupScene::ToolSpec kTools[] = {
    {"V1_WaterSprey_1.png", {546, 181}, Kind::Spray, {-100, 140}},
    {"V4_ToiletCleaner.png", {468, 220}, Kind::Scrubber, {-80, 50}, /*bubbleShiftX=*/-80},
    {"V1_Towel.png", {545, 191}, Kind::Towel, {0, 50}},
};
constexpr Vec2 kSprayPlaces[] = {{204, 612}, {91, 520},  {111, 383}, {256, 288},
                                 {441, 323}, {482, 507}, {349, 606}, {251, 459}};
constexpr Vec2 kDustPlaces[] = {{312, 573}, {275, 357}, {279, 240}, {260, 668}};
// The third picture serves the fourth spot too; addCreatures flips that one so the two don't look
// alike.
constexpr const char* kDustPictures[] = {"V4_TubPop_TowelDust_1.png", "V4_TubPop_TowelDust_2.png",
                                         "V4_TubPop_TowelDust_3.png", "V4_TubPop_TowelDust_3.png"};
constexpr Vec2 kGermPlaces[] = {{233, 430}, {102, 559}, {343, 626},
                                {452, 441}, {516, 600}, {356, 313}};
constexpr Vec2 kTubPlace{319, 454};
constexpr Vec2 kTubWaterPlace{543, 463};
// The water grows around a point three quarters along its width, so it spreads more to the left
// than to the right.
constexpr Vec2 kTubWaterAnchor{0.75f, 0.5f};
constexpr Vec2 kFaucetStreamPlace{471, 757};
constexpr Vec2 kFaucetPlace{507, 761};
constexpr Vec2 kFaucetHintPlace{565, 697};
constexpr float kGermIndicatorDelay = 0.5f;
// Longer than the 0.5 + 0.3 = 0.8 s a tapped germ needs to vanish, so one germ is gone before the
// next can be tapped.
constexpr float kGermTapLock = 1.0f;
constexpr float kFillSeconds = 3.0f;
constexpr float kPopDelay = 2.0f;
constexpr float kFaucetHintDelay = 1.0f;

// One germ's wiggle: how far it wanders on each axis (whole units, both ends included), how
// much it shrinks while spinning, and which way its second turn goes.
struct GermWiggle {
    int aLow, aHigh;  // x wander; 0..0 for none
    int bLow, bHigh;  // y wander; 0..0 for none
    float xSign;      // the first part moves x by xSign * a
    float firstSeconds;
    float sLow, sHigh;
    float secondTurn;  // +360 clockwise, -360 counter-clockwise
};
// One row per germ, germ 1 first. The longest trip out and back is germ 3's, 2.0 + 1.0 = 3 s,
// which just fits the shortest period startWiggle can draw.
constexpr GermWiggle kWiggles[] = {
    {5, 10, 10, 20, -1, 1.0f, 0.5f, 0.8f, 360}, {0, 0, 10, 20, 0, 1.0f, 0.5f, 0.8f, -360},
    {10, 20, 0, 0, +1, 2.0f, 0.8f, 0.9f, 360},  {0, 0, 10, 20, 0, 1.0f, 0.8f, 0.9f, -360},
    {0, 0, 10, 20, 0, 1.0f, 0.5f, 0.8f, 360},   {5, 10, 10, 20, -1, 1.0f, 0.5f, 0.8f, -360},
};

}  // namespace

platform::Scene* TubCleanPopupV4::createScene() {
    return levels::wrapLevelInScene<TubCleanPopupV4>(
        "TubCleanPopupV4: the tub layer failed to build");
}

bool TubCleanPopupV4::init() {
    if (!Layer::init()) return false;
    return buildPopup({kTools, kSprayPlaces, kDustPlaces, kDustPictures});
}

void TubCleanPopupV4::addObject() {
    m_tub = addSprite("V4_TubPop_Tub.png", kTubPlace);
    m_tubWater = addSprite("V4_TubPop_Tub_Water.png", kTubWaterPlace);
    // The opacity is the faucet's mark, while the scale of 0 is what hides the water.
    m_tubWater->setOpacity(kWaiting);
    m_tubWater->setAnchorPoint(kTubWaterAnchor);
    m_tubWater->setScale(0);
    m_faucetStream = platform::ParticleSystem::create("TubWaterNulPart.plist");
    m_faucetStream->setPosition(kFaucetStreamPlace);
    m_gameLayer->addChild(m_faucetStream, 0);
    m_faucetStream->stopSystem();
    m_faucet = addSprite("V4_TubPop_Tub_Water_Nal.png", kFaucetPlace);
}

void TubCleanPopupV4::addCreatures() {
    towelDust(4)->setFlippedY(true);
    for (int k = 1; k <= kGermCount; ++k) {
        Sprite* g = addSprite(levels::pictureName("V4_TubPop_Enemy_%d.png", k), kGermPlaces[k - 1]);
        g->setOpacity(kWaiting);  // wiggles from the start, but waits for the germ step
        m_germs[std::size_t(k - 1)] = g;
    }
    // Each germ draws its own period once, germ 1 first.
    for (int k = 1; k <= kGermCount; ++k) startWiggle(k);
}

Vec2 TubCleanPopupV4::objectPlace() const {
    return m_tub->getPosition();
}

void TubCleanPopupV4::startWiggle(int k) {
    // Draws 3, 4 or 5 s, and the germ keeps that period for all its wiggles. A shorter one could
    // start a new wiggle before the last had brought the germ back.
    const float period = float(platform::randomInt(3, 5));
    germ(k)->runAction(platform::RepeatForever::create(
        Sequence::create(CallFunc::create([this, k] { wiggle(k); }), DelayTime::create(period))));
}

void TubCleanPopupV4::wiggle(int k) {
    const GermWiggle& w = kWiggles[k - 1];
    // With a = 7 and b = 15, germ 1 moves by (-7, 15) in 1 s and back in another. An axis whose
    // upper limit is 0 draws no number and stays still.
    const float a = w.aHigh > 0 ? float(platform::randomInt(w.aLow, w.aHigh)) : 0.0f;
    const float b = w.bHigh > 0 ? float(platform::randomInt(w.bLow, w.bHigh)) : 0.0f;
    const float s = platform::randomReal(w.sLow, w.sHigh);
    const Vec2 away{w.xSign * a, b};
    Sprite* g = germ(k);
    g->runAction(Sequence::create(MoveBy::create(w.firstSeconds, away),
                                  MoveBy::create(1.0f, Vec2(-away.x, -away.y))));
    // Runs beside the move. Both turns are full circles, so the germ ends upright and at scale 1
    // after 1 s.
    g->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(0.5f, s), RotateBy::create(0.5f, 360)),
        Spawn::create(ScaleTo::create(0.5f, 1.0f), RotateBy::create(0.5f, w.secondTurn))));
}

void TubCleanPopupV4::toolLeft(int step) {
    // Tools 2 and 3 are followed by a step of their own, so the next tool isn't offered here;
    // after the germs, tapGerm offers tool 3 itself.
    switch (step) {
        case 2:
            germCallback();
            break;
        case 3:
            faucetCallback();
            break;
        default:
            nextTool();
            break;
    }
}

void TubCleanPopupV4::germCallback() {
    m_progress = 0;
    for (int k = 1; k <= kGermCount; ++k) {
        // The ring goes where the germ is at this moment and doesn't follow its later wandering.
        showIndicator(k, germ(k)->getPosition(), kGermIndicatorDelay);
        germ(k)->setOpacity(kReady);
    }
}

void TubCleanPopupV4::beganObject(Vec2 gp) {
    // The area runs from (513, 681) to (593, 761). The ready mark is cleared below, so the faucet
    // pours once.
    if (kFaucetArea.containsPoint(gp) && m_tubWater->getOpacity() == kReady) {
        m_faucetStream->resetSystem();
        m_tapHint->setVisible(false);
        play(levels::sounds::kTap);
        m_tubWater->setOpacity(kWaiting);
        play("Pour water.mp3", /*loop=*/true);
        // The tub is full after 3 s, and the scene pops 2 s after that.
        m_tubWater->runAction(Sequence::create(
            ScaleTo::create(kFillSeconds, 1.0f), CallFunc::create([this] { fillCallback(); }),
            DelayTime::create(kPopDelay), CallFunc::create([this] { popSelf(); })));
    }
    for (int k = 1; k <= kGermCount; ++k) {
        Sprite* g = germ(k);
        // The box is the germ's current one, so it moves and shrinks with the wiggle.
        if (g->getOpacity() == kReady && g->getBoundingBox().containsPoint(gp)) {
            tapGerm(k);
            break;
        }
    }
}

void TubCleanPopupV4::tapGerm(int k) {
    hideIndicator(k);
    play(levels::sounds::kTap);
    Sprite* g = germ(k);
    g->setOpacity(kWaiting);
    m_frame.lockInput(kGermTapLock);
    g->stopAllActions();  // the wiggle loop ends where the germ stands
    g->runAction(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([] { play("germ.mp3"); }),
                         Spawn::create(RotateBy::create(0.3f, 360), ScaleTo::create(0.3f, 0.0f))));
    if (++m_progress != kGermCount) return;
    offerTool(3);
}

void TubCleanPopupV4::faucetCallback() {
    m_progress = 0;
    m_tapHint->runAction(
        Sequence::create(DelayTime::create(kFaucetHintDelay), CallFunc::create([this] {
                             // The hint and the ready mark come together after 1 s; a tap on the
                             // faucet before that does nothing.
                             m_tapHint->setPosition(kFaucetHintPlace);
                             m_tapHint->setVisible(true);
                             m_tubWater->setOpacity(kReady);
                         })));
}

void TubCleanPopupV4::fillCallback() {
    m_faucetStream->stopSystem();
    // Comes before the praise and the vocal, so that no effect started by them is cut off with the
    // pouring.
    platform::AudioEngine::instance().stopAllEffects();  // ends the pouring
    praiseAt(m_tubWater->getPosition());
    Random_Vocal();
}
