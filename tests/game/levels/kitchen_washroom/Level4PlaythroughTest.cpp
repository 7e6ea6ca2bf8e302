// Level 4 played by the built game, headless, from launch through the level-select screen, the
// washroom's pan stops, its wall popup and its three close-up scenes (in another order on each
// window) to the stored completion and home, on the two windows it must be playable on. The
// same script twice gives the same trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/RunnerProcess.hpp"
#include "tests/support/RunnerTrace.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::linesWith;
using testsupport::RunnerProcess;

RunnerProcess::Played play(const std::string& window, const fs::path& folder) {
    const fs::path script = RunnerProcess::sourceDir() /
                            "tests/game/levels/kitchen_washroom/scripts" /
                            ("level4_" + window + ".script");
    return RunnerProcess::game(TIDYHOUSE_EXE).play(script, window, folder);
}

struct Run {
    const char* window;
    std::vector<std::string> closeUps;  // in the order the script visits them
};

void PrintTo(const Run& run, std::ostream* os) {
    *os << run.window;
}

class Level4Playthrough : public ::testing::TestWithParam<Run> {};

TEST_P(Level4Playthrough, FromLevelSelectToStoredCompletionAndHome) {
    const fs::path binary = RunnerProcess::game(TIDYHOUSE_EXE).binary();
    ASSERT_TRUE(fs::exists(binary)) << "build the tidyhouse target first: " << binary;
    const std::string window = GetParam().window;
    const fs::path folder = RunnerProcess::scratchFolder("level4_" + window);
    const RunnerProcess::Played first = play(window, folder / "first");
    ASSERT_EQ(first.exitCode, 0) << first.output;

    // The scenes in the order the child meets them.
    const std::vector<std::string> scenes =
        testsupport::sceneNames(testsupport::traceLines(first.trace));
    std::vector<std::string> expected = {"SplashScreen", "MainScreen", "LoadingScreen",
                                         "LevelScreen", "WashRoomClean_View4"};
    for (const std::string& closeUp : GetParam().closeUps) {
        expected.push_back(closeUp);
        expected.push_back("WashRoomClean_View4");
    }
    expected.push_back("LoadingScreen");
    expected.push_back("LevelScreen");
    EXPECT_EQ(scenes, expected);

    const auto stored = linesWith(first.trace, "\"key\":\"LevelComplate_4\"");
    ASSERT_FALSE(stored.empty());
    EXPECT_NE(stored.back().find("\"value\":true"), std::string::npos) << stored.back();
    // Only the level cheers; the close-ups end with praise and pop themselves.
    EXPECT_EQ(linesWith(first.trace, "\"name\":\"cheer.mp3\"").size(), 1u);
    EXPECT_FALSE(linesWith(first.trace, "\"name\":\"close_popup.mp3\"").empty());
    EXPECT_FALSE(linesWith(first.trace, "\"name\":\"Pour water.mp3\"").empty());
    EXPECT_FALSE(linesWith(first.trace, "\"name\":\"germ.mp3\"").empty());

    const RunnerProcess::Played second = play(window, folder / "second");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(first.trace == second.trace) << "the same script gave two different traces";
    // With TIDYHOUSE_SHOTS set to a folder, the stage screenshots of the first run are kept.
    RunnerProcess::keepScreenshots(folder / "first", "level4_" + window);
    fs::remove_all(folder);
}

const Run kRuns[] = {
    {"640x1136", {"GendiCleanPopupV4", "ToiletCleanPopupV4", "TubCleanPopupV4"}},
    {"1080x2340", {"TubCleanPopupV4", "GendiCleanPopupV4", "ToiletCleanPopupV4"}},
};

INSTANTIATE_TEST_SUITE_P(Windows, Level4Playthrough, ::testing::ValuesIn(kRuns),
                         [](const auto& test) {
                             return "Window" + std::string(test.param.window);
                         });

}  // namespace
