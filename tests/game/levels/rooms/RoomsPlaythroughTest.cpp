// Levels 1 and 2 played by the built game, headless, from launch through the level-select
// screen to the stored completion, home through the loading screen, and the level-select
// screen again, on the two windows they must be playable on (level 1 on a tablet too). The same
// script twice gives the same trace.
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

RunnerProcess::Played play(const std::string& script, const std::string& window,
                           const fs::path& folder) {
    const fs::path path = RunnerProcess::sourceDir() / "tests/game/levels/rooms/scripts" / script;
    return RunnerProcess::game(TIDYHOUSE_EXE).play(path, window, folder);
}

bool has(const std::string& line, const std::string& needle) {
    return line.find(needle) != std::string::npos;
}

struct RoomCase {
    int level;
    const char* scene;
    const char* window;
    int cheers;  // "cheer.mp3" plays at the completion (the living room has none)
};
const RoomCase kRoomCases[] = {
    {1, "RoomClean_View1", "640x1136", 1}, {1, "RoomClean_View1", "1080x2340", 1},
    {1, "RoomClean_View1", "768x1024", 1},  // a tablet: the wide-window layout
    {2, "RoomClean_View2", "640x1136", 0}, {2, "RoomClean_View2", "1080x2340", 0},
};

class RoomPlaythrough : public ::testing::TestWithParam<RoomCase> {};

TEST_P(RoomPlaythrough, FromLevelSelectToStoredCompletionHomeAndTheResetOffer) {
    const fs::path binary = RunnerProcess::game(TIDYHOUSE_EXE).binary();
    ASSERT_TRUE(fs::exists(binary)) << "build the tidyhouse target first: " << binary;
    const RoomCase& c = GetParam();
    const std::string level = std::to_string(c.level);
    const std::string script = "level" + level + "_" + c.window + ".script";
    const fs::path folder = RunnerProcess::scratchFolder("level" + level + "_" + c.window);
    const RunnerProcess::Played first = play(script, c.window, folder / "first");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::vector<std::string> lines = traceLines(first.trace);

    // The home button answers only on an open settings panel, so reaching the loading screen
    // from the level shows that the completion opened it; the last tap on the finished house
    // stays on the level-select screen (its reset popup).
    const std::vector<std::string> expected = {"SplashScreen", "MainScreen", "LoadingScreen",
                                               "LevelScreen",  c.scene,      "LoadingScreen",
                                               "LevelScreen"};
    EXPECT_EQ(testsupport::sceneNames(lines), expected);

    // Stored true, then flushed, at the completion.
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
    int cheers = 0;
    for (const std::string& line : lines) cheers += has(line, "\"name\":\"cheer.mp3\"") ? 1 : 0;
    EXPECT_EQ(cheers, c.cheers);
    if (c.level == 2) {
        EXPECT_TRUE(has(lines[stored + 2], "\"name\":\"PianoSwitch_1.mp3\"")) << lines[stored + 2];
    }

    // After home, the tap on the finished house opened the reset popup: its close button
    // clicked ("click_btn.mp3") and the level did not start again.
    std::size_t lastScene = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (has(lines[i], "\"ev\":\"scene\"")) lastScene = i;
    }
    bool closedPopup = false;
    for (std::size_t i = lastScene; i < lines.size(); ++i) {
        closedPopup = closedPopup || has(lines[i], "\"name\":\"click_btn.mp3\"");
    }
    EXPECT_TRUE(closedPopup);

    const RunnerProcess::Played second = play(script, c.window, folder / "second");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(first.trace == second.trace) << "the same script gave two different traces";
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Levels, RoomPlaythrough, ::testing::ValuesIn(kRoomCases),
                         [](const auto& tp) {
                             return "Level" + std::to_string(tp.param.level) + "Window" +
                                    std::string(tp.param.window);
                         });

}  // namespace
