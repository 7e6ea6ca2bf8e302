/*
 * Plays the settings panel through simulated touches and frames, then reads the outcome from
 * button positions, opacity, textures, the audio engine, the settings store and the trace. The
 * fixture launches a shell, runs a PanelHost and clears the trace, so each of its tests starts
 * with a closed panel that does not take touches yet. Waits are chosen around three times: 1.5 s
 * before the first touch counts, 0.6 s after each press, and 0.4 s from the home tap to the
 * loading screen. The last tests compare how praise clips are drawn and check the tap sound by
 * itself.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/app/ScreenLayout.hpp"
#include "game/levels/common/LevelFrame.hpp"
#include "game/screens/LoadingScreen.hpp"
#include "game/screens/SettingPanel.hpp"
#include "tests/game/app/ShellTestSupport.hpp"
#include "tests/game/screens/PanelHost.hpp"

namespace {

using platform::Director;
using platform::Vec2;
using shelltest::PanelHost;
using shelltest::Shell;

class SettingPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_shell.launch();
        m_shell.h().run(PanelHost::createScene(&m_host));
        // PanelHost can come up without a panel. A fatal failure in SetUp keeps the test body from
        // running on a null pointer.
        ASSERT_NE(m_host->panel(), nullptr);
        m_panel = m_host->panel();
        // Drops what launching and building wrote, so counts in the tests start from zero.
        m_shell.h().trace().clear();
    }

    // A press the panel takes plays this sound and an ignored one does not, so the count tells
    // them apart. It is not strictly one per press: switching the music back on plays it twice.
    int taps() { return count("effect play Tap Button.mp3"); }
    int count(const std::string& prefix) {
        int n = 0;
        for (const std::string& line : m_shell.h().trace().lines())
            if (line.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    // Taps take world points while a button's position is relative to its parent, hence the
    // conversion.
    Vec2 gear() const { return PanelHost::centreOf(m_panel->gearButton()); }
    // Opens the panel by the gear once the panel takes touches, and lets the buttons land.
    void openByGear() {
        // 1.6 s clears the 1.5 s opening lock. The 0.65 s after the tap outlasts the 0.6 s lock
        // that the press itself starts, so a test can tap again straight away.
        m_shell.h().wait(1.6f);
        m_shell.h().tap(gear());
        m_shell.h().wait(0.65f);
    }

    Shell m_shell;
    // Plain pointers into the scene built in SetUp. Once home has replaced the stack, tests no
    // longer use them.
    PanelHost* m_host = nullptr;
    SettingPanel* m_panel = nullptr;
};

TEST_F(SettingPanelTest, BuildsClosedWithTheGearAtTheTopLeft) {
    // The gear's opacity doubles as the panel's open or closed state, which is why the tests
    // compare it with kClosed and kOpen.
    EXPECT_EQ(m_panel->gearButton()->getOpacity(), SettingPanel::kClosed);
    EXPECT_EQ(m_panel->gearButton()->getPosition(), ScreenLayout::visibleFramePoint({65, 1073}));
    EXPECT_FLOAT_EQ(m_panel->gearButton()->getScale(), ScreenLayout::panelScale());
    EXPECT_EQ(m_panel->homeButton()->getScale(), 0);
    EXPECT_EQ(m_panel->musicButton()->getScale(), 0);
    EXPECT_EQ(m_panel->musicButton()->getTexture()->getKey(), "SettingItem3.png");
    EXPECT_TRUE(m_shell.h().dispatcher().isEnabled());
}

TEST_F(SettingPanelTest, IgnoresTouchesForItsFirstSecondAndAHalfAndAfterEachPress) {
    m_shell.h().wait(1.4f);
    m_shell.h().tap(gear());
    EXPECT_EQ(taps(), 0);
    EXPECT_EQ(m_panel->gearButton()->getOpacity(), SettingPanel::kClosed);
    // 1.4 s and 0.2 s add up to 1.6 s, just past the lock.
    m_shell.h().wait(0.2f);
    m_shell.h().tap(gear());
    EXPECT_EQ(taps(), 1);
    EXPECT_EQ(m_panel->gearButton()->getOpacity(), SettingPanel::kOpen);
    m_shell.h().wait(0.5f);  // still inside the 0.6 s after the press
    m_shell.h().tap(gear());
    EXPECT_EQ(taps(), 1);
    // 0.5 s and 0.15 s make 0.65 s since the accepted press. The ignored tap in between must not
    // restart the 0.6 s, or this next one would be lost too.
    m_shell.h().wait(0.15f);
    m_shell.h().tap(gear());
    EXPECT_EQ(taps(), 2);
    EXPECT_EQ(m_panel->gearButton()->getOpacity(), SettingPanel::kClosed);
}

TEST_F(SettingPanelTest, GearOpensAndClosesWithTurnsBothWays) {
    openByGear();
    SettingPanel& p = *m_panel;
    // Button spacing is measured in gear widths: with a gear 60 wide, home would land 69 to its
    // right and music 138.
    const float gearWidth = p.gearButton()->getBoundingBox().size.width;
    const Vec2 g = p.gearButton()->getPosition();
    EXPECT_NEAR(p.gearButton()->getRotation(), 360, 1e-3);
    EXPECT_NEAR(p.homeButton()->getPositionX(), g.x + 1.15f * gearWidth, 0.01);
    EXPECT_NEAR(p.musicButton()->getPositionX(), g.x + 2.3f * gearWidth, 0.01);
    EXPECT_FLOAT_EQ(p.homeButton()->getPositionY(), g.y);
    EXPECT_FLOAT_EQ(p.homeButton()->getScale(), ScreenLayout::panelScale());
    EXPECT_FLOAT_EQ(p.musicButton()->getScale(), ScreenLayout::panelScale());

    m_shell.h().tap(gear());
    m_shell.h().wait(0.65f);
    // Closing turns the gear back to 0 instead of on to 720.
    EXPECT_NEAR(p.gearButton()->getRotation(), 0, 1e-3);
    EXPECT_EQ(p.gearButton()->getOpacity(), SettingPanel::kClosed);
    EXPECT_EQ(p.homeButton()->getScale(), 0);
    EXPECT_EQ(p.musicButton()->getScale(), 0);
    EXPECT_EQ(p.homeButton()->getPosition(), g);  // no inset on this window
}

TEST(SettingPanelWide, ClosedButtonsRestOneInsetRightOfTheGear) {
    Shell shell(platform::Size(1536, 2048));
    shell.launch();
    PanelHost* host = nullptr;
    shell.h().run(PanelHost::createScene(&host));
    SettingPanel* panel = host->panel();
    // The panel is opened first because the resting place under test is the one a close leaves
    // behind. The direct calls also avoid waiting for the touch lock.
    panel->OpenSettingPanel();
    shell.h().wait(0.6f);
    panel->CloseSettingPanel();
    shell.h().wait(0.6f);
    EXPECT_FLOAT_EQ(panel->homeButton()->getPositionX(), panel->gearButton()->getPositionX() + 35);
    EXPECT_FLOAT_EQ(panel->musicButton()->getPositionX(), panel->gearButton()->getPositionX() + 35);
}

TEST_F(SettingPanelTest, OpenSettingPanelActsOnlyWhenClosedAndIgnoresTheLock) {
    m_panel->OpenSettingPanel();  // during the first 1.5 s: allowed
    EXPECT_EQ(m_panel->gearButton()->getOpacity(), SettingPanel::kOpen);
    m_shell.h().wait(0.6f);
    // Taken after the opening has finished, so any later difference can only come from the second
    // call.
    const Vec2 home = m_panel->homeButton()->getPosition();
    const float rotation = m_panel->homeButton()->getRotation();
    m_panel->OpenSettingPanel();  // already open: nothing moves or turns
    m_shell.h().wait(0.6f);
    EXPECT_EQ(m_panel->homeButton()->getPosition(), home);
    EXPECT_FLOAT_EQ(m_panel->homeButton()->getRotation(), rotation);
}

TEST_F(SettingPanelTest, OpeningDuringACloseEndsBesideTheGear) {
    m_panel->OpenSettingPanel();
    m_shell.h().wait(0.6f);
    const Vec2 open = m_panel->musicButton()->getPosition();
    m_panel->CloseSettingPanel();
    // The reopening starts from a point partway back. The button must still end where a full
    // opening puts it, so its target cannot depend on where it happens to be.
    m_shell.h().wait(0.2f);  // the music button is still flying back
    m_panel->OpenSettingPanel();
    m_shell.h().wait(0.6f);
    EXPECT_NEAR(m_panel->musicButton()->getPositionX(), open.x, 0.01);
    EXPECT_NEAR(m_panel->musicButton()->getPositionY(), open.y, 0.01);
}

TEST_F(SettingPanelTest, MusicSwitchesMusicAndSoundTogether) {
    openByGear();
    auto& audio = platform::AudioEngine::instance();
    auto& store = platform::SettingsStore::instance();
    // Pressing the music button does not move it, so one point serves both taps.
    const Vec2 music = PanelHost::centreOf(m_panel->musicButton());

    m_shell.h().trace().clear();
    m_shell.h().tap(music);
    EXPECT_FALSE(isMusicOn);
    EXPECT_FALSE(isSoundOn);
    EXPECT_FALSE(store.getBool("isMusicOn", true));
    EXPECT_FALSE(store.getBool("isSoundOn", true));
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0);
    EXPECT_EQ(m_panel->musicButton()->getTexture()->getKey(), "SettingItem4.png");
    EXPECT_EQ(taps(), 1);

    // Waits out the 0.6 s lock of the first press, without which the second tap would be ignored.
    m_shell.h().wait(0.65f);
    m_shell.h().trace().clear();
    m_shell.h().tap(music);
    EXPECT_TRUE(isMusicOn);
    EXPECT_TRUE(isSoundOn);
    // Switching back on restores the music to 0.03, not to full volume, while effects return to 1.
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.03f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1);
    EXPECT_EQ(m_panel->musicButton()->getTexture()->getKey(), "SettingItem3.png");
    EXPECT_EQ(taps(), 2);  // the press, and once more at the restored volume
}

TEST(SettingPanelMusicOff, BuiltWithMusicOffShowsTheOffPicture) {
    Shell shell;
    shell.launch();
    // Has to be set before createScene, because the panel picks its picture while it is being
    // built.
    isMusicOn = false;
    PanelHost* host = nullptr;
    shell.h().run(PanelHost::createScene(&host));
    EXPECT_EQ(host->panel()->musicButton()->getTexture()->getKey(), "SettingItem4.png");
}

// Music switched off in a scene pushed over this one shows off here after the pop.
TEST_F(SettingPanelTest, MusicPictureFollowsTheSettingWhenItsSceneComesBack) {
    PanelHost* cover = nullptr;
    m_shell.h().director().pushScene(PanelHost::createScene(&cover));
    m_shell.h().tick();
    // The covering scene's panel has its own 1.5 s lock, counted from its own start.
    m_shell.h().wait(1.6f);
    m_shell.h().tap(PanelHost::centreOf(cover->panel()->gearButton()));
    m_shell.h().wait(0.65f);
    m_shell.h().tap(PanelHost::centreOf(cover->panel()->musicButton()));
    ASSERT_FALSE(isMusicOn);
    m_shell.h().director().popScene();
    m_shell.h().tick();
    // This panel was never touched. Its picture has to be brought up to date from the shared
    // setting when its scene returns.
    EXPECT_EQ(m_panel->musicButton()->getTexture()->getKey(), "SettingItem4.png");
}

// A looping clip held by one finger while another taps home stops with the home tap.
TEST_F(SettingPanelTest, HomeStopsEveryEffectEvenALoopHeldByAFinger) {
    openByGear();
    auto& audio = platform::AudioEngine::instance();
    audio.playEffect("spa_steam machine.mp3", /*loop=*/true);
    // Cleared after the loop starts, so only the stop caused by the home tap is counted.
    m_shell.h().trace().clear();
    m_shell.h().tap(PanelHost::centreOf(m_panel->homeButton()));
    EXPECT_EQ(count("effect stopall"), 1);
}

