#pragma once
// Runs the game without a window: sets the platform up as the options say, starts the game's
// application as the Android start hook would, plays the script one 1/60 s frame at a time and
// writes the trace. Exit status: 0 done, 1 an expect failed, 2 a bad script or setup.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "hosts/play/RunOptions.hpp"
#include "hosts/play/ScriptCommand.hpp"

namespace platform {
class Application;
}

namespace hosts {

class TraceWriter;

class HeadlessRunner {
public:
    static constexpr int kExitDone = 0;
    static constexpr int kExitExpectFailed = 1;
    static constexpr int kExitBadInput = 2;

    explicit HeadlessRunner(RunOptions options);
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // The whole run. The settings dump goes to out, messages to err.
    int run(std::ostream& out, std::ostream& err);

private:
    bool setUp(std::ostream& err);
    void launch();
    void tearDown();
    void defineDefaultJavaMethods();
    // Carries out one command; false when an expect failed (message in m_failure).
    bool execute(const ScriptCommand& command);
    bool expectSetting(const ScriptCommand& command);
    bool expectScene(const ScriptCommand& command);
    void frame(std::int64_t count = 1);
    std::string where(const ScriptCommand& command) const;

    RunOptions m_options;
    Script m_script;
    std::unique_ptr<std::ostream> m_traceFile;
    std::unique_ptr<TraceWriter> m_writer;
    std::unique_ptr<platform::Application> m_fallbackApp;
    std::string m_dataDir;
    bool m_removeDataDir = false;
    bool m_startedGame = false;
    std::uint64_t m_frame = 0;
    std::string m_failure;
};

}  // namespace hosts
