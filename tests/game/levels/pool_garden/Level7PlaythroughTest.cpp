// Level 7 played by the built game, headless, from launch through the level-select screen, the
// pool, its three close-ups and the decoration to the stored completion and home, on the two
// windows it must be playable on. The same script twice gives the same trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/RunnerProcess.hpp"
#include "tests/support/RunnerTrace.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::linesWith;
using testsupport::RunnerProcess;

RunnerProcess::Played play(const std::string& window, const fs::path& folder) {
    const fs::path script = RunnerProcess::sourceDir() / "tests/game/levels/pool_garden/scripts" /
                            ("level7_" + window + ".script");
    return RunnerProcess::game(TIDYHOUSE_EXE).play(script, window, folder);
}

class Level7Playthrough : public ::testing::TestWithParam<const char*> {};

TEST_P(Level7Playthrough, FromLevelSelectToStoredCompletionAndHome) {
    const fs::path binary = RunnerProcess::game(TIDYHOUSE_EXE).binary();
    ASSERT_TRUE(fs::exists(binary)) << "build the tidyhouse target first: " << binary;
    const std::string window = GetParam();
    const fs::path folder = RunnerProcess::scratchFolder("level7_" + window);
    const RunnerProcess::Played first = play(window, folder / "first");
    ASSERT_EQ(first.exitCode, 0) << first.output;

    const std::vector<std::string> scenes =
        testsupport::sceneNames(testsupport::traceLines(first.trace));
    const std::vector<std::string> expected = {
        "SplashScreen",  "MainScreen", "LoadingScreen", "LevelScreen", "SwimmingPoolClean_View7",
        "LoadingScreen", "LevelScreen"};
    EXPECT_EQ(scenes, expected);  // the close-ups are layers of the pool's own scene

    // Stored true at the completion, and flushed at once.
    const std::string storedTrue = "\"key\":\"LevelComplate_7\",\"type\":\"bool\",\"value\":true";
    const std::size_t stored = first.trace.find(storedTrue);
    ASSERT_NE(stored, std::string::npos) << "LevelComplate_7 never stored true";
    const std::size_t next = first.trace.find('\n', stored) + 1;
    const std::string nextLine = first.trace.substr(next, first.trace.find('\n', next) - next);
    EXPECT_NE(nextLine.find("\"ev\":\"flush\""), std::string::npos) << nextLine;
    const std::size_t lastScene = first.trace.rfind("\"ev\":\"scene\"");
    EXPECT_NE(first.trace.find("Resetpopup.png", lastScene), std::string::npos);
    EXPECT_EQ(linesWith(first.trace, "\"name\":\"cheer.mp3\"").size(), 1u);
    // Stored once: the design chosen after the completion stores nothing more.
    EXPECT_EQ(linesWith(first.trace, storedTrue).size(), 1u);
    // Each close-up closes once.
    EXPECT_EQ(linesWith(first.trace, "\"name\":\"close_popup.mp3\"").size(), 3u);

    const RunnerProcess::Played second = play(window, folder / "second");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(first.trace == second.trace) << "the same script gave two different traces";
    RunnerProcess::keepScreenshots(folder / "first", "level7_" + window);
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Windows, Level7Playthrough, ::testing::Values("640x1136", "1080x2340"),
                         [](const auto& test) { return "Window" + std::string(test.param); });

}  // namespace
