/*
 * Plays the main screen against the simulated clock and checks when its buttons, title and back
 * key answer, what they set off and how long they then rest. The fixture stubs the activity's
 * methods, launches the app, runs the screen and notes when it was built; until() then moves to a
 * time counted from that moment. Results are read from the timeline of sounds, pages, Java calls
 * and scene changes, and from the music and sound globals. Two tests outside the fixture set up
 * their own Shell, as they need stored settings or a window size in place before the launch.
 */
#include <gtest/gtest.h>

#include "BuildSettings.hpp"
#include "game/screens/MainScreen.hpp"
#include "tests/game/app/ShellTestSupport.hpp"

namespace {

using platform::Vec2;
using shelltest::Shell;

// Points where the buttons and the title stand once they have arrived, on the fixture's window.
// The privacy and more-apps buttons stand elsewhere on other window shapes, as the last test
// shows.
constexpr Vec2 kPlay{467, 602};
constexpr Vec2 kShare{366, 497};
constexpr Vec2 kRate{572, 497};
constexpr Vec2 kMusic{468, 440};
constexpr Vec2 kPrivacy{108, 1097};
constexpr Vec2 kMoreApps{567, 1046};
constexpr Vec2 kTitle{340, 973};

class MainScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& activity = platform::JavaActivity::instance();
        // Both methods are void ones, as the V in their signatures says, so the false returned by
        // the stubs carries no answer.
        activity.define(AppActivityClassName1, "callShare", "()V", [](int) { return false; });
        activity.define(AppActivityClassName1, "AlertDialougeBox", "(I)V", [this](int argument) {
            m_dialogArguments.push_back(argument);
            return false;
        });
        m_shell.launch();
        m_shell.h().run(MainScreen::createScene());
        m_shell.clearTimeline();
        // One frame is taken off the clock so that m_built marks the building of the screen and
        // not the end of its first frame.
        m_built = m_shell.h().simulatedSeconds() - 1.0 / 60;
    }
    // Runs until `seconds` after the screen was built.
    void until(double seconds) {
        // Works from a fixed moment, so frames spent on taps do not add up over a test. The time
        // asked for must still lie ahead.
        m_shell.runFor(static_cast<float>(m_built + seconds - m_shell.h().simulatedSeconds()));
    }
    // An accepted press of an ordinary button makes this sound, which makes the count a measure of
    // presses. Play and the title have sounds of their own and are not included.
    int taps() { return m_shell.countOf("effect play Tap Button.mp3"); }

    Shell m_shell;
    double m_built = 0;
    std::vector<int> m_dialogArguments;
};

TEST_F(MainScreenTest, TouchesWaitForTheButtonsToArrive) {
    // Tried early and again just before the buttons start to answer at about 4 s.
    for (double t : {1.0, 3.9}) {
        until(t);
        for (Vec2 point : {kPlay, kMusic, kPrivacy, kMoreApps, kTitle}) m_shell.h().tap(point);
    }
    // One more frame, so that anything the last tap set off would be on the timeline.
    m_shell.h().tick();
    EXPECT_EQ(taps(), 0);
    EXPECT_EQ(m_shell.countOf("effect play PARTICLE1.mp3"), 0);
    EXPECT_EQ(m_shell.countOf("urlOpened"), 0);
}

TEST_F(MainScreenTest, MusicButtonSwitchesMusicAndSoundAndRestsHalfASecond) {
    until(5.0);
    auto& audio = platform::AudioEngine::instance();
    m_shell.h().tap(kMusic);
    EXPECT_FALSE(isMusicOn);
    EXPECT_FALSE(isSoundOn);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0);
    m_shell.runFor(0.4f);
    m_shell.h().tap(kMusic);  // still resting
    // An accepted second tap would have switched the music back on, so false shows that it was
    // ignored.
    EXPECT_FALSE(isMusicOn);
    m_shell.runFor(0.2f);
    // Now 0.6 s after the first tap, past the half second of rest.
    m_shell.h().tap(kMusic);
    EXPECT_TRUE(isMusicOn);
    EXPECT_TRUE(isSoundOn);
    // Music comes back at its own low level of 0.03, while effects return to full volume.
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.03f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1);
    // Three taps but two sounds: the one made during the rest is silent as well.
    EXPECT_EQ(taps(), 2);
}

struct PageCase {
    const char* name;
    Vec2 button;
    const char* address;
    double delay;  // from the tap to the page
};

