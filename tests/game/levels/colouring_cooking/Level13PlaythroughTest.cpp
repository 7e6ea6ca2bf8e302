// Level 13, the three cooking scenes, played by the built game, headless, from launch through
// the level-select screen: star cakes, tea and cupcake in a row, home from the settings panel
// the completion opened; on the two windows it must be playable on. The same script twice
// gives the same trace.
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

class Level13Playthrough : public ::testing::TestWithParam<const char*> {};

TEST_P(Level13Playthrough, ThreeScenesInARowOnlyTheCupcakeStoresAndEachCheers) {
    const RunnerProcess game = RunnerProcess::game(TIDYHOUSE_EXE);
    ASSERT_TRUE(fs::exists(game.binary())) << "build the tidyhouse target first: " << game.binary();
    const std::string window = GetParam();
    const fs::path script = RunnerProcess::sourceDir() /
                            "tests/game/levels/colouring_cooking/scripts" /
                            ("level13_" + window + ".script");
    const fs::path folder = RunnerProcess::scratchFolder("level13_" + window);
    const RunnerProcess::Played first = game.play(script, window, folder / "first");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::vector<std::string> lines = traceLines(first.trace);

    const std::vector<std::string> expected = {
        "SplashScreen",         "MainScreen",         "LoadingScreen",
        "LevelScreen",          "CookingStar_View13", "TeaMaking_View13",
        "CupCakeMaking_View13", "LoadingScreen",      "LevelScreen"};
    EXPECT_EQ(testsupport::sceneNames(lines), expected);

    // Nothing but the first-run default and the cupcake's completion writes the key; the
    // completion is flushed at once. The star cakes, the tea and the completion each cheer.
    const std::string key = "\"key\":\"LevelComplate_13\"";
    std::vector<std::string> writes;
    std::string cupcakeScene;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (has(lines[i], "\"ev\":\"scene\""))
            cupcakeScene = testsupport::stringField(lines[i], "name");
        if (!has(lines[i], key)) continue;
        writes.push_back(has(lines[i], "\"value\":true") ? "true in " + cupcakeScene : "false");
        if (has(lines[i], "\"value\":true")) {
            ASSERT_LT(i + 1, lines.size());
            EXPECT_TRUE(has(lines[i + 1], "\"ev\":\"flush\"")) << lines[i + 1];
        }
    }
    EXPECT_EQ(writes, (std::vector<std::string>{"false", "true in CupCakeMaking_View13"}));
    int cheers = 0;
    for (const std::string& line : lines) cheers += has(line, "\"name\":\"cheer.mp3\"") ? 1 : 0;
    EXPECT_EQ(cheers, 3);

    const RunnerProcess::Played second = game.play(script, window, folder / "second");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(first.trace == second.trace) << "the same script gave two different traces";
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Windows, Level13Playthrough, ::testing::Values("640x1136", "1080x2340"),
                         [](const auto& tp) { return "Window" + std::string(tp.param); });

}  // namespace
