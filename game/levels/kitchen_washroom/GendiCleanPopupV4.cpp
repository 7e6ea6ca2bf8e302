/*
 * Supplies what is special to the basin in a close-up whose common flow comes from
 * WashroomPopupScene: the tool and dust tables, the basin and water sprites, and a last step in
 * which the drain is tapped. init hands the tables to buildPopup, and the overrides plug into the
 * base's flow. toolLeft moves on to the next tool or, after the last one, arms the drain;
 * beganObject then takes a single tap, shrinks the water away and pops the scene. The water's
 * opacity links the two, since the drain answers only at kReady.
 */
#include "game/levels/kitchen_washroom/GendiCleanPopupV4.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelSounds.hpp"

using levels::kReady;
using levels::kWaiting;
using platform::CallFunc;
using platform::DelayTime;
using platform::ScaleTo;
using platform::Sequence;
using platform::Vec2;
using Kind = WashroomPopupScene::ToolKind;

namespace {

constexpr WashroomPopupScene::ToolSpec kTools[] = {
    {"V1_WaterSprey_1.png", {529, 277}, Kind::Spray, {-100, 140}},
    {"V4_Sponge_WaterRemover.png", {524, 245}, Kind::Scrubber, {0, 50}},
    {"V1_Towel.png", {524, 248}, Kind::Towel, {0, 50}},
};
constexpr Vec2 kSprayPlaces[] = {{287, 1026}, {225, 948}, {335, 885}, {445, 954},
                                 {378, 1024}, {113, 723}, {47, 541},  {143, 408},
                                 {502, 747},  {337, 356}, {239, 759}};
constexpr Vec2 kDustPlaces[] = {{336, 525}, {48, 649}, {455, 756}, {201, 745},
                                {574, 689}, {78, 489}, {319, 659}, {313, 513}};
// Eight pictures, matching the eight entries of kDustPlaces.
constexpr const char* kDustPictures[] = {
    "V4_GendiPop_TowelDust_1.png", "V4_GendiPop_TowelDust_2.png", "V4_GendiPop_TowelDust_3.png",
    "V4_GendiPop_TowelDust_4.png", "V4_GendiPop_TowelDust_5.png", "V4_GendiPop_TowelDust_6.png",
    "V4_GendiPop_TowelDust_7.png", "V4_GendiPop_TowelDust_8.png"};
constexpr Vec2 kBasinPlace{320, 713};
constexpr Vec2 kWaterPlace{323, 524};
constexpr Vec2 kDrainHintPlace{338, 713};
constexpr float kDrainSeconds = 2.0f;
constexpr float kPopDelay = 2.0f;

}  // namespace

platform::Scene* GendiCleanPopupV4::createScene() {
    return levels::wrapLevelInScene<GendiCleanPopupV4>(
        "GendiCleanPopupV4: the basin layer failed to build");
}

bool GendiCleanPopupV4::init() {
    if (!Layer::init()) return false;
    return buildPopup({kTools, kSprayPlaces, kDustPlaces, kDustPictures});
}

void GendiCleanPopupV4::addObject() {
    m_basin = addSprite("V4_GendiPop_Gendi.png", kBasinPlace);
    m_water = addSprite("V4_GendiPop_Water.png", kWaterPlace);
    m_water->setOpacity(kWaiting);
}

Vec2 GendiCleanPopupV4::objectPlace() const {
    return m_basin->getPosition();
}

void GendiCleanPopupV4::toolLeft(int step) {
    // Steps count from 1: with the three entries of kTools, steps 1 and 2 bring the next tool and
    // step 3 arms the drain.
    if (step == toolCount()) {
        drainCallback();
    } else {
        nextTool();
    }
}

void GendiCleanPopupV4::drainCallback() {
    m_progress = 0;
    m_tapHint->setPosition(kDrainHintPlace);
    m_tapHint->setVisible(true);
    m_water->setOpacity(kReady);
}

void GendiCleanPopupV4::beganObject(Vec2 gp) {
    if (!kDrainArea.containsPoint(gp) || m_water->getOpacity() != kReady) return;
    m_tapHint->setVisible(false);
    auto& audio = platform::AudioEngine::instance();
    audio.playEffect(levels::sounds::kTap);
    // Set before the water runs out, so that a second tap fails the opacity test above and cannot
    // start another drain and another pop.
    m_water->setOpacity(kWaiting);
    audio.playEffect("GendiWaterSound.mp3", /*loop=*/true);
    // The water is gone after 2 s and the scene pops 2 s later, 4 s after the tap.
    m_water->runAction(Sequence::create(
        ScaleTo::create(kDrainSeconds, 0.0f), CallFunc::create([this] { drainedCallback(); }),
        DelayTime::create(kPopDelay), CallFunc::create([this] { popSelf(); })));
}

void GendiCleanPopupV4::drainedCallback() {
    // The water sound loops and would not end by itself. This call silences the other effects too,
    // so it has to come before Random_Vocal.
    platform::AudioEngine::instance().stopAllEffects();
    praiseAt(m_water->getPosition());
    Random_Vocal();
}
