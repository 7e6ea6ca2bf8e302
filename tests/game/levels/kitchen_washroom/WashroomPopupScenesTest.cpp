// The tub, toilet and wash-basin scenes of level 4, each pushed over a covered level and
// played through to its pop; their locks, wear counts, releases and object steps; home pressed
// inside one of them.
#include <gtest/gtest.h>

#include <functional>

#include "game/levels/common/LevelConstants.hpp"
#include "game/screens/SceneFlow.hpp"
#include "game/screens/SettingPanel.hpp"
#include "tests/game/levels/kitchen_washroom/WashroomAccess.hpp"

namespace {

using kitchentest::Bench;
using platform::Vec2;
using namespace washroomtest;

// A close-up scene pushed over a covered scene, running after one frame.
template <class Popup>
Popup* pushPopup(Bench& b) {
    WhichLevel = 4;
    b.h().run(coveredScene());
    platform::Scene* scene = Popup::createScene();
    b.h().director().pushScene(scene);
    b.h().tick();
    return layerOf<Popup>(scene);
}

void playTub(Bench& b, WashroomPopupScene& p) {
    auto& tub = static_cast<TubCleanPopupV4&>(p);
    playSprayAndScrubber(b, p, kHookFinger);
    tapGerms(b, tub);
    b.h().wait(1.0f);  // the towel comes in
    playTowel(b, p);
    b.h().wait(1.0f);  // the tap hint comes 1 s after the towel has left
    ASSERT_TRUE(p.tapHint()->isVisible());
    b.tapAt(Bench::screenOf(p.tapHint()->getParent(),
                            TubCleanPopupV4::kFaucetArea.origin + Vec2(40, 40)));
}

void playToilet(Bench& b, WashroomPopupScene& p) {
    auto& toilet = static_cast<ToiletCleanPopupV4&>(p);
    playSprayAndScrubber(b, p, kLiftFinger);
    b.h().wait(1.0f);
    playTowel(b, p);
    b.h().wait(1.0f);
    b.rub(Bench::screenOf(p.tool(4)), Bench::screenOf(toilet.foam()) + kHookFinger, 255);
    b.h().wait(1.1f);
    ASSERT_TRUE(p.tapHint()->isVisible());
    b.tapAt(Bench::screenOf(p.tapHint()));
}

void playBasin(Bench& b, WashroomPopupScene& p) {
    playSprayAndScrubber(b, p, kLiftFinger);
    b.h().wait(1.0f);
    playTowel(b, p);
    ASSERT_TRUE(p.tapHint()->isVisible());
    b.tapAt(Bench::screenOf(p.tapHint()->getParent(),
                            GendiCleanPopupV4::kDrainArea.origin + Vec2(43, 48)));
}

struct PopupCase {
    const char* name;
    std::function<WashroomPopupScene*(Bench&)> push;
    std::function<void(Bench&, WashroomPopupScene&)> play;
    float popSeconds;  // from the object's tap to the pop
};

const PopupCase kPopups[] = {
    {"Tub", [](Bench& b) { return pushPopup<TubCleanPopupV4>(b); }, playTub, 5.0f},
    {"Toilet", [](Bench& b) { return pushPopup<ToiletCleanPopupV4>(b); }, playToilet, 3.5f},
    {"Basin", [](Bench& b) { return pushPopup<GendiCleanPopupV4>(b); }, playBasin, 4.0f},
};

struct PopupOnWindow {
    PopupCase popup;
    kitchentest::Window window;
};

void PrintTo(const PopupCase& c, std::ostream* os) {
    *os << c.name;
}
void PrintTo(const PopupOnWindow& c, std::ostream* os) {
    *os << c.popup.name << " on " << c.window.name;
}

std::vector<PopupOnWindow> allPopupsOnAllWindows() {
    std::vector<PopupOnWindow> cases;
    for (const PopupCase& popup : kPopups) {
        for (const kitchentest::Window& window : kitchentest::kWindows) {
            cases.push_back({popup, window});
        }
    }
    return cases;
}

class PopupPlaythrough : public ::testing::TestWithParam<PopupOnWindow> {};

TEST_P(PopupPlaythrough, PlaysToTheEndAndPopsBackToTheCoveredLevel) {
    Bench b(GetParam().window.pixels);
    const PopupCase& c = GetParam().popup;
    WashroomPopupScene* p = c.push(b);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(b.h().director().getSceneStackDepth(), 2u);
    b.h().wait(3.05f);
    ASSERT_EQ(p->tool(1)->getOpacity(), levels::kReady);

    c.play(b, *p);
    for (int i = 1; i <= p->spraySpotCount(); ++i) EXPECT_EQ(p->spraySpot(i)->getOpacity(), 0);
    for (int i = 1; i <= p->towelDustCount(); ++i) EXPECT_EQ(p->towelDust(i)->getOpacity(), 0);
    for (int k = 1; k <= p->toolCount(); ++k) EXPECT_EQ(p->tool(k)->getOpacity(), levels::kWaiting);
    EXPECT_EQ(b.h().director().getSceneStackDepth(), 2u);

    b.h().wait(c.popSeconds - 0.1f);
    EXPECT_EQ(b.h().director().getSceneStackDepth(), 2u);
    b.h().wait(0.2f);
    EXPECT_EQ(b.h().director().getSceneStackDepth(), 1u);
    EXPECT_TRUE(b.h().trace().linesOf("settingBool").empty());  // a close-up stores nothing
    EXPECT_EQ(timesPlayed(b.h().trace(), "cheer.mp3"), 0);
}

INSTANTIATE_TEST_SUITE_P(PopupsAndWindows, PopupPlaythrough,
                         ::testing::ValuesIn(allPopupsOnAllWindows()), [](const auto& test) {
                             return std::string(test.param.popup.name) + "On" +
                                    test.param.window.name;
                         });

class PopupEdges : public ::testing::TestWithParam<PopupCase> {};

// The spray is home after 2 s, but nothing answers before the 3 s lock ends.
TEST_P(PopupEdges, SprayWaitsForTheFirstLock) {
    Bench b;
    WashroomPopupScene* p = GetParam().push(b);
    b.h().wait(2.5f);
    EXPECT_EQ(p->tool(1)->getOpacity(), levels::kReady);
    b.h().down(Bench::screenOf(p->tool(1)));
    EXPECT_NE(p->tool(1)->getTag(), levels::kDragged);
    b.h().up(Bench::screenOf(p->tool(1)));
    b.h().wait(0.6f);
    b.h().down(Bench::screenOf(p->tool(1)));
    EXPECT_EQ(p->tool(1)->getTag(), levels::kDragged);
}

// A spray spot builds in steps of 7 and is full (set to 255) on its 36th covered move; the
// scrubber wipes it in steps of 7 and it is gone on its 35th.
TEST_P(PopupEdges, SpraySpotFullOnThirtySixthMoveAndWipedOnThirtyFifth) {
    Bench b;
    WashroomPopupScene* p = GetParam().push(b);
    b.h().wait(3.05f);
    platform::Sprite* spot = p->spraySpot(1);
    b.rub(Bench::screenOf(p->tool(1)), Bench::screenOf(spot) + kSprayFinger, 35);
    EXPECT_EQ(spot->getOpacity(), 245);
    b.rub(Bench::screenOf(p->tool(1)), Bench::screenOf(spot) + kSprayFinger, 1);
    EXPECT_EQ(spot->getOpacity(), 255);
    EXPECT_EQ(p->progress(), 1);

    for (int i = 2; i <= p->spraySpotCount(); ++i)
        b.rub(Bench::screenOf(p->tool(1)), Bench::screenOf(p->spraySpot(i)) + kSprayFinger, 40);
    b.h().wait(2.1f);
    ASSERT_EQ(p->popupStep(), 2);
    ASSERT_EQ(p->tool(2)->getOpacity(), levels::kReady);
    // The tub's cleaner reaches 80 units left of the finger, the sponges straight above it.
    const Vec2 finger = GetParam().name == std::string("Tub") ? kHookFinger : kLiftFinger;
    b.rub(Bench::screenOf(p->tool(2)), Bench::screenOf(spot) + finger, 34);
    EXPECT_EQ(spot->getOpacity(), 255 - 34 * 7);
    b.rub(Bench::screenOf(p->tool(2)), Bench::screenOf(spot) + finger, 1);
    EXPECT_EQ(spot->getOpacity(), 0);
    EXPECT_NE(spot->getPosition(), levels::kParked);  // a wiped spot stays where it is
}

// Released anywhere, the spray goes home at once, stops its sound, shows its first picture
// and hides the indicators; picked up again it marks only the spots still to do.
TEST_P(PopupEdges, ReleasedSprayGoesHomeAndMarksOnlySpotsStillToDo) {
    Bench b;
    WashroomPopupScene* p = GetParam().push(b);
    b.h().wait(3.05f);
    const Vec2 home = p->tool(1)->getPosition();
    b.rub(Bench::screenOf(p->tool(1)), Bench::screenOf(p->spraySpot(1)) + kSprayFinger, 40);
    EXPECT_EQ(p->tool(1)->getPosition(), home);
    EXPECT_EQ(p->hitSprite()->getPosition(), levels::kParked);
    for (int n = 1; n <= WashroomPopupScene::kIndicatorCount; ++n)
        EXPECT_FALSE(p->frame().indicator(n)->isVisible());
    bool stopped = false;
    for (const std::string& line : b.h().trace().linesOf("effect"))
        stopped = stopped || line.rfind("effect stopall", 0) == 0;
    EXPECT_TRUE(stopped);  // the spray's loop ends

    b.h().down(Bench::screenOf(p->tool(1)));
    b.h().tick();
    EXPECT_FALSE(p->frame().indicator(1)->isVisible());  // spot 1 is done
    EXPECT_TRUE(p->frame().indicator(2)->isVisible());
}

// The object's own step answers only once the towel has left.
TEST_P(PopupEdges, ObjectStepDoesNothingBeforeTheTowelIsDone) {
    Bench b;
    WashroomPopupScene* p = GetParam().push(b);
    b.h().wait(3.05f);
    const int taps = timesPlayed(b.h().trace(), "Tap Button.mp3");
    for (const Vec2 at : {Vec2(553, 721), Vec2(330, 740), Vec2(558, 838)}) {
        b.tapAt(Bench::screenOf(p->tapHint()->getParent(), at));
    }
    EXPECT_EQ(timesPlayed(b.h().trace(), "Tap Button.mp3"), taps);
    b.h().wait(6.0f);
    EXPECT_EQ(b.h().director().getSceneStackDepth(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupEdges, ::testing::ValuesIn(kPopups),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(TubCleanPopupV4, GermsWaitForTheCleanerAndEachTapLocksForOneSecond) {
    Bench b;
    TubCleanPopupV4* tub = pushPopup<TubCleanPopupV4>(b);
    b.h().wait(3.05f);
    b.tapAt(Bench::screenOf(tub->germ(1)));
    EXPECT_EQ(tub->germ(1)->getOpacity(), levels::kWaiting);  // wiggling, but not yet
    playSprayAndScrubber(b, *tub, kHookFinger);
    b.h().wait(0.6f);
    for (int k = 1; k <= TubCleanPopupV4::kGermCount; ++k)
        ASSERT_EQ(tub->germ(k)->getOpacity(), levels::kReady);

    b.tapAt(Bench::screenOf(tub->germ(1)));
    b.tapAt(Bench::screenOf(tub->germ(2)));  // within the second: ignored
    EXPECT_EQ(tub->germ(1)->getOpacity(), levels::kWaiting);
    EXPECT_EQ(tub->germ(2)->getOpacity(), levels::kReady);
    EXPECT_EQ(tub->progress(), 1);
    b.h().wait(1.0f);
    b.tapAt(Bench::screenOf(tub->germ(2)));
    EXPECT_EQ(tub->progress(), 2);
    b.h().wait(1.0f);
    EXPECT_EQ(tub->germ(1)->getScale(), 0.0f);  // spun away
    EXPECT_EQ(timesPlayed(b.h().trace(), "germ.mp3"), 2);
}

TEST(ToiletCleanPopupV4, FlushSwirlsTheBowlAndBringsCleanWater) {
    Bench b;
    ToiletCleanPopupV4* toilet = pushPopup<ToiletCleanPopupV4>(b);
    b.h().wait(3.05f);
    playToilet(b, *toilet);
    EXPECT_EQ(toilet->foam()->getOpacity(), levels::kReady);
    EXPECT_EQ(toilet->toilet()->getOpacity(), levels::kWaiting);
    b.h().wait(2.1f);
    EXPECT_EQ(toilet->dirtyWater()->getScale(), 0.0f);
    EXPECT_EQ(toilet->bowlDirt()->getScale(), 0.0f);
    EXPECT_GT(toilet->cleanWater()->getScale(), 0.0f);
    EXPECT_EQ(timesPlayed(b.h().trace(), "GendiWaterSound.mp3"), 1);
}

// Home pressed inside a close-up scene: the whole stack becomes the loading screen, and the
// scene's own pop, coming later, does not disturb it.
TEST(WashroomPopupScene, HomePressedInsideACloseUpLeavesForTheLoadingScreen) {
    Bench b;
    GendiCleanPopupV4* basin = pushPopup<GendiCleanPopupV4>(b);
    b.h().wait(3.05f);
    playSprayAndScrubber(b, *basin, kLiftFinger);
    b.h().wait(1.0f);
    playTowel(b, *basin);
    b.tapAt(Bench::screenOf(basin->tapHint()->getParent(),
                            GendiCleanPopupV4::kDrainArea.origin + Vec2(43, 48)));
    SettingPanel* panel = basin->frame().settingPanel();
    ASSERT_NE(panel, nullptr);
    constexpr int kGearZ = 5;  // the settings panel's gear and home buttons
    constexpr int kHomeZ = 2;
    b.tapAt(Bench::screenOf(Bench::childAtZ(panel, kGearZ)));
    b.h().wait(0.7f);
    b.tapAt(Bench::screenOf(Bench::childAtZ(panel, kHomeZ)));
    b.h().wait(1.5f);
    ASSERT_NE(b.h().runningScene(), nullptr);
    EXPECT_EQ(b.h().runningScene()->layerClassName(), "LoadingScreen");
    EXPECT_EQ(b.h().director().getSceneStackDepth(), 1u);
    b.h().wait(5.0f);  // past the basin's own pop, 4 s after the drain tap, and the loading
    ASSERT_NE(b.h().runningScene(), nullptr);
    EXPECT_EQ(b.h().runningScene()->layerClassName(), "LevelScreen");
    EXPECT_EQ(b.h().director().getSceneStackDepth(), 1u);
}

}  // namespace
