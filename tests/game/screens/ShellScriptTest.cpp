// The game shell played by the built game, headless: scripts of the runner, their traces
// checked for the scenes, sounds, Java calls, ad calls and stored settings with their times.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunnerProcess.hpp"
#include "tests/support/RunnerTrace.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::RunnerProcess;

// The folder of the shell's runner scripts.
fs::path scriptsDir() {
    return RunnerProcess::sourceDir() / "tests/game/screens/scripts";
}

struct Event {
    double t = 0;
    std::string line;
};

struct GameRun {
    int exitCode = -1;
    std::vector<Event> trace;
    std::string output;

    // Events whose line holds every one of the needles.
    std::vector<Event> with(std::initializer_list<const char*> needles) const {
        std::vector<Event> found;
        for (const Event& e : trace) {
            bool all = true;
            for (const char* needle : needles)
                all = all && e.line.find(needle) != std::string::npos;
            if (all) found.push_back(e);
        }
        return found;
    }
    double firstTime(std::initializer_list<const char*> needles) const {
        const auto found = with(needles);
        return found.empty() ? -1 : found.front().t;
    }
    // The layer classes of the scene events, in order.
    std::vector<std::string> scenes() const {
        std::vector<std::string> lines;
        for (const Event& e : trace) lines.push_back(e.line);
        return testsupport::sceneNames(lines);
    }
    // The trace cut into visits of the loading screen: each starts on the frame the screen is
    // built (it always asks the activity about the network then) and ends where the next
    // one starts.
    std::vector<GameRun> loadingVisits() const {
        std::vector<GameRun> visits;
        std::string builtFrame;
        for (const Event& e : trace) {
            const std::string frame = e.line.substr(0, e.line.find(",\"ev\""));
            if (e.line.find("\"method\":\"NetworkisConnected\"") != std::string::npos &&
                frame != builtFrame) {
                builtFrame = frame;
                visits.emplace_back();
            }
            if (!visits.empty()) visits.back().trace.push_back(e);
        }
        return visits;
    }
};

// Runs the game with a script (a file of scripts/ or the given text) on a window.
GameRun play(const std::string& name, const std::string& window, const std::string& text = "") {
    const fs::path folder = RunnerProcess::scratchFolder("shell_" + name);
    fs::path script = scriptsDir() / (name + ".script");
    // The given text goes beside the run's own folder, which play() empties first.
    const fs::path written = folder.string() + ".script";
    if (!text.empty()) {
        script = written;
        std::ofstream(script) << text;
    }
    const RunnerProcess::Played played =
        RunnerProcess::game(TIDYHOUSE_EXE).play(script, window, folder);
    GameRun run;
    run.exitCode = played.exitCode;
    for (const std::string& line : testsupport::traceLines(played.trace))
        run.trace.push_back(Event{testsupport::numberField(line, "t"), line});
    run.output = played.output;
    fs::remove_all(folder);
    fs::remove(written);
    return run;
}

constexpr double kFrame = 1.0 / 60;

