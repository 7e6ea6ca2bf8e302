// Scripts played in the window: the level playthroughs from their first task to the stored
// completion, the same trace as headless, expects and a person's mouse between the script's
// frames. Needs a display: under CI it runs in xvfb-run; without one it is skipped. Sound uses
// SDL's dummy driver (no sound card).
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hosts/play/DesktopHost.hpp"
#include "hosts/play/ScriptReader.hpp"
#include "platform/director/Director.hpp"
#include "platform/input/EventDispatcher.hpp"
#include "platform/input/EventListener.hpp"
#include "platform/input/Touch.hpp"
#include "platform/scene/Node.hpp"
#include "platform/scene/Scene.hpp"
#include "tests/support/RunnerProcess.hpp"

namespace {

namespace fs = std::filesystem;

// Starts a program with extra environment variables for it alone.
constexpr const char* kEnvProgram = "/usr/bin/env";

using testsupport::RunnerProcess;

// The trace without the lines only the window writes: its sound backend's notes.
std::string withoutWindowLines(const std::string& trace) {
    std::istringstream in(trace);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"ev\":\"log\",\"text\":\"Audio: ") != std::string::npos) continue;
        kept += line + "\n";
    }
    return kept;
}

struct GameRun {
    int exitCode = -1;
    std::string trace;
    std::string settings;  // --dump-settings: KEY TYPE VALUE lines
    std::string errors;
};

// Plays a script with the built game in a fresh folder (screenshots land there), with a fresh
// data folder; mode is "--headless" or "--fast" (the window).
GameRun play(const fs::path& script, const std::string& mode, const fs::path& folder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    GameRun run;
    run.exitCode = RunnerProcess::game(TIDYHOUSE_EXE)
                       .run({mode, "--script", script.string(), "--trace", "trace.jsonl", "--data",
                             "data", "--dump-settings"},
                            folder / "settings.txt", folder / "errors.txt", folder);
    run.trace = RunnerProcess::readAll(folder / "trace.jsonl");
    run.settings = RunnerProcess::readAll(folder / "settings.txt");
    run.errors = RunnerProcess::readAll(folder / "errors.txt");
    return run;
}

class DesktopScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string pattern = (fs::temp_directory_path() / "desktop-script-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        if (!m_dir.empty()) fs::remove_all(m_dir, ignored);
    }
    fs::path writeScript(const std::string& name, const std::string& text) const {
        std::ofstream(m_dir / name, std::ios::binary) << text;
        return m_dir / name;
    }

    fs::path m_dir;
};

struct LevelScript {
    int level;
    const char* script;  // under tests/game/levels/
};

constexpr LevelScript kLevels[] = {
    {1, "rooms/scripts/level1_640x1136.script"},
    {2, "rooms/scripts/level2_640x1136.script"},
    {3, "kitchen_washroom/scripts/level3_640x1136.script"},
    {4, "kitchen_washroom/scripts/level4_640x1136.script"},
    {5, "fishtank_hall/scripts/level5_640x1136.script"},
    {6, "fishtank_hall/scripts/level6_640x1136.script"},
    {7, "pool_garden/scripts/level7_640x1136.script"},
    {8, "pool_garden/scripts/level8_640x1136.script"},
    {9, "lake_doll_doghouse/scripts/level9_640x1136.script"},
    {10, "lake_doll_doghouse/scripts/level10_640x1136.script"},
    {11, "colouring_cooking/scripts/level11_640x1136.script"},
    {12, "lake_doll_doghouse/scripts/level12_640x1136.script"},
    {13, "colouring_cooking/scripts/level13_640x1136.script"},
    {14, "main_room/scripts/level14_640x1136.script"},
};

fs::path levelScript(const LevelScript& level) {
    return RunnerProcess::sourceDir() / "tests/game/levels" / level.script;
}

// The playthroughs in the window and the first one headless, played once for the suite,
// side by side: each is its own process with its own folders.
class DesktopPlaythroughTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) return;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string pattern = (fs::temp_directory_path() / "desktop-levels-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        s_dir = pattern;
        s_window.assign(std::size(kLevels), GameRun{});
        std::vector<std::thread> players;
        for (std::size_t i = 0; i < std::size(kLevels); ++i) {
            players.emplace_back([i] {
                s_window[i] = play(levelScript(kLevels[i]), "--fast",
                                   s_dir / ("window" + std::to_string(kLevels[i].level)));
            });
        }
        players.emplace_back(
            [] { s_headless = play(levelScript(kLevels[0]), "--headless", s_dir / "headless"); });
        for (std::thread& player : players) player.join();
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        if (!s_dir.empty()) fs::remove_all(s_dir, ignored);
        s_dir.clear();
    }
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
        ASSERT_FALSE(s_dir.empty()) << "no temporary folder";
    }

    static inline fs::path s_dir;
    static inline std::vector<GameRun> s_window;  // in the order of kLevels
    static inline GameRun s_headless;             // the first level
};

