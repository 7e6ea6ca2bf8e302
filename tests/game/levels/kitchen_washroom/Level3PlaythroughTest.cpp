// Level 3 played by the built game, headless, from launch through the level-select screen, the
// kitchen, its pipeline popup and the fridge popup scene to the stored completion and home,
// on the two windows it must be playable on. The same script twice gives the same trace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path sourceDir() {
    const char* dir = std::getenv("TIDYHOUSE_SOURCE_DIR");
    return dir != nullptr ? fs::path(dir) : fs::current_path();
}

// The game binary of this build (the runner's tests are told where it is).
fs::path gameBinary() {
    if (const char* given = std::getenv("TIDYHOUSE_BINARY")) return given;
    return TIDYHOUSE_EXE;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct GameRun {
    int exitCode = -1;
    std::string trace;
    std::string output;
};

GameRun play(const std::string& window, const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path script = sourceDir() / "tests/game/levels/kitchen_washroom/scripts" /
                            ("level3_" + window + ".script");
    const std::string command = "cd '" + folder.string() + "' && '" + gameBinary().string() +
                                "' --headless --window " + window + " --script '" +
                                script.string() +
                                "' --trace trace.jsonl --data data > out.txt 2>&1";
    GameRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.trace = readAll(folder / "trace.jsonl");
    run.output = readAll(folder / "out.txt");
    return run;
}

std::vector<std::string> linesWith(const std::string& text, const std::string& needle) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(needle) != std::string::npos) found.push_back(line);
    }
    return found;
}

class Level3Playthrough : public ::testing::TestWithParam<const char*> {};

TEST_P(Level3Playthrough, FromLevelSelectToStoredCompletionAndHome) {
    ASSERT_TRUE(fs::exists(gameBinary())) << "build the tidyhouse target first: " << gameBinary();
    const std::string window = GetParam();
    const fs::path folder =
        fs::temp_directory_path() / ("tidyhouse_level3_" + window + "_" + std::to_string(getpid()));
    const GameRun first = play(window, folder / "first");
    ASSERT_EQ(first.exitCode, 0) << first.output;

    // The scenes in the order the child meets them.
    std::vector<std::string> scenes;
    for (const std::string& line : linesWith(first.trace, "\"ev\":\"scene\"")) {
        const std::size_t at = line.find("\"name\":\"") + 8;
        scenes.push_back(line.substr(at, line.find('"', at) - at));
    }
    const std::vector<std::string> expected = {
        "SplashScreen",       "MainScreen",         "LoadingScreen",
        "LevelScreen",        "KitchenClean_View3", "FridgeCleanPopupV3",
        "KitchenClean_View3", "LoadingScreen",      "LevelScreen"};
    EXPECT_EQ(scenes, expected);  // the last tap on the finished house starts nothing

    // Stored true at the completion, and flushed at once.
    const std::string storedTrue = "\"key\":\"LevelComplate_3\",\"type\":\"bool\",\"value\":true";
    const std::size_t stored = first.trace.find(storedTrue);
    ASSERT_NE(stored, std::string::npos) << "LevelComplate_3 never stored true";
    const std::size_t next = first.trace.find('\n', stored) + 1;
    const std::string nextLine = first.trace.substr(next, first.trace.find('\n', next) - next);
    EXPECT_NE(nextLine.find("\"ev\":\"flush\""), std::string::npos) << nextLine;
    // After home, the finished house offers the reset popup.
    const std::size_t lastScene = first.trace.rfind("\"ev\":\"scene\"");
    EXPECT_NE(first.trace.find("Resetpopup.png", lastScene), std::string::npos);
    // The fridge's cheer and the level's.
    EXPECT_EQ(linesWith(first.trace, "\"name\":\"cheer.mp3\"").size(), 2u);
    EXPECT_FALSE(linesWith(first.trace, "\"name\":\"close_popup.mp3\"").empty());

    const GameRun second = play(window, folder / "second");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(first.trace == second.trace) << "the same script gave two different traces";
    // With TIDYHOUSE_SHOTS set to a folder, the stage screenshots of the first run are kept.
    if (const char* shots = std::getenv("TIDYHOUSE_SHOTS")) {
        const fs::path keep = fs::path(shots) / ("level3_" + window);
        fs::create_directories(keep);
        for (const auto& entry : fs::directory_iterator(folder / "first")) {
            if (entry.path().extension() == ".png")
                fs::copy_file(entry.path(), keep / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
        }
    }
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Windows, Level3Playthrough, ::testing::Values("640x1136", "1080x2340"),
                         [](const auto& test) { return "Window" + std::string(test.param); });

}  // namespace
