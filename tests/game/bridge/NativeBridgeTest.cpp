/*
 * Covers the bridge between the game and its surroundings: stored settings, the scene scale that
 * makes room for ads, muting, and static calls to the Android activity. Tests that need a running
 * scene launch the game first. The others work on a reset Shell, where the trace holds nothing but
 * what the bridge itself wrote. Java methods are defined by class, name and signature before the
 * call that should find them.
 */
#include <gtest/gtest.h>

#include "game/bridge/NativeBridge.hpp"
#include "tests/game/app/ShellTestSupport.hpp"

namespace {

using platform::SettingsStore;
using shelltest::Shell;

// There is no launch, so the complete trace can be compared. Each setter adds its own flush, which
// means a value does not depend on a later write to be saved.
TEST(NativeBridgeSettings, EveryWriteIsFlushed) {
    Shell shell;
    NativeBridge* bridge = NativeBridge::getInstance();
    bridge->SetUserDefaultInt("n", 7);
    bridge->SetUserDefaultBool("b", true);
    bridge->SetUserDefaultFloat("f", 0.5f);
    bridge->SetUserDefaultBool("b", true);  // equal values are written again
    EXPECT_EQ(shell.h().trace().lines(),
              (std::vector<std::string>{"settingInt n 7", "settingsFlushed", "settingBool b true",
                                        "settingsFlushed", "settingFloat f 0.5", "settingsFlushed",
                                        "settingBool b true", "settingsFlushed"}));
    EXPECT_TRUE(bridge->GetUserDefaultBool("b"));
    EXPECT_FALSE(bridge->GetUserDefaultBool("missing"));
}

// Launch has stored a scale of 1, so asking for 1 again ends after the log line, with no write and
// no scene action.
TEST(NativeBridgeAdScale, SameScaleOnlyLogs) {
    Shell shell;
    shell.launch();
    shell.h().trace().clear();
    NativeBridge::getInstance()->GameAdsScaleSet(1.0f, 1);
    EXPECT_EQ(shell.h().trace().lines(), (std::vector<std::string>{"log Cur View Scale 1.000000"}));
}

TEST(NativeBridgeAdScale, NewScaleIsStoredAndSqueezesTheRunningSceneInOneSecond) {
    Shell shell;
    shell.launch();
    shell.h().trace().clear();
    NativeBridge::getInstance()->GameAdsScaleSet(0.91f, 1);
    EXPECT_EQ(shell.h().trace().lines(),
              (std::vector<std::string>{"log Cur View Scale 1.000000", "settingFloat AdScale 0.91",
                                        "settingsFlushed", "log set View Scale 0.910000 = 1"}));
    platform::Scene* scene = shell.h().runningScene();
    // Halfway through, the scale must lie strictly between the two ends, which shows that the
    // scene is moved gradually. The second wait brings the total to 1.05 seconds, just past the
    // end.
    shell.h().wait(0.5f);
    EXPECT_GT(scene->getScaleY(), 0.91f);
    EXPECT_LT(scene->getScaleY(), 1.0f);
    shell.h().wait(0.55f);
    EXPECT_FLOAT_EQ(scene->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.91f);

    shell.h().trace().clear();
    // The comparison is made with the stored scale, so repeating 0.91 stops at the log line just
    // as repeating 1 did.
    NativeBridge::getInstance()->GameAdsScaleSet(0.91f, 1);
    EXPECT_EQ(shell.h().trace().lines(), (std::vector<std::string>{"log Cur View Scale 0.910000"}));
}

// A Shell that has not launched has no running scene, so the scale change must cope with having
// nothing to animate.
TEST(NativeBridgeAdScale, WithoutARunningSceneOnlyTheStoreChanges) {
    Shell shell;
    NativeBridge::getInstance()->GameAdsScaleSet(0.8f, 1);
    EXPECT_FLOAT_EQ(SettingsStore::instance().getFloat("AdScale"), 0.8f);
    NativeBridge::getInstance()->resetGameAdsScale();  // nothing to scale, nothing breaks
}

TEST(NativeBridgeSound, SoundOnComesBackOnlyWithMusicOn) {
    struct Case {
        bool musicOn;
        float music, effects;
    };
    for (const Case& c : {Case{true, 0.03f, 1.0f}, Case{false, 0.0f, 0.0f}}) {
        Shell shell;
        // The global is set directly, without a launch. It decides both volumes in SoundOn(): with
        // music off, the effects stay at 0 as well.
        isMusicOn = c.musicOn;
        auto& audio = platform::AudioEngine::instance();
        NativeBridge::getInstance()->SoundOff();
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0);
        NativeBridge::getInstance()->SoundOn();
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.music);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.effects);
    }
}

TEST(NativeBridgeJava, CallsGoToTheActivityClassAndMissingOnesAreSkipped) {
    Shell shell;
    auto& activity = platform::JavaActivity::instance();
    int shares = 0;
    // Starting at -1 tells a call that passed 0 from no call at all.
    int dialogArgument = -1;
    activity.define(AppActivityClassName1, "callShare", "()V", [&](int) {
        ++shares;
        return false;
    });
    activity.define(AppActivityClassName1, "AlertDialougeBox", "(I)V", [&](int argument) {
        dialogArgument = argument;
        return false;
    });
    activity.define("some/other/Activity", "allLoadAd", "()V", [](int) { return true; });

    // The result says whether the method was found, not what it returned: this handler returns
    // false and the call still reports true.
    EXPECT_TRUE(NativeBridge::callJavaVoid("callShare"));
    EXPECT_EQ(shares, 1);
    EXPECT_TRUE(NativeBridge::callJavaVoidInt("AlertDialougeBox", 0));
    EXPECT_EQ(dialogArgument, 0);
    EXPECT_FALSE(NativeBridge::callJavaVoid("allLoadAd"));  // defined on another class only
    EXPECT_FALSE(NativeBridge::callJavaVoid("callShare2"));
}

// A missing method counts as not connected, the same as an answer of false.
TEST(NativeBridgeJava, NetworkTestAnswers) {
    struct Case {
        const char* answer;  // "missing", "true" or "false"
        bool connected;
    };
    for (const Case& c : {Case{"missing", false}, Case{"true", true}, Case{"false", false}}) {
        // Each case gets a reset platform, so an answer defined for one case does not carry over
        // into the next.
        Shell shell;
        if (std::string(c.answer) != "missing") {
            const bool answer = std::string(c.answer) == "true";
            platform::JavaActivity::instance().define(AppActivityClassName1, "NetworkisConnected",
                                                      "()Z", [answer](int) { return answer; });
        }
        EXPECT_EQ(NativeBridge::isNetworkConnected(), c.connected) << c.answer;
    }
}

}  // namespace