TEST_F(SettingPanelTest, HomeSwitchesInputOffStopsTheLevelAndArrivesAtTheLoadingScreen) {
    openByGear();
    int levelCallbacks = 0;
    // Both callbacks are due at 0.2 s, well inside home's 0.4 s wait. They would run if the home
    // tap did not stop the host's timers and actions.
    m_host->scheduleOnce([&](float) { ++levelCallbacks; }, 0.2f, "levelStep");
    m_host->runAction(platform::Sequence::create(
        platform::DelayTime::create(0.2f), platform::CallFunc::create([&] { ++levelCallbacks; })));
    m_shell.h().tap(PanelHost::centreOf(m_panel->homeButton()));
    EXPECT_FALSE(m_shell.h().dispatcher().isEnabled());
    EXPECT_TRUE(SceneFlow::isHomeInProgress());
    EXPECT_EQ(m_host->getNumberOfRunningActions(), 0u);

    // No touch reaches anything meanwhile.
    m_shell.h().wait(0.2f);
    // The home tap has already played the sound, so the check is that the count stays the same,
    // not that it is zero.
    const int before = taps();
    m_shell.h().tap(gear());
    EXPECT_EQ(taps(), before);

    ASSERT_TRUE(m_shell.waitFor("LoadingScreen", 0.3f));
    EXPECT_EQ(levelCallbacks, 0);
    EXPECT_EQ(Director::getInstance()->getSceneStackDepth(), 1u);
    EXPECT_TRUE(m_shell.h().dispatcher().isEnabled());
    EXPECT_FALSE(SceneFlow::isHomeInProgress());
    // One frame, the two waits of openByGear and home's 0.4 s give about 2.67 s. The tolerance is
    // three frames.
    EXPECT_NEAR(m_shell.h().simulatedSeconds(), 1.0 / 60 + 1.6 + 0.65 + 0.4, 0.05);
}

