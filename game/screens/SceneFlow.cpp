#include "game/screens/SceneFlow.hpp"

#include "game/screens/LoadingScreen.hpp"
#include "platform/Platform.hpp"

namespace {

bool g_homeInProgress = false;
// The home timer's owner: an address that is no node, so no scene's clean-up can stop it.
const char g_homeTimerOwner = 0;
constexpr const char* kHomeTimerKey = "SceneFlow.home";

void arriveHome() {
    platform::Scene* loading = LoadingScreen::createScene();
    auto* director = platform::Director::getInstance();
    if (loading == nullptr) {
        // Without a loading screen there is nowhere to go: stay, and give the touches back.
        platform::log("home: the loading screen could not be built; staying on this scene");
        g_homeInProgress = false;
        director->getEventDispatcher()->setEnabled(true);
        return;
    }
    director->replaceAllScenes(loading);
}

}  // namespace

bool SceneFlow::isHomeInProgress() {
    return g_homeInProgress;
}

bool SceneFlow::pushScene(platform::Scene* scene) {
    if (scene == nullptr || g_homeInProgress) return false;
    platform::Director::getInstance()->pushScene(scene);
    return true;
}

bool SceneFlow::popScene() {
    if (g_homeInProgress) return false;
    auto* director = platform::Director::getInstance();
    if (director->getSceneStackDepth() < 2) return false;  // never pop the last scene
    director->popScene();
    return true;
}

bool SceneFlow::replaceScene(platform::Scene* scene, float fadeSeconds) {
    if (scene == nullptr || g_homeInProgress) return false;
    auto* director = platform::Director::getInstance();
    if (fadeSeconds > 0) {
        director->replaceScene(platform::TransitionFade::create(fadeSeconds, scene));
    } else {
        director->replaceScene(scene);
    }
    return true;
}

void SceneFlow::goHome(float delaySeconds) {
    if (g_homeInProgress) return;
    g_homeInProgress = true;
    platform::Director::getInstance()->getScheduler()->scheduleOnce(
        [](float) { arriveHome(); }, &g_homeTimerOwner, delaySeconds, kHomeTimerKey);
}

void SceneFlow::homeArrived() {
    g_homeInProgress = false;
}

void SceneFlow::reset() {
    g_homeInProgress = false;
    platform::Director::getInstance()->getScheduler()->unschedule(kHomeTimerKey, &g_homeTimerOwner);
}
