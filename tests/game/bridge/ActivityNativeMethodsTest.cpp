/*
 * Calls the native methods that the Android activity uses and checks their effect on settings,
 * scene, sound and globals. The calls go by name through NativeMethods, after registerAll() has
 * bound them. Methods that touch game state queue their work for the main thread, so a test calls,
 * runs a frame and then looks at the result.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "BuildSettings.hpp"
#include "game/bridge/ActivityNativeMethods.hpp"
#include "tests/game/app/ShellTestSupport.hpp"

namespace {

using platform::NativeMethods;
using platform::SettingsStore;
using shelltest::Shell;

class ActivityNativeMethodsTest : public ::testing::Test {
protected:
    // The methods are registered before anything is called, and the trace is cleared after the
    // launch so that launch's own setting writes don't count against a test.
    void SetUp() override {
        ActivityNativeMethods::registerAll();
        m_shell.launch();
        m_shell.h().trace().clear();
    }
    Shell m_shell;
};

TEST_F(ActivityNativeMethodsTest, SdkKeyIsReturnedAndWrittenNowhere) {
    const std::string key = NativeMethods::instance().call("applovinIdSet");
    EXPECT_EQ(key, build::kAdSdkKey);
    EXPECT_EQ(key.size(), 86u);
    for (char ch : key) {
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_');
    }
    // A frame runs before the search, so a log line or setting written by queued work would be
    // found too.
    m_shell.h().tick();
    for (const std::string& line : m_shell.h().trace().lines()) {
        EXPECT_EQ(line.find(key), std::string::npos) << line;
    }
}

TEST_F(ActivityNativeMethodsTest, MethodsWithoutEffectAnswerNothing) {
    for (const char* name : {"bannerAdNotShow", "rewardAdShowDone", "rewardAdShowFailed"}) {
        EXPECT_TRUE(NativeMethods::instance().has(name));
        EXPECT_EQ(NativeMethods::instance().call(name), "");
    }
    // An empty answer alone would not rule out queued work, so one frame passes before the
    // settings are checked.
    m_shell.h().tick();
    EXPECT_TRUE(m_shell.h().trace().linesOf("settingFloat").empty());
    EXPECT_TRUE(m_shell.h().trace().linesOf("settingInt").empty());
}

TEST_F(ActivityNativeMethodsTest, ActivityBannerSqueezesAndReleasesTheScene) {
    platform::Scene* scene = m_shell.h().runningScene();
    NativeMethods::instance().call("ViewScale");
    // Queued: the scale waits for the next frame.
    EXPECT_FLOAT_EQ(SettingsStore::instance().getFloat("AdScale"), 1.0f);
    m_shell.h().tick();
    EXPECT_FLOAT_EQ(SettingsStore::instance().getFloat("AdScale"), 0.91f);
    // The squeeze is gradual and takes a second; 1.05 seconds lets it finish.
    m_shell.h().wait(1.05f);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.91f);

    NativeMethods::instance().call("resetViewScale");
    m_shell.h().tick();
    m_shell.h().wait(1.05f);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(SettingsStore::instance().getFloat("AdScale"), 1.0f);
}

TEST_F(ActivityNativeMethodsTest, FullScreenAdCloseRecordsTheTimeAndBringsTheSoundBack) {
    // Silence and a clock moved by 1000 seconds make both effects visible: the volume has to rise
    // again, and the recorded time cannot be one left by the launch.
    platform::AudioEngine::instance().setBackgroundMusicVolume(0);
    m_shell.h().advanceWallClock(1000);
    const std::int64_t t = platform::wallClockSeconds();
    NativeMethods::instance().call("fulladCloseAnroid");
    m_shell.h().tick();
    EXPECT_EQ(SettingsStore::instance().getInt("AdDisplayTime"), t);
    EXPECT_EQ(SettingsStore::instance().getInt("AdCounter"), t);
    EXPECT_FLOAT_EQ(platform::AudioEngine::instance().getBackgroundMusicVolume(), 0.03f);
    const auto logs = m_shell.h().trace().logLines();
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs.front().find(std::to_string(t)), std::string::npos);
}

TEST_F(ActivityNativeMethodsTest, FailedActivityAdIsNotedOnTheMainThread) {
    NativeMethods::instance().call("failToLoadAppLovinIntertial");
    // The flag must still be false right after the call, since the activity's thread may not write
    // it directly.
    EXPECT_FALSE(isFailToLoadApplovinIntertialAd);
    m_shell.h().tick();
    EXPECT_TRUE(isFailToLoadApplovinIntertialAd);
}

}  // namespace