// The popup scene pops itself 0.2 s after the home tap: home still wins, nothing stays behind
// and the input comes back.
TEST_F(SettingPanelTest, HomeFromAPopupSceneThatPopsItself) {
    PanelHost* popup = nullptr;
    ASSERT_TRUE(SceneFlow::pushScene(PanelHost::createScene(&popup)));
    m_shell.h().tick();
    ASSERT_EQ(Director::getInstance()->getSceneStackDepth(), 2u);
    popup->panel()->OpenSettingPanel();
    // One wait covers both the buttons landing and the popup panel's 1.5 s touch lock.
    m_shell.h().wait(1.6f);

    // Starts true so that false proves the callback ran and was refused. It runs on the background
    // child, whose actions go on after the home tap, unlike the host's own.
    bool popped = true;
    popup->background()->runAction(platform::Sequence::create(
        platform::DelayTime::create(0.2f),
        platform::CallFunc::create([&] { popped = SceneFlow::popScene(); })));
    m_shell.h().tap(PanelHost::centreOf(popup->panel()->homeButton()));
    // 0.3 s lies after the pop at 0.2 s and before home arrives at 0.4 s.
    m_shell.h().wait(0.3f);
    EXPECT_FALSE(popped);
    ASSERT_TRUE(m_shell.waitFor("LoadingScreen", 0.2f));
    EXPECT_EQ(Director::getInstance()->getSceneStackDepth(), 1u);
    EXPECT_TRUE(m_shell.h().dispatcher().isEnabled());
    // And the loading screen goes on to the level-select screen.
    EXPECT_TRUE(m_shell.waitFor("LevelScreen", 4.5f));
}

