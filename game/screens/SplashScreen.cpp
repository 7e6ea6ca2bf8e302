/*
 * Shows two stacked pictures while ads are prepared, then hands over to the main screen. init()
 * builds the pictures and starts a chain in which each step sets the timer for the next:
 * setPackageName(), then the plug-ins, then CallMethod(). The delays add up to 0.1 + 3.0 + 1.0 =
 * 4.1 seconds.
 */
#include "game/screens/SplashScreen.hpp"

#include "game/app/ScreenLayout.hpp"
#include "game/bridge/AdNetwork.hpp"
#include "game/screens/MainScreen.hpp"
#include "game/screens/SceneFlow.hpp"
#include "game/screens/ScreenSetup.hpp"

using namespace platform;

namespace {
constexpr Vec2 kCentre{320, 568};
constexpr float kPictureScale = 3;  // times the layout scale
constexpr float kPulseScale = 1.1f;
constexpr float kPulseHalfSeconds = 0.8f;
}  // namespace

Scene* SplashScreen::createScene() {
    return screens::sceneWith<SplashScreen>();
}

bool SplashScreen::init() {
    if (!Layer::init()) return false;
    const float layoutScale = ScreenLayout::layoutScale();
    const Vec2 centre = ScreenLayout::visibleFramePoint(kCentre);

    m_picture = Sprite::create("SplashScreen.png");
    m_picture->setPosition(centre);
    m_picture->setScale(kPictureScale * layoutScale);
    addChild(m_picture);

    m_overlay = Sprite::create("SplashScreen_1.png");
    m_overlay->setPosition(centre);
    m_overlay->setScale(layoutScale);
    addChild(m_overlay);
    m_overlay->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(kPulseHalfSeconds, kPulseScale),
                                               ScaleTo::create(kPulseHalfSeconds, 1.0f))));

    scheduleOnce([this](float) { setPackageName(); }, kPackageDelaySeconds, "setPackageName");
    return true;
}

void SplashScreen::setPackageName() {
    AdNetwork* ads = AdNetwork::getInstance();
    ads->AndroidAllAdLoad();
    // The plug-ins start a fixed time after the activity's ad load was asked for. Nothing here
    // waits for that load to finish, so slow ads never hold up the main screen.
    runAction(Sequence::create(DelayTime::create(kPluginDelaySeconds), CallFunc::create([this] {
                                   AdNetwork* network = AdNetwork::getInstance();
                                   network->initAdPlugins();
                                   network->loadAdPlugins();
                                   scheduleOnce([this](float) { CallMethod(); }, kMainDelaySeconds,
                                                "CallMethod");
                               })));
}

void SplashScreen::CallMethod() {
    // A false result leaves this scene up. CallMethod() was scheduled once, so nothing here tries
    // again.
    if (!SceneFlow::replaceScene(MainScreen::createScene())) {
        log("splash: the main screen could not be built; staying on the splash screen");
    }
}
