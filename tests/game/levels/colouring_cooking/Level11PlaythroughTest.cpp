// Level 11, the colouring page, played by the built game, headless, from launch through the
// level-select screen onto the page (every tab and tool, stickers, a picture switch), home by
// the gear, and after the reset popup a second visit; on the two windows it must be playable
// on. The same script twice gives the same trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/RunnerProcess.hpp"
#include "tests/support/RunnerTrace.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::RunnerProcess;
using testsupport::traceLines;

bool has(const std::string& line, const std::string& needle) {
    return line.find(needle) != std::string::npos;
}

class Level11Playthrough : public ::testing::TestWithParam<const char*> {};

TEST_P(Level11Playthrough, StoresOncePerVisitAtTheFirstFillAttemptAndAtTheFirstPencilMove) {
    const RunnerProcess game = RunnerProcess::game(TIDYHOUSE_EXE);
    ASSERT_TRUE(fs::exists(game.binary())) << "build the tidyhouse target first: " << game.binary();
    const std::string window = GetParam();
    const fs::path script = RunnerProcess::sourceDir() /
                            "tests/game/levels/colouring_cooking/scripts" /
                            ("level11_" + window + ".script");
    const fs::path folder = RunnerProcess::scratchFolder("level11_" + window);
    const RunnerProcess::Played first = game.play(script, window, folder / "first");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::vector<std::string> lines = traceLines(first.trace);

    const std::vector<std::string> expected = {
        "SplashScreen",        "MainScreen",    "LoadingScreen", "LevelScreen",
        "DrawingColor_View12", "LoadingScreen", "LevelScreen",   "DrawingColor_View12"};
    EXPECT_EQ(testsupport::sceneNames(lines), expected);

    // Per visit the key is written true once, flushed at once; the reset popup writes it false
    // between the visits. The page itself never cheers, never starts the falling stars.
    const std::string key = "\"key\":\"LevelComplate_11\",\"type\":\"bool\",\"value\":";
    std::vector<std::string> writes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!has(lines[i], key)) continue;
        writes.push_back(has(lines[i], "\"value\":true") ? "true" : "false");
        if (writes.back() == "true") {
            ASSERT_LT(i + 1, lines.size());
            EXPECT_TRUE(has(lines[i + 1], "\"ev\":\"flush\"")) << lines[i + 1];
        }
    }
    EXPECT_EQ(writes, (std::vector<std::string>{"false", "true", "false", "true"}))
        << "first-run default, first visit, reset, second visit";
    int cheers = 0, fills = 0;
    for (const std::string& line : lines) {
        cheers += has(line, "\"name\":\"cheer.mp3\"") ? 1 : 0;
        fills += has(line, "\"name\":\"ColorFill.mp3\"") ? 1 : 0;
    }
    EXPECT_EQ(cheers, 0);
    EXPECT_GT(fills, 5);

    const RunnerProcess::Played second = game.play(script, window, folder / "second");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(first.trace == second.trace) << "the same script gave two different traces";
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Windows, Level11Playthrough, ::testing::Values("640x1136", "1080x2340"),
                         [](const auto& tp) { return "Window" + std::string(tp.param); });

}  // namespace
