// The walk from launch to the level-select screen, with the times of what happens on the way.
#include <gtest/gtest.h>

#include "tests/game/app/ShellTestSupport.hpp"

namespace {

using shelltest::Shell;

constexpr double kFrame = 1.0 / 60;

void defineActivity() {
    auto& activity = platform::JavaActivity::instance();
    for (const char* method : {"allLoadAd", "callShare"}) {
        activity.define(AppActivityClassName1, method, "()V", [](int) { return false; });
    }
    activity.define(AppActivityClassName1, "NetworkisConnected", "()Z", [](int) { return true; });
}

TEST(ShellWalk, SplashMainLoadingLevelSelectWithTheirTimes) {
    Shell shell;
    defineActivity();
    shell.launch();
    EXPECT_EQ(shell.running(), "SplashScreen");
    shell.runFor(4.2f);
    // The activity loads its ads at 0.1 s, the plug-ins start at 3.1 s, the main screen comes
    // at 4.1 s.
    EXPECT_NEAR(shell.timeOf("javaCall allLoadAd ()V true void"), 0.1 + kFrame, 2 * kFrame);
    EXPECT_NEAR(shell.timeOf("adCall admob init"), 3.1 + kFrame, 2 * kFrame);
    EXPECT_NEAR(shell.timeOf("sceneChanged MainScreen 1"), 4.1 + kFrame, 2 * kFrame);
    const double main = shell.timeOf("sceneChanged MainScreen 1");

    shell.runFor(4.5f);
    EXPECT_NEAR(shell.timeOf("music play NewBGMusic_1.mp3 true"), main + 1.0, 2 * kFrame);
    EXPECT_NEAR(shell.timeOf("effect play Tool Entry & Exit 1.mp3"), main + 0.7, 2 * kFrame);
    EXPECT_EQ(shell.countOf("effect play Tool Entry & Exit 1.mp3"), 11);  // ten pieces, buttons

    const double tap = shell.h().simulatedSeconds();
    shell.h().tap({467, 602});  // Play
    shell.runFor(2.5f);
    EXPECT_NEAR(shell.timeOf("effect play PARTICLE1.mp3"), tap, kFrame);
    EXPECT_NEAR(shell.timeOf("transitionStarted fade 1 LoadingScreen"), tap + 1.06, 2 * kFrame);
    const double loading = shell.timeOf("sceneChanged LoadingScreen");
    EXPECT_GT(loading, tap + 1.06);

    shell.runFor(5.0f);
    // From the main screen: no ad, 3 s, then a 1 s fade.
    const double fade = shell.timeOf("transitionStarted fade 1 LevelScreen");
    EXPECT_NEAR(fade - shell.timeOf("transitionStarted fade 1 LoadingScreen"), 3.0, 3 * kFrame);
    EXPECT_EQ(shell.countOf("adCall gameover"), 1);  // only its cache at load
    EXPECT_EQ(shell.running(), "LevelScreen");
    EXPECT_FALSE(IscomeFromMS);
    EXPECT_TRUE(shell.h().dispatcher().isEnabled());
}

TEST(ShellWalk, TheSameRunTwiceGivesTheSameTrace) {
    std::vector<std::string> traces[2];
    for (auto& trace : traces) {
        Shell shell;
        defineActivity();
        shell.launch();
        shell.runFor(9.0f);
        shell.h().tap({467, 602});
        shell.runFor(6.0f);
        shell.h().tap({518, 501});  // house 1
        shell.runFor(2.0f);
        // Log lines are left out: the platform reports a missing file once per process.
        for (const std::string& line : shell.h().trace().lines())
            if (line.rfind("log ", 0) != 0) trace.push_back(line);
    }
    EXPECT_EQ(traces[0], traces[1]);
}

}  // namespace
