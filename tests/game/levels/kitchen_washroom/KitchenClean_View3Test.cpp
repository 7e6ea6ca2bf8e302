// Level 3, the kitchen: its task chain from the first lock to the stored completion through
// the pipeline popup and the fridge popup scene, and the edges that decide whether a child
// gets through.
#include <gtest/gtest.h>

#include <string>

#include "game/levels/common/InScenePopup.hpp"
#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelFrame.hpp"
#include "game/levels/kitchen_washroom/KitchenClean_View3.hpp"
#include "tests/game/levels/kitchen_washroom/FridgeAccess.hpp"
#include "tests/game/levels/kitchen_washroom/KitchenAccess.hpp"

namespace {

using kitchentest::Bench;
using platform::Vec2;
using Access = KitchenClean_View3Access;
using Task = KitchenClean_View3::Task;

constexpr float kPopupPieceLift = 55;  // tray pipes ride this far above the finger

KitchenClean_View3* startKitchen(Bench& b) {
    platform::Scene* scene = KitchenClean_View3::createScene();
    b.h().run(scene);
    return Access::of(scene);
}

void playTrash(Bench& b, Access& a) {
    kitchentest::binAllTrash(b, a.trash(), a.frame());
    b.h().wait(3.3f);  // last landing 0.6 s, dustbin out 1.5 s, towel in 1 s
}

void playTowel(Bench& b, Access& a) {
    for (int n = 1; n <= 5; ++n) {
        b.rub(Bench::screenOf(a.towel()),
              Bench::screenOf(a.spot(n)) - Vec2(0, kitchentest::kToolLift),
              kitchentest::kMovesToClearSpot + 5);
    }
    b.h().wait(1.2f);  // the towel leaves in 1 s
}

void playFixAndMovableItems(Bench& b, Access& a) {
    for (int k = 1; k <= 2; ++k) {
        b.tapAt(Bench::screenOf(a.fixItem(k)));
        b.h().wait(0.3f);  // 0.2 s lock after each tap
    }
    for (int t = 1; t <= 2; ++t) {
        b.drag(Bench::screenOf(a.movable(t)),
               Bench::screenOf(a.silhouette(t)) - Vec2(0, kitchentest::kToolLift));
        b.h().wait(0.2f);
    }
}

void openPipeline(Bench& b, Access& a) {
    b.tapAt(Bench::screenOf(a.pipelineTrigger()));
    b.h().wait(2.6f);  // 1 s until it slides, 0.5 s slide, tray pipes ready 1 s later
}

// Tray pipe k dragged onto its gap on the pipeline.
void fitPipe(Bench& b, Access& a, int k) {
    b.drag(Bench::screenOf(a.trayPipe(k)),
           Bench::screenOf(a.fittedPipe(k)) - Vec2(0, kPopupPieceLift));
}

void playPipeline(Bench& b, Access& a) {
    openPipeline(b, a);
    for (int k = 1; k <= 3; ++k) {
        fitPipe(b, a, k);
        b.h().wait(2.3f);  // 2.2 s lock after each fit
    }
    b.h().wait(2.0f);  // last praise at 2.7 s, 1 s, the slide out
}

void playDecoration(Bench& b, Access& a) {
    for (int c = 1; c <= 5; ++c) {
        b.tapAt(Bench::screenOf(a.deco().categoryThumb(c)));
        b.h().wait(3.1f);
        b.tapAt(Bench::screenOf(a.deco().designThumb(6)));  // shown once the list has scrolled
        b.h().wait(1.6f);
        if (c == 5) break;
        b.tapAt(Bench::screenOf(a.deco().mainToolButton()));
        b.h().wait(3.5f);
    }
}

void playUntilFridge(Bench& b, Access& a) {
    b.h().wait(3.1f);
    playTrash(b, a);
    playTowel(b, a);
    playFixAndMovableItems(b, a);
    playPipeline(b, a);
}

// Everything up to the decoration stage, with the fridge scene skipped (its own tests play it).
void reachDecoration(Bench& b, Access& a) {
    playUntilFridge(b, a);
    a.level.setFridgeSceneFactory([] { return static_cast<platform::Scene*>(nullptr); });
    b.tapAt(Bench::screenOf(a.fridgeTrigger()));
    b.h().wait(4.1f);
}

void chooseCategory(Bench& b, Access& a, int c) {
    b.tapAt(Bench::screenOf(a.deco().categoryThumb(c)));
    b.h().wait(3.1f);
}

void backToCategories(Bench& b, Access& a) {
    b.tapAt(Bench::screenOf(a.deco().mainToolButton()));
    b.h().wait(3.5f);
}

class KitchenOnWindow : public ::testing::TestWithParam<kitchentest::Window> {};

TEST_P(KitchenOnWindow, PlaysFromFirstTaskToStoredCompletion) {
    Bench b(GetParam().pixels);
    KitchenClean_View3* level = startKitchen(b);
    ASSERT_NE(level, nullptr);
    Access a{*level};
    b.h().wait(3.1f);
    ASSERT_EQ(a.task(), Task::Trash);

    playTrash(b, a);
    ASSERT_EQ(a.task(), Task::Towel);
    playTowel(b, a);
    ASSERT_EQ(a.task(), Task::FixByTap);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(a.spot(n)->getOpacity(), 0) << "spot " << n;
    playFixAndMovableItems(b, a);
    ASSERT_EQ(a.task(), Task::Pipeline);
    EXPECT_EQ(a.fixItem(1)->getRotation(), 0);
    EXPECT_TRUE(a.tapHint()->isVisible());

    openPipeline(b, a);
    ASSERT_TRUE(a.popupOpen());
    EXPECT_FLOAT_EQ(a.popupLayer()->getPositionY(), 3 * LongdeviceScaleYDiff);
    for (int k = 1; k <= 3; ++k) {
        fitPipe(b, a, k);
        EXPECT_TRUE(a.fittedPipe(k)->isVisible());
        b.h().wait(2.3f);
    }
    b.h().wait(2.0f);
    ASSERT_EQ(a.task(), Task::Fridge);
    EXPECT_FALSE(a.popupOpen());
    // Parked where it was built, out of sight on every window.
    EXPECT_EQ(a.popupLayer()->getPosition(), levels::InScenePopup::parkedPosition());

    b.tapAt(Bench::screenOf(a.fridgeTrigger()));
    b.h().wait(0.6f);
    FridgeCleanPopupV3* fridge = FridgeCleanPopupV3Access::of(b.h().runningScene());
    ASSERT_NE(fridge, nullptr);
    FridgeCleanPopupV3Access f{*fridge};
    b.h().wait(3.1f);
    kitchentest::playFridgeTrash(b, f);
    kitchentest::playFridgeTowel(b, f);
    kitchentest::placeVegetables(b, f, FridgeCleanPopupV3::kVegetableCount);
    b.h().wait(1.1f);
    ASSERT_EQ(Access::of(b.h().runningScene()), level);  // popped back to the kitchen

    b.h().wait(3.5f);  // praise 1 s, side panel 1.5 s later, thumbnails in 1 s
    ASSERT_EQ(a.task(), Task::Decoration);
    EXPECT_FLOAT_EQ(a.deco().sidePanel()->getScaleX(), 1.0f);
    // On a wide window (inset 35) the panels and the button sit 105 units further right.
    EXPECT_FLOAT_EQ(a.deco().sidePanel()->getPositionX(), 579 + 3 * LongdeviceScaleXDiff);
    EXPECT_FLOAT_EQ(a.deco().mainToolButton()->getPositionX(), 577 + 3 * LongdeviceScaleXDiff);
    EXPECT_FLOAT_EQ(a.deco().categoryThumb(5)->getPositionX(), 579 + 3 * LongdeviceScaleXDiff);
    EXPECT_EQ(a.fridgeTrigger()->getPosition(), Vec2(592, 655));  // the room does not move
    playDecoration(b, a);
    EXPECT_FLOAT_EQ(a.deco().subPanel()->getPositionX(), 579 + 3 * LongdeviceScaleXDiff);
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(a.slot(c)->getOpacity(), levels::kReady);
    EXPECT_TRUE(platform::SettingsStore::instance().getBool("LevelComplate_3"));
    EXPECT_EQ(kitchentest::timesPlayed(b.h().trace(), "cheer.mp3"), 2);  // fridge and level
}

INSTANTIATE_TEST_SUITE_P(Windows, KitchenOnWindow, ::testing::ValuesIn(kitchentest::kWindows),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(KitchenClean_View3, TouchInTheFirstThreeSecondsIsIgnoredThoughTrashIsReady) {
    Bench b;
    Access a{*startKitchen(b)};
    b.h().wait(2.5f);
    EXPECT_EQ(a.trash().piece(1)->getOpacity(), levels::kReady);
    EXPECT_TRUE(a.frame().indicator(9)->isVisible());
    b.h().down(Bench::screenOf(a.trash().piece(1)));
    EXPECT_NE(a.trash().piece(1)->getTag(), levels::kDragged);
    b.h().up(Bench::screenOf(a.trash().piece(1)));
    b.h().wait(0.6f);
    b.h().down(Bench::screenOf(a.trash().piece(1)));
    EXPECT_EQ(a.trash().piece(1)->getTag(), levels::kDragged);
}

// The praise 2.7 s after a drop belongs to the pipe fitted at that drop, even when the child
// has picked another tray pipe after the 2.2 s lock.
TEST(KitchenClean_View3, PipelinePraiseGoesToThePipeFittedAtTheDrop) {
    Bench b;
    Access a{*startKitchen(b)};
    b.h().wait(3.1f);
    playTrash(b, a);
    playTowel(b, a);
    playFixAndMovableItems(b, a);
    openPipeline(b, a);
    fitPipe(b, a, 1);
    b.h().wait(2.3f);  // the lock is over, the praise not yet given
    b.h().down(Bench::screenOf(a.trayPipe(2)));
    b.h().tick();
    ASSERT_EQ(a.popupStep(), 2);
    b.h().wait(0.5f);
    const Vec2 praised = a.frame().praiseParticle()->getPosition();
    EXPECT_EQ(praised, a.fittedPipe(1)->getPosition());
    EXPECT_NE(praised, a.fittedPipe(2)->getPosition());
    b.h().up(Bench::screenOf(a.trayPipe(2)));
}

// A fridge scene that cannot be built is skipped: no push, and the level carries on to its
// praise and its decoration panel.
TEST(KitchenClean_View3, FridgeSceneThatFailsToBuildIsSkipped) {
    struct BrokenLayer : platform::Layer {
        bool init() override { return false; }
    };
    Bench b;
    KitchenClean_View3* level = startKitchen(b);
    Access a{*level};
    playUntilFridge(b, a);
    level->setFridgeSceneFactory([] { return levels::wrapLevelInScene<BrokenLayer>(); });
    b.h().trace().clear();
    b.tapAt(Bench::screenOf(a.fridgeTrigger()));
    b.h().wait(0.6f);
    EXPECT_EQ(b.h().runningScene(), level->getScene());
    EXPECT_EQ(b.h().director().getSceneStackDepth(), 1u);
    EXPECT_FALSE(b.h().trace().logLines().empty());
    b.h().wait(3.5f);
    EXPECT_EQ(a.task(), Task::Decoration);
    EXPECT_EQ(a.frame().praiseParticle()->getPosition(), Vec2(606, 609));
    EXPECT_FLOAT_EQ(a.deco().sidePanel()->getScaleX(), 1.0f);
}

// While the fridge covers it the level is paused: its praise and side panel wait for the pop.
TEST(KitchenClean_View3, LevelWaitsUnderThePushedFridge) {
    Bench b;
    KitchenClean_View3* level = startKitchen(b);
    Access a{*level};
    playUntilFridge(b, a);
    b.tapAt(Bench::screenOf(a.fridgeTrigger()));
    b.h().wait(0.6f);
    ASSERT_NE(FridgeCleanPopupV3Access::of(b.h().runningScene()), nullptr);
    EXPECT_EQ(b.h().director().getSceneStackDepth(), 2u);
    b.h().wait(6.0f);
    EXPECT_EQ(a.task(), Task::Fridge);
    EXPECT_FLOAT_EQ(a.deco().sidePanel()->getScaleX(), 0.0f);
    EXPECT_GT(a.frame().background()->getNumberOfRunningActions(), 0u);  // the held sequence
}

// The hidden triggers answer by box and opacity alone: 7 and 7 x 25 times "Dummy.png" (20 x
// 20), edges included.
struct TriggerEdge {
    const char* name;
    bool fridge;
    Vec2 offset;  // from the trigger's centre, game-layer units
    bool opens;
};
constexpr TriggerEdge kTriggerEdges[] = {
    {"PipelineCorner", false, {-70, 70}, true},
    {"PipelineJustOutside", false, {-71, 0}, false},
    {"FridgeTopEdge", true, {70, 250}, true},
    {"FridgeJustAbove", true, {0, 251}, false},
};

class KitchenTrigger : public ::testing::TestWithParam<TriggerEdge> {};

TEST_P(KitchenTrigger, AnswersInsideItsBoxEdgesIncluded) {
    const TriggerEdge& edge = GetParam();
    Bench b;
    Access a{*startKitchen(b)};
    b.h().wait(3.1f);
    playTrash(b, a);
    playTowel(b, a);
    playFixAndMovableItems(b, a);
    if (edge.fridge) playPipeline(b, a);
    platform::Sprite* trigger = edge.fridge ? a.fridgeTrigger() : a.pipelineTrigger();
    ASSERT_EQ(trigger->getOpacity(), levels::kReady);
    const Vec2 at = Bench::screenOf(trigger->getParent(), trigger->getPosition() + edge.offset);
    b.tapAt(at);
    EXPECT_EQ(trigger->getOpacity() == levels::kWaiting, edge.opens);
}

INSTANTIATE_TEST_SUITE_P(Edges, KitchenTrigger, ::testing::ValuesIn(kTriggerEdges),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(KitchenClean_View3, DesignListAnswersOnlyToATap) {
    Bench b;
    Access a{*startKitchen(b)};
    reachDecoration(b, a);
    chooseCategory(b, a, 2);
    const Vec2 design = Bench::screenOf(a.deco().designThumb(7));
    b.h().down(design);
    b.h().up(design + Vec2(0, 10));  // a scroll, not a tap
    b.h().tick();
    EXPECT_EQ(a.slot(2)->getOpacity(), levels::kWaiting);
    b.tapAt(design);
    EXPECT_EQ(a.slot(2)->getOpacity(), levels::kReady);
    EXPECT_EQ(a.deco().designThumb(7)->getOpacity(), levels::kWaiting);
}

// The level completes on the tap that brings the fifth slot to 255, while that slot's flying
// copy is still on its way; the copy lands and praises afterwards.
TEST(KitchenClean_View3, CompletesOnTheTapThatFillsTheFifthSlot) {
    Bench b;
    Access a{*startKitchen(b)};
    reachDecoration(b, a);
    for (int c : {5, 1, 2, 3}) {
        chooseCategory(b, a, c);
        b.tapAt(Bench::screenOf(a.deco().designThumb(6)));
        b.h().wait(1.6f);
        backToCategories(b, a);
    }
    EXPECT_FALSE(platform::SettingsStore::instance().getBool("LevelComplate_3"));
    chooseCategory(b, a, 4);
    b.h().trace().clear();
    b.tapAt(Bench::screenOf(a.deco().designThumb(8)));
    EXPECT_TRUE(platform::SettingsStore::instance().getBool("LevelComplate_3"));
    EXPECT_EQ(kitchentest::timesPlayed(b.h().trace(), "cheer.mp3"), 1);
    EXPECT_EQ(kitchentest::timesPlayed(b.h().trace(), "PARTICLE1.mp3"), 0);  // still flying
    b.h().wait(0.6f);
    EXPECT_EQ(kitchentest::timesPlayed(b.h().trace(), "PARTICLE1.mp3"), 1);
    EXPECT_EQ(a.frame().praiseParticle()->getPosition(), a.slot(4)->getPosition());
}

// After the main tool button a gathered thumbnail is ready again only when its 0.5 s fade has
// ended (thumbnail 1: 1.5 s panel, 0.2 s wait, 0.3 s move, fade from 2.0 s to 2.5 s).
TEST(KitchenClean_View3, GatheredThumbnailIsReadyOnlyWhenItsFadeEnds) {
    Bench b;
    Access a{*startKitchen(b)};
    reachDecoration(b, a);
    b.h().wait(1.5f);  // the first opening's thumbnails have all faded in
    chooseCategory(b, a, 3);
    b.tapAt(Bench::screenOf(a.deco().mainToolButton()));
    b.h().wait(2.35f);  // late in thumbnail 1's fade; the 2.1 s lock is over
    platform::Sprite* thumb = a.deco().categoryThumb(1);
    ASSERT_EQ(thumb->getPosition(), a.deco().categorySlot(1));
    EXPECT_EQ(thumb->getOpacity(), levels::kWaiting);
    b.h().trace().clear();
    b.tapAt(Bench::screenOf(thumb));
    EXPECT_EQ(kitchentest::timesPlayed(b.h().trace(), "Tap Button.mp3"), 0);  // not chosen
    b.h().wait(0.2f);
    EXPECT_EQ(thumb->getOpacity(), levels::kReady);
}

// A design already chosen does nothing; another design of the category replaces it.
TEST(KitchenClean_View3, ChosenDesignIsInertAndAnotherReplacesIt) {
    Bench b;
    Access a{*startKitchen(b)};
    reachDecoration(b, a);
    chooseCategory(b, a, 5);
    b.tapAt(Bench::screenOf(a.deco().designThumb(6)));
    b.h().wait(1.6f);
    ASSERT_EQ(a.deco().designThumb(6)->getOpacity(), levels::kWaiting);
    b.h().trace().clear();
    b.tapAt(Bench::screenOf(a.deco().designThumb(6)));
    b.h().wait(1.6f);
    EXPECT_TRUE(b.h().trace().linesOf("effect").empty());
    b.tapAt(Bench::screenOf(a.deco().designThumb(7)));
    b.h().wait(1.6f);
    EXPECT_EQ(a.deco().designThumb(6)->getOpacity(), levels::kReady);
    EXPECT_EQ(a.deco().designThumb(7)->getOpacity(), levels::kWaiting);
    EXPECT_EQ(kitchentest::timesPlayed(b.h().trace(), "PARTICLE1.mp3"), 1);
    const auto effects = b.h().trace().linesOf("effect");
    EXPECT_GE(effects.size(), 3u);  // tap, spot praise, praise vocal
}

// A trash piece counts when its bin copy has landed, 0.6 s after the drop; while one is held no
// indicator shows, and one released off the drop box is back on its home slot at once.
TEST(KitchenClean_View3, TrashCountsWhenItsCopyLandsAndJumpsHomeWhenMissed) {
    Bench b;
    Access a{*startKitchen(b)};
    b.h().wait(3.1f);
    const Vec2 home = Bench::screenOf(a.trash().piece(3));
    b.h().down(home);
    b.h().move(home + Vec2(40, 200));
    b.h().tick();
    for (int n = 1; n <= 14; ++n) EXPECT_FALSE(a.frame().indicator(n)->isVisible()) << n;
    b.h().up(home + Vec2(40, 200));
    EXPECT_EQ(Bench::screenOf(a.trash().piece(3)), home);
    b.h().wait(0.3f);
    EXPECT_TRUE(a.frame().indicator(3)->isVisible());

    const Vec2 arrow = Bench::screenOf(a.frame().arrowHint());
    b.drag(home, arrow - Vec2(0, kitchentest::kTrashLift), 4);
    EXPECT_FALSE(a.trash().piece(3)->isVisible());
    EXPECT_TRUE(a.trash().binCopy(3)->isVisible());
    EXPECT_EQ(kitchentest::timesPlayed(b.h().trace(), "PARTICLE1.mp3"), 0);
    b.h().wait(0.6f);
    EXPECT_EQ(kitchentest::timesPlayed(b.h().trace(), "PARTICLE1.mp3"), 1);
    EXPECT_FALSE(a.trash().binCopy(3)->isVisible());
}

// A cleared dust spot gets no indicator when the towel is picked up again, and the towel
// leaves sideways from where the finger cleared the last spot, not from its home slot.
TEST(KitchenClean_View3, TowelSkipsClearedSpotsAndLeavesFromTheFinger) {
    Bench b;
    Access a{*startKitchen(b)};
    b.h().wait(3.1f);
    playTrash(b, a);
    const auto rubSpot = [&](int n) {
        b.rub(Bench::screenOf(a.towel()),
              Bench::screenOf(a.spot(n)) - Vec2(0, kitchentest::kToolLift),
              kitchentest::kMovesToClearSpot + 5);
    };
    rubSpot(1);
    ASSERT_EQ(a.spot(1)->getOpacity(), 0);
    b.h().down(Bench::screenOf(a.towel()));
    b.h().tick();
    EXPECT_FALSE(a.frame().indicator(1)->isVisible());
    for (int n = 2; n <= 5; ++n) EXPECT_TRUE(a.frame().indicator(n)->isVisible()) << n;
    b.h().up(Bench::screenOf(a.towel()));
    b.h().tick();
    for (int n = 2; n <= 5; ++n) rubSpot(n);
    const Vec2 lastSpot = a.spot(5)->getPosition();  // the finger's place, towel 50 above it
    b.h().wait(1.2f);
    EXPECT_NEAR(a.towel()->getPositionX(), lastSpot.x + 1000, 3.0f);
    EXPECT_NEAR(a.towel()->getPositionY(), lastSpot.y, 3.0f);
}

// Off its gap a tray pipe flies back to the tray (locking input 0.6 s) and can be fitted later.
TEST(KitchenClean_View3, TrayPipeOffItsGapFliesBackAndFitsLater) {
    Bench b;
    Access a{*startKitchen(b)};
    b.h().wait(3.1f);
    playTrash(b, a);
    playTowel(b, a);
    playFixAndMovableItems(b, a);
    openPipeline(b, a);
    const Vec2 tray2 = Bench::screenOf(a.trayPipe(2));
    b.drag(tray2, tray2 + Vec2(0, 120), 4);
    EXPECT_EQ(a.trayPipe(2)->getNumberOfRunningActions(), 1u);  // on its way home
    EXPECT_TRUE(a.frame().isBusy());
    b.h().wait(0.7f);
    EXPECT_EQ(Bench::screenOf(a.trayPipe(2)), tray2);
    EXPECT_FALSE(a.fittedPipe(2)->isVisible());
    EXPECT_EQ(a.trayPipe(2)->getOpacity(), levels::kReady);
    fitPipe(b, a, 2);
    EXPECT_TRUE(a.fittedPipe(2)->isVisible());
    EXPECT_EQ(a.trayPipe(2)->getPosition(), levels::kParked);
}

// A movable item released off its silhouette glides home and locks input for 0.5 s; it stays
// above the room (z 10) afterwards.
TEST(KitchenClean_View3, MovableItemReleasedOffItsSilhouetteLocksHalfASecond) {
    Bench b;
    Access a{*startKitchen(b)};
    b.h().wait(3.1f);
    playTrash(b, a);
    playTowel(b, a);
    for (int k = 1; k <= 2; ++k) {
        b.tapAt(Bench::screenOf(a.fixItem(k)));
        b.h().wait(0.3f);
    }
    const Vec2 home = Bench::screenOf(a.movable(1));
    b.drag(home, home + Vec2(100, 300), 4);
    EXPECT_FALSE(a.silhouette(1)->isVisible());
    EXPECT_TRUE(a.frame().isBusy());
    b.h().wait(0.3f);
    b.h().down(home);
    EXPECT_NE(a.movable(1)->getTag(), levels::kDragged);
    b.h().up(home);
    b.h().wait(0.3f);
    EXPECT_EQ(Bench::screenOf(a.movable(1)), home);
    EXPECT_EQ(a.movable(1)->getLocalZOrder(), 10);
    b.h().down(home);
    EXPECT_EQ(a.movable(1)->getTag(), levels::kDragged);
}

}  // namespace
