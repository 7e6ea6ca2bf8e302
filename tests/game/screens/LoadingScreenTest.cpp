/*
 * Checks how the loading screen decides whether to try a full-screen ad and how long it then stays
 * before fading to the level-select screen. The gate depends on the screen the player came from,
 * the network and the seconds since the last ad; an open gate means a 4 s stay, a closed one 3 s.
 * Tests set these conditions first and then call visit(), which builds the screen, records its
 * decision and measures the stay. CountAdd carries the number of attempts from one visit to the
 * next and so decides whose turn it is.
 */
#include <gtest/gtest.h>

#include "game/screens/LoadingScreen.hpp"
#include "tests/game/app/ShellTestSupport.hpp"

namespace {

using platform::Director;
using shelltest::Shell;

// Missing means that the activity has no such method at all, which the gate must treat like an
// answer of false.
enum class Network { Up, Down, Missing };

void setNetwork(Network network) {
    auto& activity = platform::JavaActivity::instance();
    if (network == Network::Missing) {
        activity.undefine(AppActivityClassName1, "NetworkisConnected", "()Z");
        return;
    }
    const bool up = network == Network::Up;
    // The answer is captured by value because the stub is called long after this function has
    // returned.
    activity.define(AppActivityClassName1, "NetworkisConnected", "()Z", [up](int) { return up; });
}

class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_shell.launch();  // AdCounter = launch time - 60
        platform::JavaActivity::instance().define(AppActivityClassName1, "displayAppLovinFullAd",
                                                  "()Z", [](int) { return true; });
        // The flag is a global and would close the gate if it were left true.
        IscomeFromMS = false;
    }

    // Builds a loading screen `secondsAfterLaunch` wall-clock seconds after the launch and
    // returns how long it stayed before its fade to the level-select screen began.
    double visit(std::int64_t secondsAfterLaunch) {
        // The argument counts from the launch, not from the previous visit: if 104 s have passed,
        // visit(200) advances the clock by 96.
        m_shell.h().advanceWallClock(secondsAfterLaunch -
                                     (platform::wallClockSeconds() - m_launchTime));
        while (Director::getInstance()->isInTransition()) m_shell.h().tick();
        // Emptied once the previous fade is over, so the trace, and the counts taken from it,
        // cover this visit alone.
        m_shell.h().trace().clear();
        Director::getInstance()->replaceScene(LoadingScreen::createScene());
        m_shell.h().tick();
        auto* screen = m_shell.layer<LoadingScreen>();
        if (screen == nullptr) {
            // ASSERT macros cannot be used in a function that returns a value, so the failure is
            // added by hand and 0 returned.
            ADD_FAILURE() << "the loading screen is not running";
            return 0;
        }
        m_adPath = screen->adPathTaken();
        const double built = m_shell.h().simulatedSeconds();
        // Gives up after 360 frames, 6 s at 60 a second, so a screen that never fades fails the
        // test instead of hanging it.
        for (int frame = 0; frame < 6 * 60 && !Director::getInstance()->isInTransition(); ++frame) {
            m_shell.h().tick();
        }
        return m_shell.h().simulatedSeconds() - built;
    }

    int linesStartingWith(const std::string& prefix) {
        int n = 0;
        for (const std::string& line : m_shell.h().trace().lines())
            if (line.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    // Counts how often the interstitial's availability was asked for, which happens even when
    // there is none to show; an ad really shown leaves a "show" line.
    int interstitialShows() { return linesStartingWith("adCall gameover available"); }
    int activityAds() { return linesStartingWith("javaCall displayAppLovinFullAd ()Z true true"); }

    Shell m_shell;
    const std::int64_t m_launchTime = testsupport::Harness::kWallClockStart;
    bool m_adPath = false;
};

struct GateCase {
    const char* name;
    bool fromMainScreen;
    Network network;
    std::int64_t secondsAfterLaunch;  // the last ad "closed" 60 s before the launch
    bool adPath;
};

class LoadingGate : public LoadingScreenTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(LoadingGate, DecidesTheAdAndTheStay) {
    const GateCase& c = GetParam();
    IscomeFromMS = c.fromMainScreen;
    setNetwork(c.network);
    const double stay = visit(c.secondsAfterLaunch);
    EXPECT_EQ(m_adPath, c.adPath);
    // The tolerance is a little over one frame, 1/60 s or about 0.017 s.
    EXPECT_NEAR(stay, c.adPath ? 4.0 : 3.0, 0.02);
    EXPECT_EQ(CountAdd, c.adPath ? 1 : 0);
    EXPECT_EQ(interstitialShows(), c.adPath ? 1 : 0);  // the first attempt is AdMob's
    EXPECT_EQ(activityAds(), 0);
    // Comparing the whole list also rules out a second fade.
    EXPECT_EQ(m_shell.h().trace().linesOf("transitionStarted"),
              (std::vector<std::string>{"transitionStarted fade 1 LevelScreen"}));
    EXPECT_TRUE(m_shell.h().dispatcher().isEnabled());
}

// The last row opens the gate, and the first three each spoil one of its conditions. The launch
// rows test the spacing: the last ad counts as 60 s before the launch, so 0 s after it gives 60,
// which is too few, and 1 s gives 61, which is enough.
INSTANTIATE_TEST_SUITE_P(
    Gate, LoadingGate,
    ::testing::Values(GateCase{"FromTheMainScreen", true, Network::Up, 100, false},
                      GateCase{"NetworkDown", false, Network::Down, 100, false},
                      GateCase{"NetworkMissing", false, Network::Missing, 100, false},
                      GateCase{"SameSecondAsLaunch", false, Network::Up, 0, false},
                      GateCase{"OneSecondAfterLaunch", false, Network::Up, 1, true},
                      GateCase{"LongAfter", false, Network::Up, 100, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(LoadingScreenTest, GateIsStrictAboutTheSpacing) {
    setNetwork(Network::Up);
    auto& store = platform::SettingsStore::instance();
    // Stored after the launch, so that it replaces the value the launch left there.
    store.setInt("AdCounter", static_cast<int>(m_launchTime));  // an ad closed at launch
    visit(60);
    EXPECT_FALSE(m_adPath);
    visit(61);
    EXPECT_TRUE(m_adPath);
}

TEST_F(LoadingScreenTest, AttemptsAlternateBetweenTheTwoFullScreenAds) {
    setNetwork(Network::Up);
    platform::AdMob::instance().setAvailable("gameover", true);
    visit(100);
    EXPECT_EQ(linesStartingWith("adCall gameover show"), 1);
    EXPECT_EQ(activityAds(), 0);
    // Visits 100 s apart are clear of the 60 s spacing, so each one is an attempt: odd attempts go
    // to AdMob, even ones to the activity.
    visit(200);
    EXPECT_EQ(linesStartingWith("adCall gameover show"), 0);
    EXPECT_EQ(activityAds(), 1);
    visit(300);
    EXPECT_EQ(linesStartingWith("adCall gameover show"), 1);
    EXPECT_EQ(activityAds(), 0);
    EXPECT_EQ(CountAdd, 3);
}

TEST_F(LoadingScreenTest, FailedActivityAdAlsoShowsTheInterstitialOnEvenAttempts) {
    setNetwork(Network::Up);
    platform::AdMob::instance().setAvailable("gameover", true);
    visit(100);  // attempt 1
    // Raised between visits so that attempt 2, an even one, finds it; that attempt shows both ads
    // and clears the flag.
    isFailToLoadApplovinIntertialAd = true;
    visit(200);  // attempt 2: the activity's ad and AdMob's
    EXPECT_EQ(activityAds(), 1);
    EXPECT_EQ(linesStartingWith("adCall gameover show"), 1);
    EXPECT_FALSE(isFailToLoadApplovinIntertialAd);
    isFailToLoadApplovinIntertialAd = true;
    visit(300);  // attempt 3 (odd) leaves the flag alone
    EXPECT_TRUE(isFailToLoadApplovinIntertialAd);
}

TEST_F(LoadingScreenTest, UnavailableInterstitialStillCountsAndStaysFourSeconds) {
    setNetwork(Network::Up);
    const double stay = visit(100);
    // CountAdd counts attempts, not ads shown, so the turn passes on even when nothing could be
    // shown.
    EXPECT_EQ(CountAdd, 1);
    EXPECT_EQ(linesStartingWith("adCall gameover show"), 0);
    EXPECT_NEAR(stay, 4.0, 0.02);
}

TEST_F(LoadingScreenTest, TouchesDoNothing) {
    // Built directly because visit() would run on until the fade had begun.
    Director::getInstance()->replaceScene(LoadingScreen::createScene());
    m_shell.h().tick();
    // The scene change has left its own lines by now; with those gone, an empty trace means that
    // the touches caused nothing.
    m_shell.h().trace().clear();
    m_shell.h().tap({320, 568});
    m_shell.h().drag({100, 100}, {500, 900});
    EXPECT_TRUE(m_shell.h().trace().lines().empty());
    EXPECT_EQ(m_shell.running(), "LoadingScreen");
}

}  // namespace