class MainScreenPages : public MainScreenTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(MainScreenPages, OpenAfterTheirPress) {
    const PageCase& c = GetParam();
    until(5.0);
    const double tap = m_shell.h().simulatedSeconds();
    m_shell.h().tap(c.button);
    m_shell.runFor(1.0f);
    EXPECT_EQ(taps(), 1);
    // Counts pages of any address, so a wrong page opened beside the right one would show.
    EXPECT_EQ(m_shell.countOf("urlOpened"), 1);
    // The address is part of the line looked up, so this checks both which page opened and when.
    EXPECT_NEAR(m_shell.timeOf(std::string("urlOpened ") + c.address), tap + c.delay, 2.0 / 60);
    EXPECT_EQ(m_shell.running(), "MainScreen");
}

INSTANTIATE_TEST_SUITE_P(Pages, MainScreenPages,
                         ::testing::Values(PageCase{"Rate", kRate, build::kStoreUrl, 0.36},
                                           PageCase{"MoreApps", kMoreApps, build::kDeveloperUrl,
                                                    0.3},
                                           PageCase{"Privacy", kPrivacy, build::kPrivacyUrl, 0.36}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(MainScreenTest, ShareAsksTheActivityAfterAFifthOfASecond) {
    until(5.0);
    const double tap = m_shell.h().simulatedSeconds();
    m_shell.h().tap(kShare);
    m_shell.runFor(0.5f);
    // The line is recorded when the Java call is made, so its time is that of the request and not
    // of the tap.
    EXPECT_NEAR(m_shell.timeOf("javaCall callShare ()V true void"), tap + 0.2, 2.0 / 60);
}

TEST_F(MainScreenTest, PlayFadesToTheLoadingScreenOnce) {
    until(5.0);
    const double tap = m_shell.h().simulatedSeconds();
    m_shell.h().tap(kPlay);
    EXPECT_EQ(m_shell.countOf("effect play PARTICLE1.mp3"), 1);
    // Between the end of Play's 1 s lock and its change at 1.06 s, a tap changes nothing.
    m_shell.runFor(1.02f);
    // At about 1.02 s the lock has ended but the change, due at 1.06 s, has not begun. The music
    // button is tried as well because it would show at once in isMusicOn.
    m_shell.h().tap(kPlay);
    m_shell.h().tap(kMusic);
    m_shell.runFor(0.5f);
    EXPECT_EQ(m_shell.countOf("effect play PARTICLE1.mp3"), 1);
    EXPECT_EQ(taps(), 0);
    // A second accepted press of Play would have started a second fade.
    EXPECT_EQ(m_shell.countOf("transitionStarted fade 1 LoadingScreen"), 1);
    EXPECT_NEAR(m_shell.timeOf("transitionStarted"), tap + 1.06, 2.0 / 60);
    EXPECT_TRUE(isMusicOn);
}

TEST_F(MainScreenTest, BackKeyOpensTheExitDialogOnlyWhileIdle) {
    until(3.9);
    m_shell.h().pressKey(platform::KeyCode::Back);
    // At 3.9 s the buttons are still arriving, so the screen does not count as idle.
    EXPECT_TRUE(m_dialogArguments.empty());
    until(4.1);
    // Idle now: other keys, a keyboard's Escape among them, still do nothing.
    for (platform::KeyCode key :
         {platform::KeyCode::Escape, platform::KeyCode::Menu, platform::KeyCode::Other}) {
        m_shell.h().pressKey(key);
    }
    EXPECT_TRUE(m_dialogArguments.empty());
    m_shell.h().pressKey(platform::KeyCode::Back);
    // One call with the argument 0; the vector also shows that the early press was not kept for
    // later.
    EXPECT_EQ(m_dialogArguments, std::vector<int>{0});
    until(5.0);
    m_shell.h().tap(kShare);  // busy for 0.5 s
    m_shell.h().pressKey(platform::KeyCode::Back);
    // The size stays at 1 because Share keeps the screen busy and the back key is dropped
    // meanwhile.
    EXPECT_EQ(m_dialogArguments.size(), 1u);
    m_shell.h().pressKey(platform::KeyCode::Menu);
    EXPECT_EQ(m_dialogArguments.size(), 1u);
}

TEST_F(MainScreenTest, TitleSpeaksOnlyWhenReadyAndThenLetsTheTouchGoOn) {
    // The title becomes ready later than the buttons, somewhere between 5.3 s and 5.5 s.
    until(5.3);
    m_shell.h().tap(kTitle);
    EXPECT_EQ(m_shell.countOf("effect play TitleVocal.mp3"), 0);
    until(5.5);
    m_shell.h().tap(kTitle);
    EXPECT_EQ(m_shell.countOf("effect play TitleVocal.mp3"), 1);
    m_shell.runFor(1.0f);
    m_shell.h().tap(kTitle);  // within 2.5 s of the last
    EXPECT_EQ(m_shell.countOf("effect play TitleVocal.mp3"), 1);
    // This brings the time since the last spoken title to 2.6 s but only 1.6 s since the ignored
    // tap, so an ignored tap must not restart the 2.5 s wait.
    m_shell.runFor(1.6f);
    m_shell.h().tap(kTitle);
    EXPECT_EQ(m_shell.countOf("effect play TitleVocal.mp3"), 2);
}

TEST_F(MainScreenTest, MusicStartsOncePerProcess) {
    until(1.1);
    EXPECT_EQ(m_shell.countOf("music play NewBGMusic_1.mp3 true"), 1);
    m_shell.h().run(MainScreen::createScene());  // back from the level-select screen
    m_shell.runFor(2.0f);
    // The timeline is not cleared for the second screen, so the single start counted here is the
    // first screen's.
    EXPECT_EQ(m_shell.countOf("music play"), 1);
}

TEST(MainScreenMusicOff, StartsSilentWithTheOffPicture) {
    Shell shell;
    auto& store = platform::SettingsStore::instance();
    // The settings have to be stored before launch(), which the fixture would already have called
    // by the time a test body runs.
    store.setBool("isOneTime", true);
    store.setBool("isGameLaunchFirstTime", true);
    store.setBool("isMusicOn", false);
    store.setBool("isSoundOn", false);
    shell.launch();
    shell.h().run(MainScreen::createScene());
    shell.runFor(1.2f);
    EXPECT_EQ(shell.countOf("music play NewBGMusic_1.mp3 true"), 1);  // started, at volume 0
    auto& audio = platform::AudioEngine::instance();
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0);
    auto* screen = shell.layer<MainScreen>();
    ASSERT_NE(screen, nullptr);
    bool offPicture = false;
    for (platform::Node* child : screen->gameLayer()->getChildren()) {
        auto* sprite = dynamic_cast<platform::Sprite*>(child);
        // Layers and other nodes fail the cast and some sprites may have no texture, so both are
        // checked before the picture's name is read.
        if (sprite != nullptr && sprite->getTexture() != nullptr &&
            sprite->getTexture()->getKey() == "SettingItem4.png")
            offPicture = true;
    }
    EXPECT_TRUE(offPicture);
}

TEST(MainScreenEdges, CornerButtonsFollowTheVisibleEdges) {
    struct Case {
        platform::Size window;
        Vec2 privacy, moreApps;
    };
    // Compared with the usual 108 and 567, the wide window moves the buttons 105 points outwards,
    // to 3 and 672. The tall one raises both by 70, from 1097 to 1167 and from 1046 to 1116.
    const Case cases[] = {
        {{1536, 2048}, {3, 1097}, {672, 1046}},    // wide: X = 35
        {{1080, 2340}, {108, 1167}, {567, 1116}},  // tall: Y = 35
    };
    for (const Case& c : cases) {
        Shell shell(c.window);
        shell.launch();
        shell.h().run(MainScreen::createScene());
        // Positions are read only after the buttons have finished arriving.
        shell.runFor(4.0f);
        auto* screen = shell.layer<MainScreen>();
        ASSERT_NE(screen, nullptr);
        bool foundPrivacy = false, foundMoreApps = false;
        for (platform::Node* child : screen->gameLayer()->getChildren()) {
            auto* sprite = dynamic_cast<platform::Sprite*>(child);
            if (sprite == nullptr || sprite->getTexture() == nullptr) continue;
            const std::string& key = sprite->getTexture()->getKey();
            if (key == "Privecy_Policy.png") {
                foundPrivacy = true;
                EXPECT_NEAR(sprite->getPositionX(), c.privacy.x, 0.01);
                EXPECT_NEAR(sprite->getPositionY(), c.privacy.y, 0.01);
            }
            if (key == "MoreAppBtn.png") {
                foundMoreApps = true;
                EXPECT_NEAR(sprite->getPositionX(), c.moreApps.x, 0.01);
                EXPECT_NEAR(sprite->getPositionY(), c.moreApps.y, 0.01);
            }
        }
        // Without these flags a missing button would skip its position checks and the test would
        // still pass.
        EXPECT_TRUE(foundPrivacy && foundMoreApps);
    }
}

}  // namespace
