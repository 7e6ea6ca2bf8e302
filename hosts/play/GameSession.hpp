#pragma once
// The game's life inside one run, shared by both hosts: starting the application as the
// Android start hook does, and putting every platform singleton back as it was before the run
// (the director, the stored settings, sound, the activity, the ad plug-ins, the trace, the log,
// the wall clock and the page opener).
#include <memory>

namespace platform {
class Application;
}

namespace hosts {

class GameSession {
public:
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Makes the application (the game's, or an empty one when the build has no start hook) and
    // calls its applicationDidFinishLaunching().
    void launch();

    // Silences the trace and the log first (what the teardown reports is not part of the run),
    // then ends the game and resets the platform. What the game flushed is on disk; unflushed
    // writes go, as when a phone app is killed. Safe to call twice.
    void tearDown();

private:
    std::unique_ptr<platform::Application> m_fallbackApp;
    bool m_startedGame = false;
};

}  // namespace hosts