TEST_F(DesktopPlaythroughTest, TheLevelsPlayToTheirStoredCompletionInTheWindow) {
    for (std::size_t i = 0; i < std::size(kLevels); ++i) {
        const int level = kLevels[i].level;
        SCOPED_TRACE("level " + std::to_string(level));
        const GameRun& run = s_window[i];
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        const std::string done = "LevelComplate_" + std::to_string(level) + " bool true\n";
        EXPECT_NE(run.settings.find(done), std::string::npos) << run.settings;
        // Only the level played is complete.
        for (const LevelScript& other : kLevels) {
            if (other.level == level) continue;
            const std::string untouched =
                "LevelComplate_" + std::to_string(other.level) + " bool true\n";
            EXPECT_EQ(run.settings.find(untouched), std::string::npos) << run.settings;
        }
    }
}

TEST_F(DesktopPlaythroughTest, TheWindowWritesTheHeadlessTrace) {
    const GameRun& window = s_window[0];
    ASSERT_EQ(s_headless.exitCode, 0) << s_headless.errors;
    ASSERT_EQ(window.exitCode, 0) << window.errors;
    ASSERT_NE(s_headless.trace.find("\"ev\":\"scene\""), std::string::npos);
    EXPECT_EQ(withoutWindowLines(window.trace), s_headless.trace);
    EXPECT_EQ(window.settings, s_headless.settings);
}

struct EndingCase {
    const char* name;
    const char* script;
    int exitCode;
    const char* message;  // a line of standard error starts with it; FILE is the script's path
};

void PrintTo(const EndingCase& ending, std::ostream* out) {
    *out << ending.name;
}

class DesktopScriptEndingTest : public DesktopScriptTest,
                                public ::testing::WithParamInterface<EndingCase> {};

TEST_P(DesktopScriptEndingTest, EndsAsHeadlessDoes) {
    const EndingCase& ending = GetParam();
    const fs::path script = writeScript("ending.txt", ending.script);
    for (const char* mode : {"--headless", "--fast"}) {
        SCOPED_TRACE(mode);
        const GameRun run = play(script, mode, m_dir / "run");
        EXPECT_EQ(run.exitCode, ending.exitCode) << run.errors;
        std::string message = ending.message;
        if (const auto at = message.find("FILE"); at != std::string::npos)
            message.replace(at, 4, script.string());
        const bool atLineStart = run.errors.rfind(message, 0) == 0 ||
                                 run.errors.find("\n" + message) != std::string::npos;
        EXPECT_TRUE(atLineStart) << "wanted a line starting: " << message << "\ngot:\n"
                                 << run.errors;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, DesktopScriptEndingTest,
    ::testing::Values(EndingCase{"ExpectFails", "wait 0.5\nexpect scene NoSuchLayer\nwait 1\n", 1,
                                 "FILE:2: expect scene NoSuchLayer: the running scene is"},
                      EndingCase{"ExpectedSettingDiffers",
                                 "set Fixture bool true\nwait 0.1\nexpect setting Fixture false\n",
                                 1, "FILE:3: expect setting Fixture false: stored bool true\n"},
                      EndingCase{"BadLine", "wait 1\ntap 10\n", 2,
                                 "FILE:2: too few words; usage: tap X Y\n"}),
    [](const ::testing::TestParamInfo<EndingCase>& ending) {
        return std::string(ending.param.name);
    });

void pushMouse(std::uint32_t windowId, Uint32 type) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_Event event{};
    event.type = type;
    event.button.windowID = windowId;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = w / 2;
    event.button.y = h / 2;
    SDL_PushEvent(&event);
}