// A level that pushes its popup scene within the 0.4 s gets nothing pushed and does not delay
// home.
TEST_F(SettingPanelTest, HomeBeatsAPushFromTheLevel) {
    openByGear();
    bool pushed = true;
    m_host->background()->runAction(platform::Sequence::create(
        platform::DelayTime::create(0.1f), platform::CallFunc::create([&] {
            pushed = SceneFlow::pushScene(PanelHost::createScene(nullptr));
        })));
    m_shell.h().tap(PanelHost::centreOf(m_panel->homeButton()));
    // 0.45 s leaves only three frames beyond home's 0.4 s, so a wait restarted by the push at 0.1
    // s would miss it.
    ASSERT_TRUE(m_shell.waitFor("LoadingScreen", 0.45f));
    EXPECT_FALSE(pushed);
    EXPECT_EQ(Director::getInstance()->getSceneStackDepth(), 1u);
}

TEST_F(SettingPanelTest, SecondHomeTapIsHarmless) {
    openByGear();
    SceneFlow::goHome();
    SceneFlow::goHome();
    ASSERT_TRUE(m_shell.waitFor("LoadingScreen", 0.45f));
    // Long enough for a second arrival to show, but short of the 3 s after which the loading
    // screen moves on by itself.
    m_shell.h().wait(0.5f);
    EXPECT_EQ(m_shell.h().trace().linesOf("sceneChanged").size(), 1u);
}

