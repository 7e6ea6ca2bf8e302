#include "game/app/StartHook.hpp"

#include <memory>
#include <utility>

#include "game/app/GameApplication.hpp"
#include "game/app/Globals.hpp"
#include "game/bridge/ActivityNativeMethods.hpp"
#include "platform/audio/AudioEngine.hpp"
#include "platform/core/Log.hpp"

namespace {
constexpr int kAndroidLogDebug = 3;

// The process-wide owner. Made after the audio engine, so that a process that ends without
// the shutdown hook (exit() from a lost window connection) destroys the application, which
// ends the audio engine, while that engine still exists.
std::unique_ptr<GameApplication>& owner() {
    platform::AudioEngine::instance();
    static std::unique_ptr<GameApplication> application;
    return application;
}

}  // namespace

void appStartHook() {
    platform::androidLog(kAndroidLogDebug, "main", "appStartHook: creating the application");
    // A new launch in the same process: the old application ends the audio engine, so the
    // music must be started again. The other globals belong to the process (ad attempts, a
    // failed activity ad, the chosen level); the launch rewrites every layout global.
    if (owner() != nullptr) isFirstTime = false;
    auto fresh = std::make_unique<GameApplication>();
    // Swap first, destroy afterwards: the old object's destructor runs with the new one in place.
    std::unique_ptr<GameApplication> previous = std::exchange(owner(), std::move(fresh));
    previous.reset();
    ActivityNativeMethods::registerAll();
}

GameApplication* startedApplication() {
    return owner().get();
}

void appShutdownHook() {
    owner().reset();
}