TEST(ShellScripts, WalkToTheLevelSelectScreenWithItsTimes) {
    ASSERT_TRUE(fs::exists(RunnerProcess::game(TIDYHOUSE_EXE).binary()))
        << "build the tidyhouse target first";
    const GameRun run = play("walk", "640x1136");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.scenes(), (std::vector<std::string>{"SplashScreen", "MainScreen", "LoadingScreen",
                                                      "LevelScreen"}));
    EXPECT_NEAR(run.firstTime({"\"method\":\"allLoadAd\"", "\"result\":\"void\""}), 0.1,
                2 * kFrame);
    EXPECT_NEAR(run.firstTime({"\"target\":\"admob\"", "\"call\":\"init\""}), 3.1, 2 * kFrame);
    const double main = run.firstTime({"\"name\":\"MainScreen\""});
    EXPECT_NEAR(main, 4.1, 2 * kFrame);
    EXPECT_NEAR(run.firstTime({"\"ev\":\"music\"", "NewBGMusic_1.mp3"}), main + 1.0, 2 * kFrame);
    const double play = run.firstTime({"\"name\":\"PARTICLE1.mp3\""});
    EXPECT_NEAR(run.firstTime({"\"ev\":\"transition\"", "LoadingScreen"}), play + 1.06, 2 * kFrame);
    const double loading = run.firstTime({"\"ev\":\"transition\"", "LoadingScreen"});
    EXPECT_NEAR(run.firstTime({"\"ev\":\"transition\"", "LevelScreen"}), loading + 3.0, 2 * kFrame);
    // From the main screen the loading screen makes no ad attempt.
    EXPECT_TRUE(run.with({"displayAppLovinFullAd"}).empty());
    EXPECT_TRUE(run.with({"\"target\":\"interstitial\"", "\"call\":\"show\""}).empty());
    // Every screen switched the input on when it was built.
    EXPECT_GE(run.with({"\"ev\":\"dispatch\"", "true"}).size(), 3u);
}

// The walk holds on every window the layout has to fit (the Play button follows the game
// layer, which is placed at GameLayerPositionX, GameLayerPositionY). The runner takes portrait
// windows only; landscape layouts are checked in process (ScreenLayoutTest).
TEST(ShellScripts, WalkOnEveryWindow) {
    struct Case {
        const char* window;
        float playX, playY;
    };
    const Case cases[] = {{"640x1136", 467, 602},
                          {"1080x1920", 467, 602.89f},
                          {"1080x2340", 467, 727.33f},
                          {"1536x2048", 573, 602},
                          {"768x1024", 573, 602}};
    for (const Case& c : cases) {
        std::ostringstream script;
        script << "wait 8.7\ntap " << c.playX << " " << c.playY
               << "\nwait 2.5\nexpect scene LoadingScreen\nwait 4.5\nexpect scene LevelScreen\n";
        const GameRun run = play("window", c.window, script.str());
        EXPECT_EQ(run.exitCode, 0) << c.window << "\n" << run.output;
    }
}

TEST(ShellScripts, InterstitialGateAlternatesAndCoversAFailedActivityAd) {
    const GameRun run = play("ads", "640x1136");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto visits = run.loadingVisits();
    ASSERT_EQ(visits.size(), 5u);  // from the main screen, then four trips
    struct Expected {
        std::size_t admobShows;
        std::size_t activityAds;
        double stay;
    };
    const Expected expected[] = {{0, 0, 3}, {1, 0, 4}, {1, 1, 4}, {0, 0, 3}, {1, 0, 4}};
    for (std::size_t i = 0; i < visits.size(); ++i) {
        const GameRun& visit = visits[i];
        EXPECT_EQ(visit.with({"\"target\":\"interstitial\"", "\"call\":\"show\""}).size(),
                  expected[i].admobShows)
            << "visit " << i;
        EXPECT_EQ(visit.with({"displayAppLovinFullAd", "\"result\":\"true\""}).size(),
                  expected[i].activityAds)
            << "visit " << i;
        const double built = visit.trace.front().t;
        EXPECT_NEAR(visit.firstTime({"\"ev\":\"transition\"", "LevelScreen"}) - built,
                    expected[i].stay, 2 * kFrame)
            << "visit " << i;
    }
    // The ad is decided as the screen is built.
    const auto shows = visits[1].with({"\"target\":\"interstitial\"", "\"call\":\"show\""});
    ASSERT_FALSE(shows.empty());
    EXPECT_NEAR(shows.front().t, visits[1].trace.front().t, kFrame);
}

