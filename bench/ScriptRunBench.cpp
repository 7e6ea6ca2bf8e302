// A whole headless run of 120 simulated seconds (7200 frames): the game launched, a child
// walking through the screens and dragging around a level, the trace written. Goal: under
// 0.2 s.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "hosts/play/HeadlessRunner.hpp"

namespace {

namespace fs = std::filesystem;

// A child's session: the main screen, Play, then trips into the first level with drags all
// over the room and home again, topped up with waiting to 120 s.
std::string twoMinuteScript() {
    constexpr double kFrame = 1.0 / 60;
    std::ostringstream script;
    double seconds = 0;
    auto wait = [&](double s) {
        script << "wait " << s << "\n";
        seconds += s;
    };
    auto tap = [&](int x, int y) {
        script << "tap " << x << " " << y << "\n";
        seconds += kFrame;
    };
    wait(8.7);
    tap(467, 602);  // Play
    wait(7);
    for (int trip = 0; trip < 4; ++trip) {
        tap(518, 501);  // the first house
        wait(3);
        for (int i = 0; i < 12; ++i) {
            const int steps = 30;
            script << "drag " << 80 + 40 * i << " " << 200 + 50 * i << " " << 560 - 30 * i << " "
                   << 950 - 40 * i << " " << steps << "\n";
            seconds += (steps + 1) * kFrame;
        }
        tap(65, 1073);  // the settings panel
        wait(0.7);
        tap(136, 1073);  // home
        wait(5.5);
    }
    if (seconds < 120) wait(120 - seconds);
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
