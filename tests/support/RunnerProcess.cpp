/*
 * Starts the game binary through the shell, gathers what the run wrote, and turns missing picture
 * rows into test failures. play empties its folder, has run build and execute one quoted command
 * line there, then reads the trace and output back. That trace goes on to keepTrace and
 * picturesWithoutRow. scratchFolder and keepTrace share a naming scheme, "tidyhouse_" in front and
 * the process id at the end, so a change to one needs the same change in the other.
 */
#include "tests/support/RunnerProcess.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

namespace testsupport {

RunnerProcess::RunnerProcess(fs::path binary) : m_binary(std::move(binary)) {}

RunnerProcess RunnerProcess::game(const char* built) {
    if (const char* given = std::getenv("TIDYHOUSE_BINARY")) return RunnerProcess(given);
    return RunnerProcess(built);
}

// The shell changes folder before it opens the redirections or starts the binary, so relative
// paths for the binary, `outFile` and `errFile` resolve against `workDir`. Should the cd fail, &&
// keeps the binary from starting and the shell's own non-zero status is returned.
int RunnerProcess::run(const std::vector<std::string>& args, const fs::path& outFile,
                       const fs::path& errFile, const fs::path& workDir) const {
    std::string command;
    if (!workDir.empty()) command = "cd " + shellQuoted(workDir.string()) + " && ";
    command += shellQuoted(m_binary.string());
    for (const std::string& arg : args) command += " " + shellQuoted(arg);
    command += " >" + shellQuoted(outFile.string());
    // With 2>&1 both streams share one open file and one write position; opening the same path
    // twice would let each stream overwrite the other.
    command += outFile == errFile ? " 2>&1" : " 2>" + shellQuoted(errFile.string());
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The run changes into `folder`, so `script` and `folder` should be absolute paths. The exit code
// is only handed back, and judging it is left to the caller.
RunnerProcess::Played RunnerProcess::play(const fs::path& script, const std::string& window,
                                          const fs::path& folder) const {
    // A trace left by an earlier run would otherwise be read as this one's if the game stopped
    // before writing its own.
    fs::remove_all(folder);
    fs::create_directories(folder);
    Played played;
    played.exitCode = run({"--headless", "--window", window, "--script", script.string(), "--trace",
                           "trace.jsonl", "--data", "data"},
                          folder / "out.txt", folder / "out.txt", folder);
    played.trace = readAll(folder / "trace.jsonl");
    played.output = readAll(folder / "out.txt");
    // Kept before the picture check, so a playthrough that fails there still leaves its trace.
    // ADD_FAILURE marks the test failed without ending it, and the caller still gets the result.
    keepTrace(folder, played.trace);
    // Every picture a playthrough draws has a row in assets/pictures.tsv that sizes its
    // placeholder for its role; without one it would be a 64x64 box a person cannot read.
    const std::vector<std::string> rowless = picturesWithoutRow(played.trace);
    if (!rowless.empty()) {
        std::string names;
        for (const std::string& name : rowless) names += "\n  " + name;
        ADD_FAILURE() << script.filename().string() << " on " << window << " drew "
                      << rowless.size()
                      << " picture(s) with no row in assets/pictures.tsv. Add a line for each "
                         "(name TAB width TAB height [TAB kind [TAB label]], or one %d family "
                         "row for a numbered set), sized for its role; see the head of "
                         "assets/pictures.tsv:"
                      << names;
    }
    return played;
}

std::vector<std::string> RunnerProcess::picturesWithoutRow(const std::string& trace) {
    // The placeholder's log line: picture \"NAME\" missing, ... (no row in assets/pictures.tsv)
    const std::string open = "picture \\\"";
    // The log text sits inside a JSON string, so its quotes appear in the trace as backslash and
    // quote, and both markers include the backslash.
    const std::string close = "\\\"";
    // A set reports a picture drawn many times once, and gives the sorted order.
    std::set<std::string> names;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("no row in assets/pictures.tsv") == std::string::npos) continue;
        const auto start = line.find(open);
        if (start == std::string::npos) continue;
        const auto end = line.find(close, start + open.size());
        if (end == std::string::npos) continue;
        // For a line holding picture \"sofa.png\" the opening marker is 10 characters; with start
        // 0 and end 18 the length is 18 - 0 - 10 = 8, which is sofa.png.
        names.insert(line.substr(start + open.size(), end - start - open.size()));
    }
    return {names.begin(), names.end()};
}

void RunnerProcess::keepTrace(const fs::path& folder, const std::string& trace) {
    const char* traces = std::getenv("TIDYHOUSE_TRACES");
    if (traces == nullptr) return;
    // "<temp>/tidyhouse_level1_640x1136_<pid>/first" keeps as "level1_640x1136_first.jsonl",
    // "<temp>/tidyhouse_shell_walk_<pid>" as "shell_walk.jsonl".
    const auto runName = [](std::string name) {
        name.erase(0, std::string("tidyhouse_").size());
        // Cuts at the last underscore because the name itself may hold several. Without the
        // process id, repeated runs get the same file name and replace the earlier trace.
        if (const std::size_t pid = name.rfind('_'); pid != std::string::npos) name.erase(pid);
        return name;
    };
    const std::string own = folder.filename().string();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. A folder without the prefix is taken as a sub-folder of the scratch folder, and its
    // own name goes last.
    const std::string run = own.rfind("tidyhouse_", 0) == 0
                                ? runName(own)
                                : runName(folder.parent_path().filename().string()) + "_" + own;
    fs::create_directories(traces);
    std::ofstream(fs::path(traces) / (run + ".jsonl"), std::ios::binary) << trace;
}

fs::path RunnerProcess::sourceDir() {
    const char* dir = std::getenv("TIDYHOUSE_SOURCE_DIR");
    return dir != nullptr ? fs::path(dir) : fs::current_path();
}

// The process id keeps test processes running at the same time out of each other's folders. Only
// the path is built here; play creates the folder.
fs::path RunnerProcess::scratchFolder(const std::string& name) {
    return fs::temp_directory_path() / ("tidyhouse_" + name + "_" + std::to_string(::getpid()));
}

void RunnerProcess::keepScreenshots(const fs::path& from, const std::string& name) {
    const char* shots = std::getenv("TIDYHOUSE_SHOTS");
    if (shots == nullptr) return;
    const fs::path keep = fs::path(shots) / name;
    fs::create_directories(keep);
    // Looks at the top level of `from` only, and throws when that folder does not exist. Pictures
    // of the same name are replaced, others already kept stay.
    for (const auto& entry : fs::directory_iterator(from)) {
        if (entry.path().extension() == ".png")
            fs::copy_file(entry.path(), keep / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
    }
}

std::string RunnerProcess::readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A single-quoted shell word cannot contain a single quote, so each one closes the word, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'. An empty word becomes '' and still
// counts as an argument.
std::string RunnerProcess::shellQuoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

}  // namespace testsupport
