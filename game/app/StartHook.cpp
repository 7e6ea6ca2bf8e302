#include "game/app/StartHook.hpp"

#include <memory>
#include <utility>

#include "game/app/GameApplication.hpp"
#include "game/app/Globals.hpp"
#include "game/bridge/ActivityNativeMethods.hpp"
#include "platform/core/Log.hpp"

namespace {
constexpr int kAndroidLogDebug = 3;
std::unique_ptr<GameApplication> g_application;
}  // namespace

void appStartHook() {
    platform::androidLog(kAndroidLogDebug, "main", "appStartHook: creating the application");
    // A new launch starts from the globals' first values: a kept isFirstTime would leave the
    // music unstarted after the old application ended the audio engine.
    if (g_application != nullptr) resetGlobals();
    auto fresh = std::make_unique<GameApplication>();
    // Swap first, destroy afterwards: the old object's destructor runs with the new one in place.
    std::unique_ptr<GameApplication> previous = std::exchange(g_application, std::move(fresh));
    previous.reset();
    ActivityNativeMethods::registerAll();
}

GameApplication* startedApplication() {
    return g_application.get();
}

void appShutdownHook() {
    g_application.reset();
}
