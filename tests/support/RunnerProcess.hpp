#pragma once
// The built game started as a child process, as CI and developers start it, and what the run
// left behind. Typical use in a playthrough:
//
//     const auto game = testsupport::RunnerProcess::game(TIDYHOUSE_EXE);
//     const auto folder = testsupport::RunnerProcess::scratchFolder("level3_640x1136");
//     const auto run = game.play(script, "640x1136", folder / "first");
//     ASSERT_EQ(run.exitCode, 0) << run.output;
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class RunnerProcess {
public:
    // A headless script run: its exit status, its trace and everything it printed.
    struct Played {
        int exitCode = -1;
        std::string trace;
        std::string output;
    };

    explicit RunnerProcess(std::filesystem::path binary);
    // The game binary a playthrough starts: the one TIDYHOUSE_BINARY names when it is set,
    // else `built` (this build's own, TIDYHOUSE_EXE).
    static RunnerProcess game(const char* built);

    const std::filesystem::path& binary() const { return m_binary; }

    // Runs the binary with the arguments (each quoted for the shell) from `workDir` (empty:
    // the current folder). Standard output goes to `outFile`, standard error to `errFile`; one
    // path for both takes them interleaved as written. Returns the exit status, -1 when the
    // process did not end by exiting (a signal).
    int run(const std::vector<std::string>& args, const std::filesystem::path& outFile,
            const std::filesystem::path& errFile, const std::filesystem::path& workDir = {}) const;

    // Runs `script` headless on `window` ("640x1136") from `folder`, emptied first: the trace
    // goes to trace.jsonl and the stored settings to data/ there, both output streams to
    // out.txt. Screenshots the script names without a folder stay in `folder` too. With
    // TIDYHOUSE_TRACES set to a folder, the trace is also kept there, named after the run
    // (scripts/level-traces compares two such folders).
    Played play(const std::filesystem::path& script, const std::string& window,
                const std::filesystem::path& folder) const;

    // The pictures a trace drew as placeholders without a row in assets/pictures.tsv, sorted.
    // play() fails the test that called it when there are any, and names them.
    static std::vector<std::string> picturesWithoutRow(const std::string& trace);
    // The source tree (TIDYHOUSE_SOURCE_DIR, which CTest sets; else the current folder).
    static std::filesystem::path sourceDir();
    // A folder of the temporary folder for this process: "tidyhouse_<name>_<pid>".
    static std::filesystem::path scratchFolder(const std::string& name);
    // With TIDYHOUSE_SHOTS set to a folder, the PNG files of `from` are copied to its
    // sub-folder `name` (to look at a playthrough's stages); without it nothing happens.
    static void keepScreenshots(const std::filesystem::path& from, const std::string& name);
    // The whole file as bytes; empty when it cannot be read.
    static std::string readAll(const std::filesystem::path& path);
    // The word in single quotes for a POSIX shell, quotes inside it kept.
    static std::string shellQuoted(const std::string& word);

private:
    static void keepTrace(const std::filesystem::path& folder, const std::string& trace);

    std::filesystem::path m_binary;
};

}  // namespace testsupport