TEST(ShellScripts, NetworkAnswersDecideTheAd) {
    struct Case {
        const char* answer;
        bool attempt;
    };
    for (const Case& c : {Case{"true", true}, Case{"false", false}, Case{"missing", false}}) {
        std::string script = std::string("java NetworkisConnected ()Z ") + c.answer + "\n" +
                             "java displayAppLovinFullAd ()Z true\nad gameover available yes\n";
        script += RunnerProcess::readAll(scriptsDir() / "home_from_level.script").substr(0);
        const GameRun run = play(std::string("network_") + c.answer, "640x1136", script);
        ASSERT_EQ(run.exitCode, 0) << c.answer << "\n" << run.output;
        const auto visits = run.loadingVisits();
        ASSERT_EQ(visits.size(), 2u);
        const GameRun& fromLevel = visits[1];
        EXPECT_EQ(fromLevel.with({"\"target\":\"interstitial\"", "\"call\":\"show\""}).size(),
                  c.attempt ? 1u : 0u)
            << c.answer;
        EXPECT_TRUE(fromLevel.with({"displayAppLovinFullAd"}).empty()) << c.answer;
        EXPECT_NEAR(fromLevel.firstTime({"\"ev\":\"transition\"", "LevelScreen"}) -
                        fromLevel.trace.front().t,
                    c.attempt ? 4.0 : 3.0, 2 * kFrame)
            << c.answer;
    }
}

TEST(ShellScripts, ResetPopupAndHomeFromALevel) {
    const GameRun run = play("home_from_level", "640x1136");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.scenes(), (std::vector<std::string>{"SplashScreen", "MainScreen", "LoadingScreen",
                                                      "LevelScreen", "RoomClean_View1",
                                                      "LoadingScreen", "LevelScreen"}));
    // Home: the input goes off at the tap and comes back with the loading screen 0.4 s later.
    const auto home = run.with({"\"ev\":\"dispatch\"", "false"});
    ASSERT_EQ(home.size(), 1u);
    const auto loading = run.loadingVisits();
    ASSERT_EQ(loading.size(), 2u);
    EXPECT_NEAR(loading[1].trace.front().t - home[0].t, 0.4, 2 * kFrame);
    EXPECT_TRUE(run.with({"AlertDialougeBox"}).empty());  // the level ignored the back key
    const double reset = run.firstTime({"\"key\":\"LevelComplate_1\"", "\"value\":false"});
    EXPECT_NEAR(run.firstTime({"\"ev\":\"transition\"", "RoomClean_View1"}) - reset, 0.7,
                2 * kFrame);
}

TEST(ShellScripts, BannerSqueezeOnA1920PixelWindow) {
    const GameRun run = play("banner", "1080x1920");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.with({"set View Scale 0.921875 = 1"}).size(), 1u);
    EXPECT_EQ(run.with({"\"key\":\"AdScale\"", "0.921875"}).size(), 1u);  // the second arrival
}

TEST(ShellScripts, MusicAcrossBackgroundAndForeground) {
    const GameRun run = play("music", "640x1136");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> volumes;
    for (const Event& e : run.with({"\"ev\":\"volume\""})) {
        const std::size_t at = e.line.find("\"channel\":");
        volumes.push_back(e.line.substr(at, e.line.size() - 1 - at));
    }
    // Launch (on), the first trip (0, then back; the frame loop stands still meanwhile, so the
    // main screen starts its music after it), the button (off), the second trip (stays 0).
    const std::vector<std::string> expected{
        "\"channel\":\"music\",\"value\":0.03", "\"channel\":\"effects\",\"value\":1",
        "\"channel\":\"music\",\"value\":0",    "\"channel\":\"effects\",\"value\":0",
        "\"channel\":\"music\",\"value\":0.03", "\"channel\":\"effects\",\"value\":1",
        "\"channel\":\"music\",\"value\":0.03", "\"channel\":\"music\",\"value\":0",
        "\"channel\":\"effects\",\"value\":0",  "\"channel\":\"music\",\"value\":0",
        "\"channel\":\"effects\",\"value\":0"};
    EXPECT_EQ(volumes, expected);
}

