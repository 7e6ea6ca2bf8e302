// Levels 5 and 6 played by the built game, headless, from launch through the level-select
// screen to the stored completion and home through the settings panel the completion opened,
// on the two windows they must be playable on. The same script twice gives the same trace.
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

struct LevelRun {
    int level;
    const char* scene;
    const char* window;
    // Sounds that only the level's later stages play: each must be heard at least once.
    std::vector<std::string> stageSounds;
};

void PrintTo(const LevelRun& run, std::ostream* os) {
    *os << "level " << run.level << " " << run.window;
}

RunnerProcess::Played play(const LevelRun& run, const fs::path& folder) {
    const fs::path script = RunnerProcess::sourceDir() / "tests/game/levels/fishtank_hall/scripts" /
                            ("level" + std::to_string(run.level) + "_" + run.window + ".script");
    return RunnerProcess::game(TIDYHOUSE_EXE).play(script, run.window, folder);
}

class FishtankHallPlaythrough : public ::testing::TestWithParam<LevelRun> {};

TEST_P(FishtankHallPlaythrough, FromLevelSelectToStoredCompletionAndHome) {
    const fs::path binary = RunnerProcess::game(TIDYHOUSE_EXE).binary();
    ASSERT_TRUE(fs::exists(binary)) << "build the tidyhouse target first: " << binary;
    const LevelRun& run = GetParam();
    const std::string name = "level" + std::to_string(run.level) + "_" + run.window;
    const fs::path folder = RunnerProcess::scratchFolder(name);
    const RunnerProcess::Played first = play(run, folder / "first");
    ASSERT_EQ(first.exitCode, 0) << first.output;

    // Home answers only on an open settings panel: reaching the loading screen from the level
    // shows that the completion opened it.
    const std::vector<std::string> expected = {"SplashScreen", "MainScreen", "LoadingScreen",
                                               "LevelScreen",  run.scene,    "LoadingScreen",
                                               "LevelScreen"};
    EXPECT_EQ(testsupport::sceneNames(testsupport::traceLines(first.trace)), expected);
    const auto stored =
        linesWith(first.trace, "\"key\":\"LevelComplate_" + std::to_string(run.level) + "\"");
    ASSERT_FALSE(stored.empty());
    EXPECT_NE(stored.back().find("\"value\":true"), std::string::npos) << stored.back();
    EXPECT_EQ(linesWith(first.trace, "\"name\":\"cheer.mp3\"").size(), 1u);
    for (const std::string& sound : run.stageSounds) {
        EXPECT_FALSE(linesWith(first.trace, "\"name\":\"" + sound + "\"").empty()) << sound;
    }

    const RunnerProcess::Played second = play(run, folder / "second");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(first.trace == second.trace) << "the same script gave two different traces";
    // With TIDYHOUSE_SHOTS set to a folder, the stage screenshots of the first run are kept.
    RunnerProcess::keepScreenshots(folder / "first", name);
    fs::remove_all(folder);
}

const std::vector<std::string> kFishTankSounds = {
    "spray.mp3",       "GlueSound.mp3",   "WaterClean.mp3",     "ElectricalWelding.mp3",
    "close_popup.mp3", "HandleSound.mp3", "put in dust bin.mp3"};

const std::vector<std::string> kHallSounds = {"Washing mashine door close.mp3",
                                              "Washing mashine door open.mp3",
                                              "SofaSteplar.mp3",
                                              "hair_dryer.mp3",
                                              "GlueSound.mp3",
                                              "spray.mp3",
                                              "close_popup.mp3"};

const LevelRun kRuns[] = {
    {5, "FishGlassClean_View5", "640x1136", kFishTankSounds},
    {5, "FishGlassClean_View5", "1080x2340", kFishTankSounds},
    {6, "HallClean_View6", "640x1136", kHallSounds},
    {6, "HallClean_View6", "1080x2340", kHallSounds},
};

INSTANTIATE_TEST_SUITE_P(Levels, FishtankHallPlaythrough, ::testing::ValuesIn(kRuns),
                         [](const auto& test) {
                             return "Level" + std::to_string(test.param.level) + "Window" +
                                    std::string(test.param.window);
                         });

}  // namespace
