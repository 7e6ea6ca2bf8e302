// Level 14 played by the built game, headless, from launch through the level-select screen,
// the main room and its three popups, the side room its mirror pushes, and the decoration to
// the stored completion and home, on the two windows it must be playable on. The same script
// twice gives the same trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/RunnerProcess.hpp"
#include "tests/support/RunnerTrace.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::linesWith;
using testsupport::numberField;
using testsupport::RunnerProcess;
using testsupport::stringField;

RunnerProcess::Played play(const std::string& window, const fs::path& folder) {
    const fs::path script = RunnerProcess::sourceDir() / "tests/game/levels/main_room/scripts" /
                            ("level14_" + window + ".script");
    return RunnerProcess::game(TIDYHOUSE_EXE).play(script, window, folder);
}

class Level14Playthrough : public ::testing::TestWithParam<const char*> {};

TEST_P(Level14Playthrough, FromLevelSelectThroughTheSideRoomToStoredCompletionAndHome) {
    const fs::path binary = RunnerProcess::game(TIDYHOUSE_EXE).binary();
    ASSERT_TRUE(fs::exists(binary)) << "build the tidyhouse target first: " << binary;
    const std::string window = GetParam();
    const fs::path folder = RunnerProcess::scratchFolder("level14_" + window);
    const RunnerProcess::Played first = play(window, folder / "first");
    ASSERT_EQ(first.exitCode, 0) << first.output;

    const std::vector<std::string> lines = testsupport::traceLines(first.trace);
    const std::vector<std::string> expected = {
        "SplashScreen",         "MainScreen",           "LoadingScreen",
        "LevelScreen",          "MainRoomClean_View14", "SubRoomClean_View14",
        "MainRoomClean_View14", "LoadingScreen",        "LevelScreen"};
    EXPECT_EQ(testsupport::sceneNames(lines), expected);

    // While the side room runs nothing is stored and nothing cheers; after its pop the clean
    // mirror's praise comes about 0.1 s later.
    double pushedAt = -1, poppedAt = -1, mirrorPraiseAt = -1;
    for (const std::string& line : lines) {
        const std::string ev = stringField(line, "ev");
        const std::string name = stringField(line, "name");
        if (ev == "scene" && name == "SubRoomClean_View14") pushedAt = numberField(line, "t");
        if (ev == "scene" && name == "MainRoomClean_View14" && pushedAt >= 0 && poppedAt < 0)
            poppedAt = numberField(line, "t");
        const bool inSideRoom = pushedAt >= 0 && poppedAt < 0;
        if (inSideRoom) {
            EXPECT_NE(ev, "setting") << line;
            EXPECT_NE(ev, "flush") << line;
            EXPECT_NE(name, "cheer.mp3") << line;
        }
        if (poppedAt >= 0 && mirrorPraiseAt < 0 && name == "PARTICLE1.mp3")
            mirrorPraiseAt = numberField(line, "t");
    }
    ASSERT_GE(poppedAt, 0) << "the side room never popped";
    EXPECT_NEAR(mirrorPraiseAt - poppedAt, 0.1, 0.05);

    // Stored true once, flushed at once, with the one cheer of the level.
    const std::string storedTrue = "\"key\":\"LevelComplate_14\",\"type\":\"bool\",\"value\":true";
    ASSERT_EQ(linesWith(first.trace, storedTrue).size(), 1u) << "LevelComplate_14 not stored once";
    const std::size_t stored = first.trace.find(storedTrue);
    const std::size_t next = first.trace.find('\n', stored) + 1;
    const std::string nextLine = first.trace.substr(next, first.trace.find('\n', next) - next);
    EXPECT_NE(nextLine.find("\"ev\":\"flush\""), std::string::npos) << nextLine;
    EXPECT_EQ(linesWith(first.trace, "\"name\":\"cheer.mp3\"").size(), 1u);
    // Three in-scene popups closed in the main room, one in the side room.
    EXPECT_EQ(linesWith(first.trace, "\"name\":\"close_popup.mp3\"").size(), 4u);

    const RunnerProcess::Played second = play(window, folder / "second");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(first.trace == second.trace) << "the same script gave two different traces";
    // With TIDYHOUSE_SHOTS set to a folder, the stage screenshots of the first run are kept.
    RunnerProcess::keepScreenshots(folder / "first", "level14_" + window);
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Windows, Level14Playthrough, ::testing::Values("640x1136", "1080x2340"),
                         [](const auto& test) { return "Window" + std::string(test.param); });

}  // namespace