TEST(ShellScripts, SecondsBetweenAdsAtLaunch) {
    struct Case {
        int stored;
        int expected;
    };
    for (const Case& c : {Case{0, 60}, Case{-5, 60}, Case{30, 30}}) {
        const std::string script = "set SECOND_AFTER_AD int " + std::to_string(c.stored) +
                                   "\nclock 1800000000\nwait 0.1\nexpect setting SECOND_AFTER_AD " +
                                   std::to_string(c.expected) + "\nexpect setting AdCounter " +
                                   std::to_string(1800000000 - c.expected) +
                                   "\nexpect setting AdScale 1\n";
        const GameRun run = play("spacing", "640x1136", script);
        EXPECT_EQ(run.exitCode, 0) << c.stored << "\n" << run.output;
    }
}

// The monkey through the runner: a seeded random script of touches, drags, back keys, trips to
// the background and the activity's and plug-ins' answers. The run ends normally and the
// trace never shows the input off for longer than home's 0.4 s (24 frames, and a frame or two).
TEST(ShellScripts, MonkeyScriptLeavesTheInputOnAndEndsWell) {
    std::mt19937 random(/*seed=*/4242);
    auto whole = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const int targets[][2] = {{467, 602}, {468, 440}, {366, 497},  {572, 497},
                              {518, 501}, {329, 710}, {447, 913},  {195, 461},
                              {419, 461}, {65, 1073}, {136, 1073}, {198, 1073}};
    const char* natives[] = {"ViewScale", "resetViewScale", "fulladCloseAnroid",
                             "failToLoadAppLovinIntertial", "applovinIdSet"};
    const char* callbacks[] = {"received", "failed", "present", "dismiss", "willdismiss"};
    std::ostringstream script;
    script << "java NetworkisConnected ()Z true\njava displayAppLovinFullAd ()Z true\n";
    auto point = [&] {
        if (whole(0, 1) == 0) {
            const auto& t = targets[whole(0, 11)];
            return std::to_string(t[0] + whole(-10, 10)) + " " +
                   std::to_string(t[1] + whole(-10, 10));
        }
        return std::to_string(whole(0, 640)) + " " + std::to_string(whole(0, 1136));
    };
    for (int i = 0; i < 20000; ++i) {
        const int kind = whole(0, 99);
        if (kind < 45) {
            script << "tap " << point() << "\n";
        } else if (kind < 60) {
            script << "drag " << point() << " " << point() << " " << whole(1, 8) << "\n";
        } else if (kind < 67) {
            script << "key back\n";
        } else if (kind < 88) {
            script << "frames " << whole(1, 45) << "\n";
        } else if (kind < 90) {
            script << "background\nforeground\n";
        } else if (kind < 94) {
            script << "native " << natives[whole(0, 4)] << "\n";
        } else if (kind < 97) {
            script << "ad " << (whole(0, 1) == 0 ? "home" : "gameover") << " available "
                   << (whole(0, 1) == 0 ? "yes" : "no") << "\n";
        } else {
            script << "ad " << (whole(0, 1) == 0 ? "home" : "gameover") << " "
                   << callbacks[whole(0, 4)] << "\n";
        }
        if (whole(0, 199) == 0) script << "clock +" << whole(1, 120) << "\n";
    }
    script << "wait 10\n";
    const GameRun run = play("monkey", "640x1136", script.str());
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
    long offSince = -1;
    long frame = 0;
    for (const Event& e : run.trace) {
        frame = std::atol(e.line.c_str() + e.line.find("\"f\":") + 4);
        if (e.line.find("\"ev\":\"dispatch\"") == std::string::npos) continue;
        const bool on = e.line.find("\"enabled\":true") != std::string::npos;
        if (!on && offSince < 0) offSince = frame;
        if (on && offSince >= 0) {
            EXPECT_LE(frame - offSince, 26) << "input off from frame " << offSince;
            offSince = -1;
        }
    }
    EXPECT_LT(offSince, 0) << "the input was left off from frame " << offSince;
    EXPECT_GT(run.with({"\"ev\":\"scene\"", "LevelScreen"}).size(), 5u);
}

}  // namespace
