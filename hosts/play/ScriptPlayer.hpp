#pragma once
// Plays a run script against the platform, one 1/60 s frame at a time: sets the platform up as
// the options say (trace, seed, fake wall clock, stored settings, resources, the activity's
// default answers), starts the game's application as the Android start hook would, carries the
// commands out at their frames and checks the expects. Both hosts play scripts through it: the
// headless runner on its own, the window with a host that shows every frame and lets a
// person's input in between, so that one script gives one trace in either.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "hosts/play/GameSession.hpp"
#include "hosts/play/RunOptions.hpp"
#include "hosts/play/ScriptCommand.hpp"

namespace hosts {

class TraceWriter;

class ScriptPlayer {
public:
    static constexpr int kExitDone = 0;
    static constexpr int kExitExpectFailed = 1;
    static constexpr int kExitBadInput = 2;

    // What a host adds to a scripted run. The player calls it between frames, never inside
    // game code.
    class Host {
    public:
        virtual ~Host() = default;
        // The platform is set up and the game not started yet: the host may add its own
        // services (a sound backend).
        virtual void servicesReady() {}
        // Frame number `frame` has run; false ends the run before the script's end.
        virtual bool frameDone(std::uint64_t frame) = 0;
    };

    // Without a host the frames run back to back and nothing is shown.
    explicit ScriptPlayer(RunOptions options, Host* host = nullptr);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // The whole run; exit status as above. The settings dump goes to out, messages to err.
    // A run its host ended early says so on err and counts as done; one stopped by a signal
    // (requestStop) names the line it stopped at and ends with 128 + the signal.
    int run(std::ostream& out, std::ostream& err);

    // Asks the running player to stop after the frame under way. Safe in a signal handler.
    static void requestStop(int signal);

private:
    bool setUp(std::ostream& err);
    void tearDown();
    void defineDefaultJavaMethods();
    // Native method names and ad units the script uses are ones the game knows; ad units named
    // by their part become the build's unit names. False with a FILE:LINE: message otherwise.
    bool checkNames(std::ostream& err);
    // On a new running scene (or at the end), one line on standard error counts the pictures
    // drawn as placeholders since the last such line.
    void noteScene(bool atEnd);
    // Carries out one command; false when an expect failed (message in m_failure).
    bool execute(const ScriptCommand& command);
    bool expectSetting(const ScriptCommand& command);
    bool expectScene(const ScriptCommand& command);
    // Runs frames until count have run or the host ends the run (m_stopped).
    void frame(std::int64_t count = 1);
    std::string where(const ScriptCommand& command) const;

    RunOptions m_options;
    Host* m_host;
    Script m_script;
    std::unique_ptr<std::ostream> m_traceFile;
    std::unique_ptr<TraceWriter> m_writer;
    GameSession m_session;
    std::string m_dataDir;
    bool m_removeDataDir = false;
    bool m_stopped = false;  // the host or a signal ended the run
    int m_stopSignal = 0;    // the signal that did, if one did
    bool m_inBackground = false;
    bool m_droppedNoted = false;  // this stretch in the background has said what it drops
    std::string m_scene;          // the running scene's class when last noted
    int m_placeholders = 0;       // placeholder lines since the last summary
    std::uint64_t m_frame = 0;
    std::string m_failure;
};

}  // namespace hosts