// In the test's own process: a node above everything notes every touch that begins.
TEST_F(DesktopScriptTest, APersonsMouseGetsInBetweenTheScriptsFramesOnAFingerOfItsOwn) {
    const fs::path script = writeScript("mouse.txt",
                                        "frames 20\n"
                                        "down 100 300\n"  // held while the person clicks
                                        "frames 20\n"
                                        "up 100 300\n"
                                        "frames 9\n");
    hosts::RunOptions options;
    options.scriptPath = script.string();
    options.dataDir = (m_dir / "data").string();
    options.fast = true;

    struct Began {
        int id;
        std::uint64_t frame;
    };
    std::vector<Began> began;
    std::uint64_t frames = 0;
    platform::RefPtr<platform::Node> catcher;
    hosts::DesktopDriver driver;
    driver.afterFrame = [&](std::uint64_t frame, std::uint32_t windowId) {
        frames = frame;
        platform::Director* director = platform::Director::getInstance();
        if (frame == 5) {
            catcher.reset(platform::Node::create());
            director->getRunningScene()->addChild(catcher.get(), 100000);
            auto* listener = platform::EventListenerTouchOneByOne::create();
            listener->onTouchBegan = [&](platform::Touch* touch, platform::Event*) {
                began.push_back({touch->getId(), frames});
                return false;
            };
            director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                   catcher.get());
        }
        if (frame == 30) pushMouse(windowId, SDL_MOUSEBUTTONDOWN);
        if (frame == 32) pushMouse(windowId, SDL_MOUSEBUTTONUP);
        return true;
    };
    EXPECT_EQ(hosts::runDesktop(options, driver), 0);
    catcher.reset();
    // The run ends with the script: 20 + 20 + 9 frames, no more.
    EXPECT_EQ(frames, 49u);
    ASSERT_EQ(began.size(), 2u);
    EXPECT_EQ(began[0].id, 0);  // the script's finger
    EXPECT_EQ(began[0].frame, 20u);
    EXPECT_EQ(began[1].id, hosts::ScriptReader::kMaxTouchId + 1);  // the person's
    // While the script's finger is held down (frames 20 to 40).
    EXPECT_GE(began[1].frame, 30u);
    EXPECT_LT(began[1].frame, 40u);
}

}  // namespace

TEST_F(DesktopScriptTest, ClosingTheWindowEndsTheRunAndNamesTheLineItStoppedAt) {
    const fs::path script =
        writeScript("long.txt", "frames 5\nwait 60\nexpect scene NoSuchLayer\n");
    hosts::RunOptions options;
    options.scriptPath = script.string();
    options.dataDir = (m_dir / "data").string();
    options.fast = true;
    std::uint64_t last = 0;
    hosts::DesktopDriver driver;
    driver.afterFrame = [&](std::uint64_t frame, std::uint32_t windowId) {
        last = frame;
        if (frame == 10) {
            SDL_Event close{};
            close.type = SDL_WINDOWEVENT;
            close.window.windowID = windowId;
            close.window.event = SDL_WINDOWEVENT_CLOSE;
            SDL_PushEvent(&close);
        }
        return true;
    };
    testing::internal::CaptureStderr();
    const int status = hosts::runDesktop(options, driver);
    const std::string said = testing::internal::GetCapturedStderr();
    // A person ending the run is no failure; the expect after it is never checked.
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(last, 11u);  // the close is read after the next frame
    EXPECT_NE(said.find(script.string() + ":2: the run was ended here"), std::string::npos) << said;
}

// SDL's offscreen driver makes a window without a display, so this one runs everywhere. It
// frees what the window holds at SDL's quit: the window and renderer must be destroyed first.
TEST(DesktopOffscreenTest, AScriptedWindowEndsCleanlyAndWritesTheHeadlessTrace) {
    const fs::path dir = RunnerProcess::scratchFolder("desktop_offscreen");
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::create_directories(dir);
    const fs::path script = dir / "menu.txt";
    std::ofstream(script) << "wait 10\n"
                             "expect scene MainScreen\n"
                             "tap 467 602\n"
                             "wait 3.5\n"
                             "expect scene LoadingScreen\n";
    const auto played = [&](const std::vector<std::string>& mode, const std::string& name) {
        fs::create_directories(dir / name);
        // In a sanitizer build the leak check is off for these runs: the graphics driver the
        // offscreen video driver loads keeps allocations until exit and is unloaded by then,
        // so a suppression cannot name it. Memory errors are still caught.
        std::vector<std::string> args = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                         "LSAN_OPTIONS=detect_leaks=0",
                                         RunnerProcess::game(TIDYHOUSE_EXE).binary().string()};
        args.insert(args.end(), mode.begin(), mode.end());
        args.insert(args.end(),
                    {"--script", script.string(), "--trace", "trace.jsonl", "--data", "data"});
        GameRun run;
        run.exitCode =
            RunnerProcess(kEnvProgram)
                .run(args, dir / name / "out.txt", dir / name / "errors.txt", dir / name);
        run.trace = RunnerProcess::readAll(dir / name / "trace.jsonl");
        run.errors = RunnerProcess::readAll(dir / name / "errors.txt");
        return run;
    };
    const GameRun window = played({"--fast"}, "window");
    if (window.exitCode == 2 && window.errors.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << "SDL's offscreen driver cannot open a window here: " << window.errors;
    const GameRun headless = played({"--headless"}, "headless");
    EXPECT_EQ(window.exitCode, 0) << window.errors;  // not a crash at the end
    ASSERT_EQ(headless.exitCode, 0) << headless.errors;
    EXPECT_EQ(withoutWindowLines(window.trace), headless.trace);
    fs::remove_all(dir, ignored);
}
