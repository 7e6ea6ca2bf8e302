/*
 * Builds a timed waiting screen that moves on to level selection by itself, with touches claimed
 * but not acted on. init lays out the pictures, decides once whether an ad may be tried, and
 * starts a looping animation next to a one-shot timer on the same sprite. The timer calls leave,
 * which builds the next scene and hands it to SceneFlow. onEnter has to clear SceneFlow's home
 * state before that, because replaceScene refuses every change while home is in progress.
 */
#include "game/screens/LoadingScreen.hpp"

#include <cstdio>
#include <string>

#include "game/app/Globals.hpp"
#include "game/app/ScreenLayout.hpp"
#include "game/bridge/AdNetwork.hpp"
#include "game/bridge/NativeBridge.hpp"
#include "game/screens/LevelScreen.hpp"
#include "game/screens/SceneFlow.hpp"
#include "game/screens/ScreenSetup.hpp"

using namespace platform;

namespace {

constexpr Vec2 kCentre{320, 568};
constexpr Vec2 kTitlePoint{302, 977};
constexpr Vec2 kLoadingPoint{395, 368};
constexpr float kTitleDelaySeconds = 0.2f;
constexpr float kTitlePulseSeconds = 0.7f;
constexpr float kTitlePulseScale = 1.02f;
// One pulse takes 1.4 s, so 15 of them last 21 s. That outlasts both the 3 s and the 4 s stay, and
// the title is still pulsing when the fade begins.
constexpr unsigned kTitlePulses = 15;
constexpr float kFrameSeconds = 0.2f;
constexpr int kFrameCount = 4;

// Forever: "<family>1.png" to "<family>4.png", 0.2 s each.
Action* loadingAnimation(const char* family) {
    Animation* animation = Animation::create();
    for (int frame = 1; frame <= kFrameCount; ++frame) {
        animation->addSpriteFrameWithFile(std::string(family) + std::to_string(frame) + ".png");
    }
    animation->setDelayPerUnit(kFrameSeconds);
    return RepeatForever::create(Animate::create(animation));
}

}  // namespace

Scene* LoadingScreen::createScene() {
    return screens::sceneWith<LoadingScreen>();
}

bool LoadingScreen::init() {
    if (!Layer::init()) return false;

    m_background = Sprite::create("lodingscreen.png");
    m_background->setPosition(ScreenLayout::visibleFramePoint(kCentre));
    addChild(m_background);
    m_title = Sprite::create("MS_Title.png");
    m_title->setPosition(ScreenLayout::visibleFramePoint(kTitlePoint));
    addChild(m_title);
    m_title->runAction(Sequence::create(
        DelayTime::create(kTitleDelaySeconds),
        Repeat::create(Sequence::create(ScaleTo::create(kTitlePulseSeconds, kTitlePulseScale),
                                        ScaleTo::create(kTitlePulseSeconds, 1.0f)),
                       kTitlePulses)));
    m_loading = Sprite::create("Loading_Img_1.png");
    m_loading->setPosition(ScreenLayout::visibleFramePoint(kLoadingPoint));
    addChild(m_loading);

    AdDisplayTime = wallClockSeconds();
    AdCounter = static_cast<std::int64_t>(SettingsStore::instance().getInt("AdCounter", 0));

    // The interstitial gate, stopping at the first test that fails (strictly more than the
    // spacing since the last full-screen ad closed).
    m_adPath = !IscomeFromMS && NativeBridge::isNetworkConnected() &&
               AdDisplayTime - AdCounter > static_cast<std::int64_t>(SECOND_AFTER_AD);

    // Both branches end in this one step, but only one branch runs, so the action is used once.
    auto leaveStep = CallFunc::create([this] { leave(); });
    if (m_adPath) {
        m_loading->setTexture("Loading_Ads_Img_1.png");
        m_loading->runAction(loadingAnimation("Loading_Ads_Img_"));
        attemptFullScreenAd();
        // The wait is a second action beside the endless animation, since a sequence could never
        // get past a RepeatForever. It adds up to 1 + 3 = 4 s before leave.
        m_loading->runAction(
            Sequence::create(DelayTime::create(1.0f), DelayTime::create(3.0f), leaveStep));
    } else {
        m_loading->runAction(loadingAnimation("Loading_Img_"));
        m_loading->runAction(
            Sequence::create(DelayTime::create(2.0f), DelayTime::create(1.0f), leaveStep));
    }
    (void)NativeBridge::isNetworkConnected();  // asked once more; the answer is not used

    screens::listenToTouches(this);
    return true;
}

void LoadingScreen::onEnter() {
    Layer::onEnter();
    SceneFlow::homeArrived();
}

void LoadingScreen::attemptFullScreenAd() {
    if (IscomeFromMS || !NativeBridge::isNetworkConnected()) return;
    ++CountAdd;
    AdNetwork* ads = AdNetwork::getInstance();
    // CountAdd has already been raised, so a count going from 0 to 1 takes this branch and one
    // going from 1 to 2 takes the other.
    if (CountAdd % 2 != 0) {
        ads->showAdMobFullAd();
        return;
    }
    ads->DisplayAppLovinFullAd();
    // The flag is cleared as it is consumed, so one reported failure leads to one fallback ad and
    // does not affect a later even attempt.
    if (isFailToLoadApplovinIntertialAd) {
        isFailToLoadApplovinIntertialAd = false;
        ads->showAdMobFullAd();
    }
}

void LoadingScreen::leave() {
    if (m_leaving) return;
    m_leaving = true;
    // The argument is evaluated first, so the level screen is fully built even if SceneFlow then
    // refuses the change. m_leaving stays set in that case, and a further call does nothing.
    if (!SceneFlow::replaceScene(LevelScreen::createScene(), kFadeSeconds)) {
        log("loading: the level-select screen could not be built; staying here");
    }
}

bool LoadingScreen::onTouchBegan(Touch* touch, Event* /*event*/) {
    (void)touch->getLocation();
    return true;
}

void LoadingScreen::onTouchMoved(Touch* touch, Event* /*event*/) {
    (void)touch->getLocation();
}

void LoadingScreen::onTouchEnded(Touch* touch, Event* /*event*/) {
    (void)touch->getLocation();
}
