#include "game/screens/SceneFlow.hpp"

#include "game/screens/LoadingScreen.hpp"
#include "platform/Platform.hpp"

namespace {

// Home waits on its timer, then asks for the loading screen, which ends it when it enters.
enum class Home { None, Waiting, Arriving };
Home g_home = Home::None;
// The home timer's owner: an address that is no node, so no scene's clean-up can stop it.
const char g_homeTimerOwner = 0;
constexpr const char* kHomeTimerKey = "SceneFlow.home";

void arriveHome() {
    platform::Scene* loading = LoadingScreen::createScene();
    auto* director = platform::Director::getInstance();
    if (loading == nullptr) {
        // Without a loading screen there is nowhere to go: stay, and give the touches back.
        platform::log("home: the loading screen could not be built; staying on this scene");
        g_home = Home::None;
        director->getEventDispatcher()->setEnabled(true);
        return;
    }
    g_home = Home::Arriving;
    director->replaceAllScenes(loading);
}

}  // namespace

bool SceneFlow::isHomeInProgress() {
    switch (g_home) {
        case Home::None:
            return false;
        case Home::Waiting:
            // A director torn down meanwhile (the end of a run, a test) took the timer along.
            return platform::Director::getInstance()->getScheduler()->isScheduled(
                kHomeTimerKey, &g_homeTimerOwner);
        case Home::Arriving:
            return true;
    }
    return false;
}

bool SceneFlow::pushScene(platform::Scene* scene) {
    if (scene == nullptr || isHomeInProgress()) return false;
    platform::Director::getInstance()->pushScene(scene);
    return true;
}

bool SceneFlow::popScene() {
    if (isHomeInProgress()) return false;
    auto* director = platform::Director::getInstance();
    if (director->getSceneStackDepth() < 2) return false;  // never pop the last scene
    director->popScene();
    return true;
}

bool SceneFlow::replaceScene(platform::Scene* scene, float fadeSeconds) {
    if (scene == nullptr || isHomeInProgress()) return false;
    auto* director = platform::Director::getInstance();
    if (fadeSeconds > 0) {
        director->replaceScene(platform::TransitionFade::create(fadeSeconds, scene));
    } else {
        director->replaceScene(scene);
    }
    return true;
}

void SceneFlow::goHome(float delaySeconds) {
    if (isHomeInProgress()) return;
    g_home = Home::Waiting;
    platform::Director::getInstance()->getScheduler()->scheduleOnce(
        [](float) { arriveHome(); }, &g_homeTimerOwner, delaySeconds, kHomeTimerKey);
}

void SceneFlow::homeArrived() {
    g_home = Home::None;
}

void SceneFlow::reset() {
    g_home = Home::None;
    platform::Director::getInstance()->getScheduler()->unschedule(kHomeTimerKey, &g_homeTimerOwner);
}
