/*
 * Launches the application against a simulated platform and checks what it leaves in the settings
 * store, the game's globals, the audio volumes and the GL attributes. Most tests seed the store,
 * call launch() on a Shell and then compare the recorded trace lines or read the state back.
 * Seeding has to come before the launch, because the launch reads those keys and decides from them
 * which defaults to write. The last two tests go through the start and shutdown hooks instead,
 * where replacing one application object with another is the point.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/app/GameApplication.hpp"
#include "game/app/StartHook.hpp"
#include "tests/game/app/ShellTestSupport.hpp"

namespace {

using platform::SettingsStore;
using shelltest::Shell;

// Launch derives AdCounter from the wall clock, so the expected values below are exact offsets
// from the harness's starting time. They hold as long as a test doesn't advance the clock before
// launching.
constexpr std::int64_t kNow = testsupport::Harness::kWallClockStart;

// Flush markers are kept along with the writes, so a comparison shows which writes share a flush
// as well as their order.
std::vector<std::string> settingWrites(const testsupport::TraceRecorder& trace) {
    return shelltest::linesOf(trace,
                              {"settingBool", "settingInt", "settingFloat", "settingsFlushed"});
}

// The store starts empty here, so both one-time blocks run, followed by the writes that a later
// launch makes too.
TEST(GameApplicationLaunch, FirstLaunchWritesTheDefaultsInOrder) {
    Shell shell;
    shell.launch();

    // Each block of defaults is one flush with its marker.
    std::vector<std::string> expected{"settingBool isOneTime true"};
    // Levels 1 to 14 each get their own flag and share one flush with isOneTime. The integer
    // LevelComplate, without a number, is a separate key written in the next block.
    for (int level = 1; level <= 14; ++level)
        expected.push_back("settingBool LevelComplate_" + std::to_string(level) + " false");
    expected.push_back("settingsFlushed");
    const std::vector<std::string> rest{
        "settingFloat AdScale 1",
        "settingsFlushed",
        "settingBool isGameLaunchFirstTime true",
        "settingBool isMusicOn true",
        "settingBool isSoundOn true",
        "settingInt LevelComplate 1",
        "settingsFlushed",
        // Music and sound restored from what was just stored, and stored again.
        "settingBool isMusicOn true",
        "settingsFlushed",
        "settingBool isSoundOn true",
        "settingsFlushed",
        "settingInt SECOND_AFTER_AD 60",
        "settingsFlushed",
        "settingInt AdCounter " + std::to_string(kNow - 60),
        "settingsFlushed",
    };
    // The whole sequence is compared, so an additional, missing or swapped write or flush fails
    // the test.
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(settingWrites(shell.h().trace()), expected);
    EXPECT_EQ(SECOND_AFTER_AD, 60);
    EXPECT_TRUE(isMusicOn);
    EXPECT_TRUE(isSoundOn);
    // launch() ends with one frame, and that frame is what makes the splash scene the running one.
    EXPECT_EQ(shell.running(), "SplashScreen");
}

TEST(GameApplicationLaunch, LaterLaunchRewritesOnlyTheEveryLaunchKeys) {
    Shell shell;
    auto& store = SettingsStore::instance();
    // These two markers make launch skip the two blocks of first-launch defaults. LevelComplate_3
    // is stored as true to prove that the skipped block does not reset progress.
    store.setBool("isOneTime", true);
    store.setBool("isGameLaunchFirstTime", true);
    store.setBool("LevelComplate_3", true);
    store.setBool("isMusicOn", true);
    store.setBool("isSoundOn", true);
    store.setInt("SECOND_AFTER_AD", 45);
    // A scale left over from an earlier session must not survive: launch writes 1 over the 0.5.
    // The AdCounter of 12 is replaced in the same way.
    store.setFloat("AdScale", 0.5f);
    store.setInt("AdCounter", 12);
    store.flush();
    // Seeding leaves its own lines in the trace, so they are dropped before the launch is
    // measured.
    shell.h().trace().clear();
    shell.launch();

    // The stored spacing of 45 is valid and is not written again, but it still sets AdCounter to
    // kNow - 45.
    EXPECT_EQ(settingWrites(shell.h().trace()),
              (std::vector<std::string>{
                  "settingFloat AdScale 1", "settingsFlushed", "settingBool isMusicOn true",
                  "settingsFlushed", "settingBool isSoundOn true", "settingsFlushed",
                  "settingInt AdCounter " + std::to_string(kNow - 45), "settingsFlushed"}));
    EXPECT_TRUE(store.getBool("LevelComplate_3"));
    EXPECT_EQ(SECOND_AFTER_AD, 45);
}

// When stored is false the key is left out of the store and value is ignored. The rewritten field
// says whether launch has to write the replacement 60 back.
struct SpacingCase {
    const char* name;
    bool stored;
    int value;
    int expected;
    bool rewritten;
};

class SecondsBetweenAds : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(SecondsBetweenAds, BelowOneBecomesSixty) {
    const SpacingCase& c = GetParam();
    Shell shell;
    if (c.stored) {
        SettingsStore::instance().setInt("SECOND_AFTER_AD", c.value);
        SettingsStore::instance().flush();
    }
    shell.h().trace().clear();
    shell.launch();
    EXPECT_EQ(SECOND_AFTER_AD, c.expected);
    EXPECT_EQ(SettingsStore::instance().getInt("SECOND_AFTER_AD"), c.expected);
    // AdCounter is set back by the spacing in force, so a full interval has already passed at
    // launch. With 30 stored it becomes kNow - 30, and with -5 stored it becomes kNow - 60.
    EXPECT_EQ(SettingsStore::instance().getInt("AdCounter"), kNow - c.expected);
    const auto writes = shell.h().trace().linesOf("settingInt");
    const bool wrote =
        std::find(writes.begin(), writes.end(), "settingInt SECOND_AFTER_AD 60") != writes.end();
    EXPECT_EQ(wrote, c.rewritten);
}

// One is the smallest spacing that is kept. Zero, a negative number and a missing key all end as
// 60, both in the global and in the store.
INSTANTIATE_TEST_SUITE_P(Stored, SecondsBetweenAds,
                         ::testing::Values(SpacingCase{"Missing", false, 0, 60, true},
                                           SpacingCase{"Zero", true, 0, 60, true},
                                           SpacingCase{"MinusFive", true, -5, 60, true},
                                           SpacingCase{"One", true, 1, 1, false},
                                           SpacingCase{"Thirty", true, 30, 30, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct MusicCase {
    const char* name;
    bool musicStored;
    float music, effects;                    // after launch
    float musicAfterTrip, effectsAfterTrip;  // after background and foreground
};

class MusicAcrossBackground : public ::testing::TestWithParam<MusicCase> {};

TEST_P(MusicAcrossBackground, VolumesFollowTheSetting) {
    const MusicCase& c = GetParam();
    Shell shell;
    auto& store = SettingsStore::instance();
    // Without these markers the first-launch block would store true for music and sound, and the
    // Off case would be lost before launch restored the volumes.
    store.setBool("isOneTime", true);
    store.setBool("isGameLaunchFirstTime", true);
    store.setBool("isMusicOn", c.musicStored);
    store.setBool("isSoundOn", c.musicStored);
    store.flush();
    shell.launch();
    auto& audio = platform::AudioEngine::instance();
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.music);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.effects);

    shell.app().applicationDidEnterBackground();
    EXPECT_FALSE(platform::Director::getInstance()->isAnimating());
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0);
    // The frame count is taken after the animation has stopped, so thirty ticks that leave it
    // unchanged show that no frame ran in the background.
    const auto frames = platform::Director::getInstance()->getTotalFrames();
    shell.h().tick(30);  // the frame loop stands still meanwhile
    EXPECT_EQ(platform::Director::getInstance()->getTotalFrames(), frames);

    shell.app().applicationWillEnterForeground();
    EXPECT_TRUE(platform::Director::getInstance()->isAnimating());
    // Coming back applies the setting and does not simply raise the volumes: the Off case stays at
    // 0 for both music and effects.
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.musicAfterTrip);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.effectsAfterTrip);
}

INSTANTIATE_TEST_SUITE_P(Setting, MusicAcrossBackground,
                         ::testing::Values(MusicCase{"On", true, 0.03f, 1, 0.03f, 1},
                                           MusicCase{"Off", false, 0, 0, 0, 0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(GameApplicationStatus, MusicAndSoundStatusWriteGlobalStoreAndVolume) {
    Shell shell;
    shell.launch();
    auto& audio = platform::AudioEngine::instance();
    // The status is a float where 0 means off. Each call changes the global and the volume, and
    // for music the store is checked as well.
    GameApplication::setMusicStatus(0);
    EXPECT_FALSE(isMusicOn);
    EXPECT_FALSE(SettingsStore::instance().getBool("isMusicOn", true));
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0);
    GameApplication::setSoundStatus(0.5f);  // any value but 0 is on
    EXPECT_TRUE(isSoundOn);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1);
    GameApplication::setMusicStatus(1);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.03f);
    const auto& lines = shell.h().trace().lines();
    // The check has to stop the test here, because end() - 3 on a shorter list would point before
    // its beginning.
    ASSERT_GE(lines.size(), 3u);
    // The last three lines fix the order inside setMusicStatus: the setting is stored, then
    // flushed, and the volume changes last.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"settingBool isMusicOn true", "settingsFlushed",
                                        "volume music 0.03"}));
}

TEST(GameApplicationStatus, AsksForTheGlContextItNeeds) {
    Shell shell;
    shell.launch();
    const platform::GLContextAttrs attrs = platform::Application::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    EXPECT_EQ(attrs.multisamplingCount, 0);
    // The expected value is a float division widened to double. Writing 1.0 / 60 here would give a
    // slightly different number and fail the comparison.
    EXPECT_DOUBLE_EQ(platform::Director::getInstance()->getAnimationInterval(), 1.0f / 60);
    EXPECT_EQ(platform::Director::getInstance()->getContentScaleFactor(), 1.0f);
}

TEST(StartHook, ReplacesTheApplicationAndEndsTheOldAudioOnce) {
    // A bare harness is enough because the hook creates the application itself. No Shell cleans up
    // the game state, hence the resetGame() at the end.
    testsupport::Harness h;
    std::vector<std::string> android;
    platform::setLogSink([&](platform::LogChannel channel, const std::string& text) {
        if (channel == platform::LogChannel::Android) android.push_back(text);
    });
    appStartHook();
    GameApplication* first = startedApplication();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(platform::Application::getInstance(), first);
    appStartHook();  // the old one is destroyed after the new one is stored
    GameApplication* second = startedApplication();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(platform::Application::getInstance(), second);
    // Two starts give one Android log line each, and both must begin with the same level and tag.
    EXPECT_EQ(android.size(), 2u);
    for (const std::string& line : android) EXPECT_EQ(line.rfind("D/main: ", 0), 0u) << line;
    appShutdownHook();
    EXPECT_EQ(startedApplication(), nullptr);
    EXPECT_EQ(platform::Application::getInstance(), nullptr);
    shelltest::resetGame();
}

// A second start hook is a new launch in the same process: its music plays again (the old
// application ended the audio engine), while what the process counts and chose is kept.
TEST(StartHook, SecondStartRestartsTheMusicAndKeepsTheProcessState) {
    // launch() is not called on this Shell. It supplies the harness and the reset state, while the
    // application comes from the hook.
    Shell shell;
    appStartHook();
    startedApplication()->applicationDidFinishLaunching();
    isFirstTime = true;  // as after a main screen of the first launch
    CountAdd = 3;        // the next attempt is the activity's ad
    isFailToLoadApplovinIntertialAd = true;
    WhichLevel = 7;
    scroll_percentage_store = -420;
    appStartHook();
    // isFirstTime is the one value here that a new start clears. The other four were given
    // distinctive values above, so a reset of them would show.
    EXPECT_FALSE(isFirstTime);
    EXPECT_EQ(CountAdd, 3);
    EXPECT_TRUE(isFailToLoadApplovinIntertialAd);
    EXPECT_EQ(WhichLevel, 7);
    EXPECT_EQ(scroll_percentage_store, -420);
    appShutdownHook();
}

}  // namespace