TEST_F(SettingPanelTest, PlayVocalStopsThePreviousClipAndDrawsByTheChain) {
    EXPECT_EQ(m_panel->lastPraiseClip(), 0u);
    m_panel->play_vocal();
    const unsigned first = m_panel->lastPraiseClip();
    EXPECT_NE(first, 0u);
    m_panel->play_vocal();
    const auto stops = m_shell.h().trace().linesOf("effect stop");
    ASSERT_EQ(stops.size(), 1u);  // the first call stopped id 0, which is nothing
    // The leading space keeps an id such as 7 from matching the end of 17.
    EXPECT_NE(stops[0].find(" " + std::to_string(first)), std::string::npos);

    // Over many draws the five clips come up at 1/2, 1/6, 1/12, 1/5 and 1/20.
    std::map<std::string, int> counts;
    // With this many draws the spread of the 1/2 share is about 0.003, so the 0.015 tolerance
    // leaves wide room for chance yet still separates neighbouring shares such as 1/5 and 1/6.
    const int draws = 24000;
    m_shell.h().trace().clear();
    for (int i = 0; i < draws; ++i) m_panel->play_vocal();
    for (const std::string& line : m_shell.h().trace().linesOf("effect play")) {
        // "effect play " is 12 characters long, and the cut runs to the end of ".mp3". For
        // perfect.mp3 the extension is found at 19, so 19 + 4 - 12 takes 11 characters.
        counts[line.substr(12, line.find(".mp3") + 4 - 12)]++;
    }
    const std::map<std::string, double> share{{"amzing.mp3", 1.0 / 2},
                                              {"GOOD_JOB.mp3", 1.0 / 6},
                                              {"owsome.mp3", 1.0 / 12},
                                              {"Well_Done.mp3", 1.0 / 5},
                                              {"perfect.mp3", 1.0 / 20}};
    // Catches a clip that never came up as well as one that is not in the table.
    ASSERT_EQ(counts.size(), share.size());
    for (const auto& [clip, p] : share) {
        EXPECT_NEAR(double(counts[clip]) / draws, p, 0.015) << clip;
    }
}

// The levels' praise vocal draws its five clips uniformly, unlike the panel's chain.
TEST(PraiseDraws, RandomVocalIsUniformWhereThePanelsChainIsNot) {
    Shell shell;
    shell.launch();
    PanelHost* host = nullptr;
    shell.h().run(PanelHost::createScene(&host));
    levels::LevelFrame frame;
    // The frame is attached to the host before it is asked for vocals.
    frame.begin(host);
    const int draws = 20000;
    auto shares = [&](auto play) {
        // Clearing on every call keeps one player's draws out of the other's shares.
        shell.h().trace().clear();
        for (int i = 0; i < draws; ++i) play();
        std::map<std::string, double> share;
        for (const std::string& line : shell.h().trace().linesOf("effect play")) {
            // Each line adds 1/20000, so a clip drawn 4000 times ends at 0.2.
            share[line.substr(12, line.find(".mp3") + 4 - 12)] += 1.0 / draws;
        }
        return share;
    };
    const auto uniform = shares([&] { frame.randomVocal(); });
    ASSERT_EQ(uniform.size(), 5u);
    for (const auto& [clip, share] : uniform) EXPECT_NEAR(share, 0.2, 0.015) << clip;
    const auto chain = shares([&] { host->panel()->play_vocal(); });
    EXPECT_NEAR(chain.at("amzing.mp3"), 0.5, 0.015);
    EXPECT_NEAR(chain.at("perfect.mp3"), 0.05, 0.01);
}

TEST(TapSoundTest, PlaysTheButtonSoundWhateverTheSetting) {
    Shell shell;
    isSoundOn = false;
    TapSound();
    // The shell is not launched here, so the whole trace can be compared: one sound and nothing
    // else.
    EXPECT_EQ(shell.h().trace().lines(),
              (std::vector<std::string>{"effect play Tap Button.mp3 false 1"}));
}

}  // namespace
