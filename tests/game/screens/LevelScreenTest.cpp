/*
 * Drives the level-select screen through a simulated app and checks its scrolling list, house
 * picks, reset popup and home button. SetUp launches the app, and build() runs a fresh screen and
 * empties the timeline, so the counts in a test begin at its latest build(). Taps are aimed at
 * points worked out from the current scroll offset, and the results are read from the timeline,
 * the screen's own state, the settings store and globals such as WhichLevel and
 * scroll_percentage_store. Much of the timing turns on the 2 s lock that follows a pick.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/app/ScreenLayout.hpp"
#include "game/levels/LevelScenes.hpp"
#include "game/screens/LevelScreen.hpp"
#include "tests/game/app/ShellTestSupport.hpp"

namespace {

using platform::Director;
using platform::SettingsStore;
using platform::Vec2;
using shelltest::Shell;

constexpr Vec2 kHome{65, 1073};

// The level layer's class of each level 1 to 14 (the class numbers of 11 and 12 differ).
const char* const kLevelClasses[15] = {"",
                                       "RoomClean_View1",
                                       "RoomClean_View2",
                                       "KitchenClean_View3",
                                       "WashRoomClean_View4",
                                       "FishGlassClean_View5",
                                       "HallClean_View6",
                                       "SwimmingPoolClean_View7",
                                       "GardenClean_View8",
                                       "LakeClean_View9",
                                       "DolliClean_View10",
                                       "DrawingColor_View12",
                                       "DogHouseClean_View11",
                                       "CookingStar_View13",
                                       "MainRoomClean_View14"};

// The settings name that holds a level's completion. Its spelling is part of the stored name, so
// correcting it here alone would make the popup tests set a key the screen does not read.
std::string key(int level) {
    return "LevelComplate_" + std::to_string(level);
}

// The first level whose scene is (or is not) built, or 0.
int firstLevel(bool built) {
    for (int level = 1; level <= 14; ++level)
        if (isLevelBuilt(level) == built) return level;
    // Levels start at 1, so 0 is free to mean "none", and callers skip or fall back on it.
    return 0;
}

class LevelScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_shell.launch();
        build();
    }
    // Can be called again within a test to start from a new screen; m_screen then points to the
    // new layer, and pointers taken from the old one must not be used. It returns void because
    // ASSERT_NE needs that.
    void build() {
        m_shell.h().run(LevelScreen::createScene());
        m_screen = m_shell.layer<LevelScreen>();
        ASSERT_NE(m_screen, nullptr);
        m_shell.clearTimeline();
    }
    // The point on screen where house n stands with the current scroll offset.
    Vec2 housePoint(int level) {
        platform::Sprite* house = m_screen->house(level);
        // The house moves with its parent as the list scrolls, so the point has to be asked for
        // again after each scroll.
        return house->getParent()->convertToWorldSpace(house->getPosition());
    }
    // Scrolls house n into the middle of the view and taps it.
    void tapHouse(int level) {
        platform::ScrollView* scroll = m_screen->scrollView();
        const float y = m_screen->house(level)->getPositionY();
        const float lowest = -(LevelScreen::kContentHeight - scroll->getViewSize().height);
        // An offset of 568 - y brings the house to height 568: a house at y = 1268 needs -700. The
        // clamp keeps the offset within what the list can reach, so a house at y = 300, which
        // would need 268, gets 0 and stands lower in the view.
        scroll->setContentOffset(Vec2(0, std::clamp(568 - y, lowest, 0.0f)), false);
        m_shell.h().tap(housePoint(level));
    }
    Vec2 centreOf(platform::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }

    Shell m_shell;
    LevelScreen* m_screen = nullptr;
};

TEST_F(LevelScreenTest, FromALevelTheListShowsTheKeptOffsetAtOnce) {
    // Despite its name the global holds an offset in points, and it must be set before build(),
    // since the new screen takes its starting position from it.
    scroll_percentage_store = -700;
    build();
    EXPECT_FLOAT_EQ(m_screen->scrollView()->getContentOffset().y, -700);
    EXPECT_TRUE(m_screen->scrollView()->isTouchEnabled());
    EXPECT_FALSE(m_screen->isBusy());
}

TEST_F(LevelScreenTest, FromTheMainScreenTheListGlidesFromItsTop) {
    IscomeFromMS = true;
    build();
    // Building the screen uses the flag up, so the next visit does not glide unless the flag is
    // set again.
    EXPECT_FALSE(IscomeFromMS);
    platform::ScrollView* scroll = m_screen->scrollView();
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y,
                    -(LevelScreen::kContentHeight - scroll->getViewSize().height));
    EXPECT_FALSE(scroll->isTouchEnabled());
    m_shell.runFor(1.0f);
    // This tap comes about 1 s after the build and the check half a second later, so an effect
    // that was merely delayed would be caught as well.
    m_shell.h().tap(housePoint(1));
    m_shell.runFor(0.5f);
    EXPECT_EQ(m_shell.countOf("effect play particle 1.mp3"), 0);  // taps wait 1.55 s
    m_shell.runFor(1.2f);
    EXPECT_NEAR(scroll->getContentOffset().y, 0, 0.5);  // house 1 in view after 2.5 s
    EXPECT_TRUE(scroll->isTouchEnabled());
    // The point is worked out anew because the list has moved since the first tap.
    m_shell.h().tap(housePoint(1));
    EXPECT_EQ(m_shell.countOf("effect play particle 1.mp3"), 1);
}

TEST_F(LevelScreenTest, PickStoresTheLevelAndTheOffset) {
    tapHouse(6);
    EXPECT_EQ(WhichLevel, 6);
    // The offset is kept as an int, so its fraction is cut off and the same cast is needed for the
    // comparison.
    EXPECT_EQ(scroll_percentage_store,
              static_cast<int>(m_screen->scrollView()->getContentOffset().y));
    // Shows that house 6 really needed scrolling; with both sides at 0 the comparison above would
    // prove little.
    EXPECT_NE(scroll_percentage_store, 0);
    EXPECT_EQ(m_shell.countOf("effect play particle 1.mp3"), 1);
    EXPECT_FALSE(m_screen->scrollView()->isTouchEnabled());
}

TEST_F(LevelScreenTest, BuiltLevelFadesInAfterFourTenths) {
    const int level = firstLevel(true);
    if (level == 0) GTEST_SKIP() << "no level scene is built yet";
    const double tap = m_shell.h().simulatedSeconds();
    tapHouse(level);
    m_shell.runFor(0.6f);
    // The tolerance is two frames at 60 frames a second, as the fade can only start on a frame.
    EXPECT_NEAR(m_shell.timeOf("transitionStarted fade 1"), tap + 0.4, 2.0 / 60);
}

// A walk over the houses: every level the table holds opens from its house, scrolled into
// view as a child scrolls it, and starts with its own layer.
TEST_F(LevelScreenTest, EveryHouseOfTheTableOpensItsLevel) {
    int opened = 0;
    for (int level = 1; level <= LevelScreen::kLevelCount; ++level) {
        if (!isLevelBuilt(level)) continue;
        // The previous round left a level running, so each round needs its own level-select
        // screen.
        build();
        m_shell.runFor(2.5f);  // the list's glide and lock are over
        tapHouse(level);
        // The 2 s limit leaves room for the 0.4 s before the fade and the 1 s fade itself.
        EXPECT_TRUE(m_shell.waitFor(kLevelClasses[level], 2.0f)) << "house " << level;
        EXPECT_EQ(WhichLevel, level);
        ++opened;
    }
    // Without this the test would pass even if the loop had skipped each level.
    EXPECT_GE(opened, 1);
}

TEST_F(LevelScreenTest, UnbuiltLevelStaysAndTheScreenAnswersAgain) {
    const int level = firstLevel(false);
    if (level == 0) GTEST_SKIP() << "every level is built";
    tapHouse(level);
    m_shell.runFor(0.6f);
    EXPECT_EQ(m_shell.countOf("transitionStarted"), 0);
    EXPECT_EQ(m_shell.countOf("log level select: level " + std::to_string(level) +
                              " is not playable yet"),
              1);
    EXPECT_EQ(m_shell.running(), "LevelScreen");
    // The list scrolls again at 0.6 s although house picks stay locked until 2 s after the tap.
    EXPECT_TRUE(m_screen->scrollView()->isTouchEnabled());
    m_shell.runFor(1.5f);  // the pick's 2 s lock runs out
    tapHouse(level);
    // The unbuilt level's first pick made the sound too, so the second accepted tap brings the
    // count to 2.
    EXPECT_EQ(m_shell.countOf("effect play particle 1.mp3"), 2);
}

TEST_F(LevelScreenTest, OnlyATapPicks) {
    struct Case {
        float drift;
        bool picks;
    };
    // The two drifts sit on either side of the limit: a finger that has moved 10 points is
    // scrolling, one that has moved 9.9 still picks. A new screen for each case keeps a lock or a
    // count from carrying over.
    for (const Case& c : {Case{10.0f, false}, Case{9.9f, true}}) {
        build();
        const Vec2 house = housePoint(1);
        m_shell.h().down(house);
        m_shell.h().up(house + Vec2(0, c.drift));
        EXPECT_EQ(m_shell.countOf("effect play particle 1.mp3"), c.picks ? 1 : 0) << c.drift;
    }
}

TEST_F(LevelScreenTest, TouchesOutsideTheViewOrOnNoHousePickNothing) {
    m_shell.h().tap({30, 30});
    m_shell.h().tap({320, 1200});
    // The bare prefix counts any sound effect, not only the pick's.
    EXPECT_EQ(m_shell.countOf("effect play"), 0);
    EXPECT_FALSE(m_screen->isBusy());
}

TEST_F(LevelScreenTest, CompletedLevelOffersTheResetPopupAndCloseKeepsIt) {
    SettingsStore::instance().setBool(key(2), true);
    const double tap = m_shell.h().simulatedSeconds();
    tapHouse(2);
    EXPECT_TRUE(m_screen->isResetPopupOpen());
    EXPECT_FALSE(m_screen->scrollView()->isTouchEnabled());
    m_shell.runFor(1.0f);
    const Vec2 close = centreOf(m_screen->closeButton());
    m_shell.h().tap(close);  // the pick's 2 s lock still runs
    EXPECT_EQ(m_shell.countOf("effect play click_btn.mp3"), 0);
    // Waits only for what is left until 2.05 s after the pick, just past its 2 s lock, however
    // many frames the taps in between took.
    m_shell.runFor(static_cast<float>(tap + 2.05 - m_shell.h().simulatedSeconds()));
    m_shell.h().tap(close);
    EXPECT_EQ(m_shell.countOf("effect play click_btn.mp3"), 1);
    m_shell.runFor(1.0f);
    EXPECT_FALSE(m_screen->isResetPopupOpen());
    // Closing the popup leaves the completion stored; only the reset button clears it.
    EXPECT_TRUE(SettingsStore::instance().getBool(key(2)));
    EXPECT_TRUE(m_screen->scrollView()->isTouchEnabled());
    EXPECT_EQ(m_shell.countOf("transitionStarted"), 0);
    // Usable again: the same house offers the popup again, and only one popup layer is kept.
    tapHouse(2);
    EXPECT_TRUE(m_screen->isResetPopupOpen());
    m_shell.runFor(0.5f);
    int popupLayers = 0;
    for (platform::Node* child : m_screen->getChildren())
        if (child->getLocalZOrder() == 100) ++popupLayers;
    // Had the first popup's two layers been left behind, the count would be 4.
    EXPECT_EQ(popupLayers, 2);  // this opening's dim layer and popup layer
}

TEST_F(LevelScreenTest, ResetClearsTheKeyAndStartsTheLevelNineTenthsLater) {
    // With no level built, level 1 still lets the clearing of the key be checked; the last branch
    // then expects to stay on this screen.
    const int level = firstLevel(true) != 0 ? firstLevel(true) : 1;
    SettingsStore::instance().setBool(key(level), true);
    tapHouse(level);
    m_shell.runFor(2.05f);
    const double press = m_shell.h().simulatedSeconds();
    m_shell.h().tap(centreOf(m_screen->resetButton()));
    m_shell.runFor(0.3f);
    // The default passed here is true, so a missing key would fail the check: the reset has to
    // store false.
    EXPECT_FALSE(SettingsStore::instance().getBool(key(level), true));
    EXPECT_GE(m_shell.countOf("settingsFlushed"), 1);
    // A tap in the gap between the press's lock and the start picks nothing more.
    m_shell.runFor(0.55f);
    // This is about 0.85 s after the press, shortly before the start at 0.9 s. Another house is
    // tapped so that an accepted pick would show in WhichLevel.
    tapHouse(level == 1 ? 2 : 1);
    m_shell.runFor(0.3f);
    EXPECT_EQ(WhichLevel, level);
    if (isLevelBuilt(level)) {
        EXPECT_NEAR(m_shell.timeOf("transitionStarted fade 1"), press + 0.9, 2.0 / 60);
    } else {
        EXPECT_EQ(m_shell.running(), "LevelScreen");
    }
}

TEST_F(LevelScreenTest, HomeReactsAtTouchBeginAndReturnsToTheMainScreen) {
    const double tap = m_shell.h().simulatedSeconds();
    m_shell.h().down(kHome);
    // Checked before the finger lifts, which ties the sound and the changed opacity to the touch's
    // beginning.
    EXPECT_EQ(m_shell.countOf("effect play Tap Button.mp3"), 1);
    EXPECT_EQ(m_screen->homeButton()->getOpacity(), 254);
    m_shell.h().up(kHome);
    m_shell.runFor(0.3f);
    tapHouse(1);  // on the way home: ignored
    m_shell.runFor(0.4f);
    EXPECT_EQ(m_shell.countOf("effect play particle 1.mp3"), 0);
    EXPECT_EQ(m_shell.running(), "MainScreen");
    // The change is asked for 0.6 s after the touch and shows a frame later. It is a plain scene
    // change, so no transition may be recorded.
    EXPECT_NEAR(m_shell.timeOf("sceneChanged MainScreen"), tap + 0.6 + 1.0 / 60, 2.0 / 60);
    EXPECT_EQ(m_shell.countOf("transitionStarted"), 0);
}

TEST_F(LevelScreenTest, HomeIsOffWhileTheResetPopupIsOpen) {
    SettingsStore::instance().setBool(key(1), true);
    tapHouse(1);
    // Lets the pick's 2 s lock run out, so that only the open popup can be what holds the home
    // button back.
    m_shell.runFor(2.1f);
    m_shell.h().tap(kHome);
    // Longer than the 0.6 s that home takes, so a change that was under way would have happened by
    // now.
    m_shell.runFor(0.7f);
    EXPECT_EQ(m_shell.running(), "LevelScreen");
}

// The level-to-scene table: each built level starts its own class; the class numbers of
// levels 11 and 12 differ from the level numbers.
TEST(LevelScenesTable, EachLevelStartsItsOwnClass) {
    Shell shell;
    shell.launch();
    const char* const* classes = kLevelClasses;
    for (int level = 1; level <= 14; ++level) {
        // Called before the built check on purpose: an unbuilt level must give a null scene, not
        // merely be reported as unbuilt.
        platform::Scene* scene = createLevelScene(level);
        if (!isLevelBuilt(level)) {
            EXPECT_EQ(scene, nullptr) << level;
            continue;
        }
        ASSERT_NE(scene, nullptr) << level;
        EXPECT_EQ(scene->layerClassName(), classes[level]);
    }
    // The numbers just outside both ends of the table, and a negative one, must give no scene
    // either.
    for (int level : {-1, 0, 15}) {
        EXPECT_FALSE(isLevelBuilt(level));
        EXPECT_EQ(createLevelScene(level), nullptr);
    }
}

}  // namespace
