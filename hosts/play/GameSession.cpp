/*
 * Starts and ends one run of the game. launch() takes the application from the start hook or makes
 * an EmptyApplication, and reaches either one through Application::getInstance(); tearDown() then
 * resets the shared platform objects.
 */
#include "hosts/play/GameSession.hpp"

#include "hosts/play/EmptyApplication.hpp"
#include "platform/android/AdPlugins.hpp"
#include "platform/android/JavaActivity.hpp"
#include "platform/audio/AudioEngine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/device/Device.hpp"
#include "platform/director/Application.hpp"
#include "platform/director/Director.hpp"
#include "platform/store/SettingsStore.hpp"

#if TIDYHOUSE_HAS_START_HOOK
#include "game/app/StartHook.hpp"
#endif

namespace hosts {

GameSession::GameSession() = default;

GameSession::~GameSession() = default;

void GameSession::launch() {
#if TIDYHOUSE_HAS_START_HOOK
    appStartHook();
    m_startedGame = true;
#else
    m_fallbackApp = std::make_unique<EmptyApplication>();
#endif
    // With no application registered, nothing is launched and no error is reported.
    if (platform::Application* app = platform::Application::getInstance()) {
        app->applicationDidFinishLaunching();
    }
}

void GameSession::tearDown() {
    platform::setTraceObserver(nullptr);
    platform::setLogSink(nullptr);
    platform::setUrlOpener(nullptr);
    // The director is reset while the application still exists; the shutdown hook and
    // m_fallbackApp.reset() come after.
    platform::Director::getInstance()->reset();
#if TIDYHOUSE_HAS_START_HOOK
    // The flag holds the shutdown hook to one call per launch().
    if (m_startedGame) appShutdownHook();
#endif
    m_startedGame = false;
    m_fallbackApp.reset();
    platform::SettingsStore::instance().reset();
    platform::AudioEngine::instance().end();
    platform::AudioEngine::instance().reset();
    platform::JavaActivity::instance().clear();
    platform::AdMob::instance().reset();
    platform::UnityAds::instance().reset();
    platform::useRealWallClock();
}

}  // namespace hosts
