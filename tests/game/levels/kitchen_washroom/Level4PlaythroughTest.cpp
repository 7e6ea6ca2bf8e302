// Level 4 played by the built game, headless, from launch through the level-select screen, the
// washroom's pan stops, its wall popup and its three close-up scenes (in another order on each
// window) to the stored completion and home, on the two windows it must be playable on. The
// same script twice gives the same trace.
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
                            ("level4_" + window + ".script");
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

struct Run {
    const char* window;
    std::vector<std::string> closeUps;  // in the order the script visits them
};

void PrintTo(const Run& run, std::ostream* os) {
    *os << run.window;
}

class Level4Playthrough : public ::testing::TestWithParam<Run> {};

TEST_P(Level4Playthrough, FromLevelSelectToStoredCompletionAndHome) {
    ASSERT_TRUE(fs::exists(gameBinary())) << "build the tidyhouse target first: " << gameBinary();
    const std::string window = GetParam().window;
    const fs::path folder =
        fs::temp_directory_path() / ("tidyhouse_level4_" + window + "_" + std::to_string(getpid()));
    const GameRun first = play(window, folder / "first");
    ASSERT_EQ(first.exitCode, 0) << first.output;

    // The scenes in the order the child meets them.
    std::vector<std::string> scenes;
    for (const std::string& line : linesWith(first.trace, "\"ev\":\"scene\"")) {
        const std::size_t at = line.find("\"name\":\"") + 8;
        scenes.push_back(line.substr(at, line.find('"', at) - at));
    }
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

const Run kRuns[] = {
    {"640x1136", {"GendiCleanPopupV4", "ToiletCleanPopupV4", "TubCleanPopupV4"}},
    {"1080x2340", {"TubCleanPopupV4", "GendiCleanPopupV4", "ToiletCleanPopupV4"}},
};

INSTANTIATE_TEST_SUITE_P(Windows, Level4Playthrough, ::testing::ValuesIn(kRuns),
                         [](const auto& test) {
                             return "Window" + std::string(test.param.window);
                         });

}  // namespace
