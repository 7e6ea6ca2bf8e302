/*
 * Passes requests from the game on to the settings store, the audio engine, the running scene and
 * the static Java methods of the activity, and holds no data members of its own. The ad scale
 * lives only in the settings store: GameAdsScaleSet writes it, then resetGameAdsScale reads it
 * back and animates the scene. That order matters, and it also lets resetGameAdsScale be called
 * alone to give a newly shown scene the stored scale.
 */
#include "game/bridge/NativeBridge.hpp"

#include "game/app/AudioLevels.hpp"
#include "game/app/Globals.hpp"
#include "platform/Platform.hpp"

using namespace platform;

namespace {
constexpr const char* kAdScaleKey = "AdScale";
}  // namespace

NativeBridge* NativeBridge::getInstance() {
    // Kept for the whole process; the static pointer keeps it reachable to the end.
    static NativeBridge* instance = new NativeBridge();
    return instance;
}

void NativeBridge::SetUserDefaultInt(const std::string& key, std::int32_t value) {
    auto& store = SettingsStore::instance();
    store.setInt(key, value);
    store.flush();
}

void NativeBridge::SetUserDefaultBool(const std::string& key, bool value) {
    auto& store = SettingsStore::instance();
    store.setBool(key, value);
    store.flush();
}

void NativeBridge::SetUserDefaultFloat(const std::string& key, float value) {
    auto& store = SettingsStore::instance();
    store.setFloat(key, value);
    store.flush();
}

bool NativeBridge::GetUserDefaultBool(const std::string& key) {
    return SettingsStore::instance().getBool(key, false);
}

void NativeBridge::GameAdsScaleSet(float scale, int tag) {
    auto& store = SettingsStore::instance();
    log("Cur View Scale %f", static_cast<double>(store.getFloat(kAdScaleKey, 0.0f)));
    // Exact float comparison, meant for a caller that passes the same constant again. A missing
    // key reads as 0, so a first call with 0 also ends here and stores nothing.
    if (store.getFloat(kAdScaleKey, 0.0f) == scale) return;
    SetUserDefaultFloat(kAdScaleKey, scale);
    log("set View Scale %f = %d", static_cast<double>(scale), tag);
    resetGameAdsScale();
}

void NativeBridge::resetGameAdsScale() {
    Scene* running = Director::getInstance()->getRunningScene();
    // With no scene running the stored scale stays as it is, and a later call can still apply it.
    if (running == nullptr) return;
    const float scaleY = SettingsStore::instance().getFloat(kAdScaleKey, 0.0f);
    running->runAction(ScaleTo::create(kScaleSeconds, 1.0f, scaleY));
}

void NativeBridge::SoundOff() {
    auto& audio = AudioEngine::instance();
    audio.setBackgroundMusicVolume(audio_levels::kOff);
    audio.setEffectsVolume(audio_levels::kOff);
}

void NativeBridge::SoundOn() {
    // With music switched off, the effects stay at the volume they have too, not just the music.
    if (!isMusicOn) return;
    auto& audio = AudioEngine::instance();
    audio.setBackgroundMusicVolume(audio_levels::kMusicOn);
    audio.setEffectsVolume(audio_levels::kEffectsOn);
}

bool NativeBridge::callJavaVoid(const char* method) {
    JavaMethodInfo info;
    // The descriptor is part of the lookup: "()V" finds only a static method without arguments
    // that returns nothing.
    if (!JavaActivity::getStaticMethodInfo(info, AppActivityClassName1, method, "()V")) {
        return false;
    }
    JavaActivity::callStaticVoidMethod(info);
    return true;
}

bool NativeBridge::callJavaVoidInt(const char* method, int argument) {
    JavaMethodInfo info;
    if (!JavaActivity::getStaticMethodInfo(info, AppActivityClassName1, method, "(I)V")) {
        return false;
    }
    JavaActivity::callStaticVoidMethod(info, argument);
    return true;
}

bool NativeBridge::callJavaBoolean(const char* method) {
    JavaMethodInfo info;
    if (!JavaActivity::getStaticMethodInfo(info, AppActivityClassName1, method, "()Z")) {
        return false;
    }
    return JavaActivity::callStaticBooleanMethod(info);
}

bool NativeBridge::isNetworkConnected() {
    return callJavaBoolean("NetworkisConnected");
}
