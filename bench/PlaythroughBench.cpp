// Each level's scripted playthrough (the scripts of tests/game/levels/*/scripts/, their
// screenshots included) run by the built game as a child process, as CI runs them. Counters:
// x_real_time (simulated seconds per wall second; goal 1000 or better) and peak_MiB (the
// child's peak resident memory).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ChildProcess.hpp"
#include "hosts/play/ScriptReader.hpp"

namespace {

namespace fs = std::filesystem;

// Frames the script lets pass, as the script player runs them.
std::int64_t scriptFrames(const hosts::Script& script) {
    std::int64_t frames = 0;
    for (const hosts::ScriptCommand& command : script.commands) {
        switch (command.kind) {
            case hosts::CommandKind::Frames:
            case hosts::CommandKind::Moves:
            case hosts::CommandKind::Path:
                frames += command.count;
                break;
            case hosts::CommandKind::Drag:
                frames += command.count + 1;
                break;
            case hosts::CommandKind::Tap:
                frames += 1;
                break;
            default:
                break;
        }
    }
    return frames;
}

void playthrough(benchmark::State& state, const fs::path& scriptPath, const std::string& window) {
    std::string error;
    const auto script = hosts::ScriptReader::readFile(scriptPath.string(), error);
    if (!script) {
        state.SkipWithError(error.c_str());
        return;
    }
    const double simulated = double(scriptFrames(*script)) / 60.0;
    std::string dir = (fs::temp_directory_path() / "tidyhouse-play-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // Screenshots named without a folder land in the current folder.
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    double wall = 0, peak = 0;
    int runs = 0;
    for (auto _ : state) {
        const bench::ChildRun run = bench::runChild(
            {TIDYHOUSE_EXE, "--headless", "--script", scriptPath.string(), "--window", window,
             "--trace", (fs::path(dir) / "trace.jsonl").string()});
        if (run.exitCode != 0) {
            state.SkipWithError("the playthrough failed");
            break;
        }
        wall += run.seconds;
        peak = std::max(peak, run.peakMiB);
        ++runs;
    }
    fs::current_path(before);
    if (runs > 0) {
        state.counters["x_real_time"] = simulated / (wall / runs);
        state.counters["peak_MiB"] = peak;
        state.counters["simulated_s"] = simulated;
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

// One benchmark per script found, named after it.
const bool kRegistered = [] {
    const fs::path levels = fs::path(TIDYHOUSE_SOURCE_DIR) / "tests" / "game" / "levels";
    std::vector<fs::path> scripts;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(levels, error)) {
        if (entry.path().extension() == ".script") scripts.push_back(entry.path());
    }
    std::sort(scripts.begin(), scripts.end());
    for (const fs::path& path : scripts) {
        // Scripts are named levelN_WxH.script after the window they play on.
        const std::string stem = path.stem().string();
        const auto cut = stem.rfind('_');
        if (cut == std::string::npos) continue;
        const std::string window = stem.substr(cut + 1);
        benchmark::RegisterBenchmark(
            ("BM_Playthrough/" + stem).c_str(),
            [path, window](benchmark::State& state) { playthrough(state, path, window); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    return true;
}();

}  // namespace
