/*
 * Exercises the ad layer against a simulated AdMob plug-in, from start-up and caching to the
 * banner, the interstitial and the activity's own ads. Tests set availability or deliver callbacks
 * by unit name, run a frame so that the queued reaction happens, and then read the trace, the
 * settings and the scene's scale. The banner has a pending state: it begins when no banner is
 * available at load and ends with the first arrival or failure. Availability that should count at
 * load must therefore be set before loadPlugins().
 */
#include <gtest/gtest.h>

#include "game/bridge/AdNetwork.hpp"
#include "tests/game/app/ShellTestSupport.hpp"

namespace {

using platform::AdMob;
using platform::SettingsStore;
using shelltest::Shell;

// A launched game whose plug-ins are started and loaded, as the splash screen does it.
void loadPlugins(Shell& shell) {
    shell.launch();
    AdNetwork* ads = AdNetwork::getInstance();
    ads->initAdPlugins();
    ads->loadAdPlugins();
}

std::vector<std::string> adCalls(const testsupport::TraceRecorder& trace) {
    return trace.linesOf("adCall");
}

// The last two lines belong to the banner: it is asked for, found unavailable and cached once
// more, which leaves it pending.
TEST(AdNetworkLoad, StartsThePluginsAndCachesTheUnitsInOrder) {
    Shell shell;
    shell.launch();
    shell.h().trace().clear();
    AdNetwork::getInstance()->initAdPlugins();
    AdNetwork::getInstance()->loadAdPlugins();
    EXPECT_EQ(adCalls(shell.h().trace()),
              (std::vector<std::string>{"adCall admob init", "adCall unityads init",
                                        "adCall common init", "adCall admob listen",
                                        "adCall unityads listen", "adCall gameover cache",
                                        "adCall home cache", "adCall rewarded cache",
                                        "adCall home available", "adCall home cache"}));
    EXPECT_TRUE(AdNetwork::getInstance()->isBannerPending());
    EXPECT_EQ(AdMob::instance().listener(), AdNetwork::getInstance());
}

TEST(AdNetworkBanner, AvailableAtLoadIsShownWithoutSqueeze) {
    Shell shell;
    // Set after the Shell exists, because building its harness resets the platform, and before the
    // load, which asks for it.
    AdMob::instance().setAvailable("home", true);
    loadPlugins(shell);
    EXPECT_FALSE(AdNetwork::getInstance()->isBannerPending());
    const auto calls = adCalls(shell.h().trace());
    EXPECT_EQ(calls.back(), "adCall home show");
    // The wait is longer than the one-second squeeze, so a scale change started by mistake would
    // be seen.
    shell.h().wait(1.5f);
    EXPECT_FLOAT_EQ(SettingsStore::instance().getFloat("AdScale"), 1.0f);
    EXPECT_FLOAT_EQ(shell.h().runningScene()->getScaleY(), 1.0f);
}

TEST(AdNetworkBanner, ArrivingLaterSqueezesTheSceneByItsShareOfTheWindow) {
    Shell shell(platform::Size(1080, 1920));
    // The banner takes 150 of 1920 pixels, a share of 0.078125, so the scene keeps 1 - 0.078125 =
    // 0.921875 of its height. Its width is left alone.
    AdMob::instance().setBannerHeight(150);
    loadPlugins(shell);
    AdMob::instance().setAvailable("home", true);
    AdMob::instance().deliver("home", platform::AdCallback::Received);
    // Queued onto the main thread: nothing has happened before the next frame.
    EXPECT_TRUE(AdNetwork::getInstance()->isBannerPending());
    shell.h().tick();
    EXPECT_FALSE(AdNetwork::getInstance()->isBannerPending());
    EXPECT_FLOAT_EQ(SettingsStore::instance().getFloat("AdScale"), 0.921875f);
    shell.h().wait(1.05f);
    EXPECT_FLOAT_EQ(shell.h().runningScene()->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(shell.h().runningScene()->getScaleY(), 0.921875f);

    // A second arrival after it was shown changes nothing.
    shell.h().trace().clear();
    // Doubling the height makes the second arrival detectable: had it been handled, the scale
    // would have become 1 - 300 / 1920 = 0.84375.
    AdMob::instance().setBannerHeight(300);
    AdMob::instance().deliver("home", platform::AdCallback::Received);
    shell.h().tick();
    EXPECT_TRUE(shell.h().trace().linesOf("settingFloat").empty());
    EXPECT_FLOAT_EQ(SettingsStore::instance().getFloat("AdScale"), 0.921875f);
}

TEST(AdNetworkBanner, OtherUnitsAndFailuresLeaveTheSceneAlone) {
    Shell shell;
    loadPlugins(shell);
    AdMob::instance().setBannerHeight(100);
    AdMob::instance().deliver("gameover", platform::AdCallback::Received);
    // The unit name has to match as a whole; one that merely begins with "home" must not end the
    // wait.
    AdMob::instance().deliver("homes", platform::AdCallback::Received);
    shell.h().tick();
    EXPECT_TRUE(AdNetwork::getInstance()->isBannerPending());
    // A failure ends the pending state without a squeeze, and that is why the arrival that follows
    // has no effect.
    AdMob::instance().deliver("home", platform::AdCallback::Failed);
    shell.h().tick();
    EXPECT_FALSE(AdNetwork::getInstance()->isBannerPending());
    AdMob::instance().deliver("home", platform::AdCallback::Received);  // no retry: ignored
    shell.h().tick();
    EXPECT_FLOAT_EQ(SettingsStore::instance().getFloat("AdScale"), 1.0f);
}

// What a late banner of a given height does to the running scene on a 1920-pixel-high window:
// a height the window cannot hold is bad input and leaves the scene as it is.
struct BannerHeightCase {
    const char* name;
    int heightPixels;
    float scale;  // "AdScale" and the scene's vertical scale afterwards
};

class BannerHeights : public ::testing::TestWithParam<BannerHeightCase> {};

// Plain arithmetic would give a scale of 0 for 1920 pixels, a negative one for 5000 and more than
// 1 for -40. All of these leave the scale at 1, yet the arrival still ends the pending state.
TEST_P(BannerHeights, SqueezeOnlyWhatTheWindowCanHold) {
    const BannerHeightCase& c = GetParam();
    Shell shell(platform::Size(1080, 1920));
    AdMob::instance().setBannerHeight(c.heightPixels);
    loadPlugins(shell);
    AdMob::instance().deliver("home", platform::AdCallback::Received);
    shell.h().tick();
    EXPECT_FALSE(AdNetwork::getInstance()->isBannerPending());
    shell.h().wait(1.05f);
    EXPECT_FLOAT_EQ(SettingsStore::instance().getFloat("AdScale"), c.scale);
    EXPECT_FLOAT_EQ(shell.h().runningScene()->getScaleY(), c.scale);
}

INSTANTIATE_TEST_SUITE_P(Late, BannerHeights,
                         ::testing::Values(BannerHeightCase{"Phone", 150, 0.921875f},
                                           BannerHeightCase{"NoHeight", 0, 1.0f},
                                           BannerHeightCase{"Negative", -40, 1.0f},
                                           BannerHeightCase{"WholeWindow", 1920, 1.0f},
                                           BannerHeightCase{"TallerThanWindow", 5000, 1.0f}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Availability is asked for on each attempt. The first one stops after the question, so no show
// call appears in the trace.
TEST(AdNetworkInterstitial, ShownOnlyWhenAvailable) {
    Shell shell;
    loadPlugins(shell);
    shell.h().trace().clear();
    AdNetwork::getInstance()->showAdMobFullAd();
    EXPECT_EQ(adCalls(shell.h().trace()), (std::vector<std::string>{"adCall gameover available"}));
    AdMob::instance().setAvailable("gameover", true);
    AdNetwork::getInstance()->showAdMobFullAd();
    EXPECT_EQ(adCalls(shell.h().trace()).back(), "adCall gameover show");
}

TEST(AdNetworkInterstitial, MutesWhilePresentedAndRecordsTheClose) {
    struct Case {
        bool musicOn;
        float musicAfterClose;
    };
    for (const Case& c : {Case{true, 0.03f}, Case{false, 0.0f}}) {
        // A new Shell for each case resets the settings, volumes and plug-in state left by the one
        // before.
        Shell shell;
        loadPlugins(shell);
        // The statuses are set after the launch, because a first launch turns music and sound on.
        GameApplication::setMusicStatus(c.musicOn ? 1.0f : 0.0f);
        GameApplication::setSoundStatus(c.musicOn ? 1.0f : 0.0f);
        auto& audio = platform::AudioEngine::instance();
        // Presenting the ad mutes music and effects in both cases. Closing it applies the player's
        // setting, so music that was off stays at 0.
        AdMob::instance().deliver("gameover", platform::AdCallback::Present);
        shell.h().tick();
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0);

        // Moving the clock while the ad is up separates the closing time from the presenting time;
        // the closing time is the one recorded.
        shell.h().advanceWallClock(500);
        const std::int64_t t = platform::wallClockSeconds();
        AdMob::instance().deliver("gameover", platform::AdCallback::Dismiss);
        shell.h().tick();
        EXPECT_EQ(SettingsStore::instance().getInt("AdDisplayTime"), t);
        EXPECT_EQ(SettingsStore::instance().getInt("AdCounter"), t);
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.musicAfterClose);
    }
}

TEST(AdNetworkInterstitial, DismissOfAnotherUnitRecordsNothing) {
    Shell shell;
    loadPlugins(shell);
    // The clock isn't advanced here, but a wrong record would still show: launch set AdCounter 60
    // seconds back, so writing the current time would change it.
    const int before = SettingsStore::instance().getInt("AdCounter");
    AdMob::instance().deliver("home", platform::AdCallback::Dismiss);
    // This is the right unit but too early an event: the time is recorded on Dismiss, not on
    // WillDismiss.
    AdMob::instance().deliver("gameover", platform::AdCallback::WillDismiss);
    shell.h().tick();
    EXPECT_EQ(SettingsStore::instance().getInt("AdCounter"), before);
    EXPECT_FALSE(SettingsStore::instance().hasKey("AdDisplayTime"));
}

TEST(AdNetworkJava, AdsOfTheActivityAreStaticCalls) {
    Shell shell;
    shell.launch();
    auto& activity = platform::JavaActivity::instance();
    int loads = 0;
    // The handler has to return a bool even for a method whose Java signature is void.
    activity.define(AppActivityClassName1, "allLoadAd", "()V", [&](int) {
        ++loads;
        return false;
    });
    activity.define(AppActivityClassName1, "displayAppLovinFullAd", "()Z",
                    [](int) { return true; });
    shell.h().trace().clear();
    AdNetwork::getInstance()->AndroidAllAdLoad();
    AdNetwork::getInstance()->DisplayAppLovinFullAd();
    const auto calls = shell.h().trace().linesOf("javaCall");
    // Two ads at two lines each make four, so the lookups with their signatures are at indexes 0
    // and 2. The check has to stop the test on a shorter list before it is indexed.
    ASSERT_EQ(calls.size(), 4u);  // each a lookup, then the call
    EXPECT_EQ(calls[0].rfind("javaCall allLoadAd ()V", 0), 0u);
    EXPECT_EQ(calls[2].rfind("javaCall displayAppLovinFullAd ()Z", 0), 0u);
    EXPECT_EQ(loads, 1);
}

}  // namespace
