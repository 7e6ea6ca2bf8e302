// A whole headless run of 120 simulated seconds (7200 frames): the game launched, a child
// tapping and dragging around the screens, the trace written. Goal: under 0.2 s.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "hosts/play/HeadlessRunner.hpp"

namespace {

namespace fs = std::filesystem;

// Taps and drags spread over the screen, then waits, adding up to 120 s.
std::string twoMinuteScript() {
    std::ostringstream script;
    for (int minute = 0; minute < 2; ++minute) {
        script << "wait 5\n";
        for (int i = 0; i < 10; ++i) {
            script << "tap " << 64 * i + 32 << " " << 100 * i + 68 << "\nwait 1.5\n";
            script << "drag 100 " << 200 + 50 * i << " 540 " << 900 - 50 * i << " 30\n";
            script << "wait 2\n";
            script << "key back\nwait 0.5\n";
        }
    }
    return script.str();
}

void BM_HeadlessScriptRun120Seconds(benchmark::State& state) {
    std::string dir = (fs::temp_directory_path() / "tidyhouse-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path scriptPath = fs::path(dir) / "two-minutes.txt";
    std::ofstream(scriptPath) << twoMinuteScript();
    hosts::RunOptions options;
    options.headless = true;
    options.scriptPath = scriptPath.string();
    options.tracePath = (fs::path(dir) / "trace.jsonl").string();
    std::ostringstream out, err;
    for (auto _ : state) {
        hosts::HeadlessRunner runner(options);
        const int status = runner.run(out, err);
        if (status != hosts::HeadlessRunner::kExitDone) {
            state.SkipWithError("the run failed");
            break;
        }
    }
    std::error_code error;
    fs::remove_all(dir, error);
}

}  // namespace

BENCHMARK(BM_HeadlessScriptRun120Seconds)->Unit(benchmark::kMillisecond);
