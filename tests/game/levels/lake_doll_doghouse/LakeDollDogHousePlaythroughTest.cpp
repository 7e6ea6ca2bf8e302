// Levels 9, 10 and 12 played by the built game, headless, from launch through the level-select
// screen (scrolled down to their houses) to the stored completion, home through the loading
// screen, and the level-select screen again, where the finished house offers the reset popup;
// on the two windows they must be playable on. The same script twice gives the same trace.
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

int count(const std::vector<std::string>& lines, const std::string& needle) {
    int n = 0;
    for (const std::string& line : lines) n += has(line, needle) ? 1 : 0;
    return n;
}

struct LevelCase {
    int level;
    const char* scene;
    const char* window;
};
const LevelCase kCases[] = {
    {9, "LakeClean_View9", "640x1136"},       {9, "LakeClean_View9", "1080x2340"},
    {10, "DolliClean_View10", "640x1136"},    {10, "DolliClean_View10", "1080x2340"},
    {12, "DogHouseClean_View11", "640x1136"}, {12, "DogHouseClean_View11", "1080x2340"},
};

class LakeDollDogHousePlaythrough : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LakeDollDogHousePlaythrough, FromLevelSelectToStoredCompletionHomeAndTheResetOffer) {
    const RunnerProcess runner = RunnerProcess::game(TIDYHOUSE_EXE);
    ASSERT_TRUE(fs::exists(runner.binary())) << "build the tidyhouse target first";
    const LevelCase& c = GetParam();
    const std::string level = std::to_string(c.level);
    const fs::path script = RunnerProcess::sourceDir() /
                            "tests/game/levels/lake_doll_doghouse/scripts" /
                            ("level" + level + "_" + c.window + ".script");
    const fs::path folder = RunnerProcess::scratchFolder("level" + level + "_" + c.window);
    const RunnerProcess::Played first = runner.play(script, c.window, folder / "first");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::vector<std::string> lines = traceLines(first.trace);

    const std::vector<std::string> expected = {"SplashScreen", "MainScreen", "LoadingScreen",
                                               "LevelScreen",  c.scene,      "LoadingScreen",
                                               "LevelScreen"};
    EXPECT_EQ(testsupport::sceneNames(lines), expected);

    // Stored true once, flushed at once; one cheer; no other level's key is written true.
    const std::string key =
        "\"key\":\"LevelComplate_" + level + "\",\"type\":\"bool\",\"value\":true";
    std::size_t stored = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (has(lines[i], key)) {
            stored = i;
            break;
        }
    }
    ASSERT_LT(stored + 1, lines.size()) << "LevelComplate_" << level << " never stored true";
    EXPECT_TRUE(has(lines[stored + 1], "\"ev\":\"flush\"")) << lines[stored + 1];
    EXPECT_EQ(count(lines, key), 1);
    EXPECT_EQ(count(lines, "\"type\":\"bool\",\"value\":true}") - count(lines, "\"key\":\"is"), 1)
        << "only this level's completion is stored true";
    EXPECT_EQ(count(lines, "\"name\":\"cheer.mp3\""), 1);

    // Back on the level select, the finished house's tap opened the reset popup (its close
    // button clicks) instead of starting the level again.
    std::size_t lastScene = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (has(lines[i], "\"ev\":\"scene\"")) lastScene = i;
    }
    bool closedPopup = false;
    for (std::size_t i = lastScene; i < lines.size(); ++i) {
        closedPopup = closedPopup || has(lines[i], "\"name\":\"click_btn.mp3\"");
    }
    EXPECT_TRUE(closedPopup);

    const RunnerProcess::Played second = runner.play(script, c.window, folder / "second");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(first.trace == second.trace) << "the same script gave two different traces";
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Levels, LakeDollDogHousePlaythrough, ::testing::ValuesIn(kCases),
                         [](const auto& tp) {
                             return "Level" + std::to_string(tp.param.level) + "Window" +
                                    std::string(tp.param.window);
                         });

}  // namespace
