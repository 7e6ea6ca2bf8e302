#include "game/app/GameApplication.hpp"

#include <cstdio>

#include "game/app/AudioLevels.hpp"
#include "game/app/Globals.hpp"
#include "game/app/ScreenLayout.hpp"
#include "game/bridge/NativeBridge.hpp"
#include "game/levels/common/LevelKeys.hpp"
#include "game/screens/SplashScreen.hpp"
#include "platform/Platform.hpp"

using namespace platform;

namespace {

constexpr int kLevelCount = 14;
constexpr std::int32_t kDefaultSecondsBetweenAds = 60;
constexpr float kFrameSeconds = 1.0f / 60;

std::string levelKey(int level) {
    return levels::levelCompleteKey(level);
}

// The values of the second block whose absence would change the game: a missing music or
// sound setting reads as off. Returns whether any was missing.
bool writeMissingSoundDefaults(SettingsStore& store) {
    bool wrote = false;
    for (const char* key : {"isMusicOn", "isSoundOn"}) {
        if (store.hasKey(key)) continue;
        store.setBool(key, true);
        wrote = true;
    }
    return wrote;
}

}  // namespace

GameApplication::~GameApplication() {
    AudioEngine::instance().end();
}

void GameApplication::initGLContextAttrs() {
    GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    Application::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (view == nullptr) {
        view = GLView::create("spinedemo");
        director->setOpenGLView(view);
    }
    const ScreenLayout layout = ScreenLayout::forWindow(view->getFrameSize());
    director->setAnimationInterval(kFrameSeconds);
    view->setDesignResolutionSize(ScreenLayout::kDesignFrame.width,
                                  ScreenLayout::kDesignFrame.height, layout.policy);
    layout.applyToGlobals();

    auto& store = SettingsStore::instance();
    NativeBridge* bridge = NativeBridge::getInstance();
    // Each block of first-run defaults is written with its marker in one flush, so that a kill
    // leaves either none of the block or all of it. A second marker stored without the music
    // and sound it stands for (what an interrupted first launch of an earlier build left) gets
    // them, or the game would stay silent for good.
    if (!store.getBool("isOneTime", false)) {
        store.setBool("isOneTime", true);
        for (int level = 1; level <= kLevelCount; ++level) store.setBool(levelKey(level), false);
        store.flush();
    }

    director->setContentScaleFactor(1);
    bridge->SetUserDefaultFloat("AdScale", 1.0f);

    if (!bridge->GetUserDefaultBool("isGameLaunchFirstTime")) {
        store.setBool("isGameLaunchFirstTime", true);
        store.setBool("isMusicOn", true);
        store.setBool("isSoundOn", true);
        store.setInt("LevelComplate", 1);
        store.flush();
    } else if (writeMissingSoundDefaults(store)) {
        store.flush();
    }

    isMusicOn = store.getBool("isMusicOn", false);
    setMusicStatus(isMusicOn ? 1.0f : 0.0f);
    isSoundOn = store.getBool("isSoundOn", false);
    setSoundStatus(isSoundOn ? 1.0f : 0.0f);

    const int storedSpacing = store.getInt("SECOND_AFTER_AD", 0);
    if (storedSpacing < 1) {
        SECOND_AFTER_AD = kDefaultSecondsBetweenAds;
        store.setInt("SECOND_AFTER_AD", kDefaultSecondsBetweenAds);
        store.flush();
    } else {
        SECOND_AFTER_AD = storedSpacing;
    }

    // The first full-screen ad may come as soon as a second has passed. The clock is taken as
    // 32 bits, as the store keeps it; the difference wraps instead of overflowing.
    const auto now32 = static_cast<std::int32_t>(wallClockSeconds());
    store.setInt("AdCounter",
                 static_cast<std::int32_t>(static_cast<std::int64_t>(now32) - SECOND_AFTER_AD));
    store.flush();

    Scene* splash = SplashScreen::createScene();
    if (splash == nullptr) {
        log("launch: the splash screen could not be built");
        return true;
    }
    director->runWithScene(splash);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    auto& audio = AudioEngine::instance();
    audio.setBackgroundMusicVolume(audio_levels::kOff);
    audio.setEffectsVolume(audio_levels::kOff);
}

void GameApplication::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    if (!isMusicOn) return;
    auto& audio = AudioEngine::instance();
    audio.setBackgroundMusicVolume(audio_levels::kMusicOn);
    audio.setEffectsVolume(audio_levels::kEffectsOn);
}

void GameApplication::setMusicStatus(float on) {
    isMusicOn = on != 0.0f;
    NativeBridge::getInstance()->SetUserDefaultBool("isMusicOn", isMusicOn);
    AudioEngine::instance().setBackgroundMusicVolume(isMusicOn ? audio_levels::kMusicOn
                                                               : audio_levels::kOff);
}

void GameApplication::setSoundStatus(float on) {
    isSoundOn = on != 0.0f;
    NativeBridge::getInstance()->SetUserDefaultBool("isSoundOn", isSoundOn);
    AudioEngine::instance().setEffectsVolume(isSoundOn ? audio_levels::kEffectsOn
                                                       : audio_levels::kOff);
}
