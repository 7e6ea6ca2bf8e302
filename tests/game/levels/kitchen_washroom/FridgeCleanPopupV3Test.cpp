// The fridge popup scene on its own and pushed over a level: its three tasks, its lock, the
// drag that goes on after the ninth vegetable, and the pop.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/levels/common/LevelConstants.hpp"
#include "game/screens/SettingPanel.hpp"
#include "tests/game/levels/kitchen_washroom/FridgeAccess.hpp"

namespace {

using kitchentest::Bench;
using platform::Vec2;
using Task = FridgeCleanPopupV3::Task;

// A level stand-in under the pushed fridge.
platform::Scene* coveredScene() {
    platform::Scene* scene = platform::Scene::create();
    scene->addChild(platform::Layer::create());
    return scene;
}

// The fridge pushed over a covered scene, running after one frame.
FridgeCleanPopupV3* pushFridge(Bench& b) {
    b.h().run(coveredScene());
    platform::Scene* scene = FridgeCleanPopupV3::createScene();
    b.h().director().pushScene(scene);
    b.h().tick();
    return FridgeCleanPopupV3Access::of(scene);
}

class FridgeOnWindow : public ::testing::TestWithParam<kitchentest::Window> {};

TEST_P(FridgeOnWindow, PlaysThroughAndPopsBackToTheCoveredLevel) {
    Bench b(GetParam().pixels);
    FridgeCleanPopupV3* fridge = pushFridge(b);
    ASSERT_NE(fridge, nullptr);
    FridgeCleanPopupV3Access a{*fridge};
    EXPECT_EQ(b.h().director().getSceneStackDepth(), 2u);

    b.h().wait(3.1f);
    ASSERT_EQ(a.task(), Task::Trash);
    kitchentest::playFridgeTrash(b, a);
    ASSERT_EQ(a.task(), Task::Towel);
    EXPECT_EQ(a.towel()->getOpacity(), levels::kReady);
    kitchentest::playFridgeTowel(b, a);
    ASSERT_EQ(a.task(), Task::Vegetables);
    for (int i = 1; i <= FridgeCleanPopupV3::kDustCount; ++i) EXPECT_EQ(a.spot(i)->getOpacity(), 0);

    kitchentest::placeVegetables(b, a, FridgeCleanPopupV3::kVegetableCount - 1);
    EXPECT_EQ(a.popupStep(), FridgeCleanPopupV3::kVegetableCount);
    kitchentest::placeVegetables(b, a, FridgeCleanPopupV3::kVegetableCount);
    EXPECT_EQ(a.task(), Task::Ending);
    EXPECT_EQ(kitchentest::timesPlayed(b.h().trace(), "cheer.mp3"), 1);

    b.h().wait(0.5f);
    EXPECT_EQ(b.h().director().getSceneStackDepth(), 1u);  // the pop follows the cheer by 1 s
    b.h().wait(0.6f);
    EXPECT_EQ(b.h().director().getSceneStackDepth(), 1u);
    EXPECT_TRUE(b.h().trace().linesOf("settingBool").empty());  // the fridge stores nothing
}

INSTANTIATE_TEST_SUITE_P(Windows, FridgeOnWindow, ::testing::ValuesIn(kitchentest::kWindows),
                         [](const auto& test) { return std::string(test.param.name); });

// After the ninth vegetable the popup step reads 10; a drag that goes on must find no tenth
// vegetable, move nothing and lock nothing.
TEST(FridgeCleanPopupV3, DragThatGoesOnAfterTheNinthVegetableFindsNone) {
    Bench b;
    FridgeCleanPopupV3Access a{*pushFridge(b)};
    b.h().wait(3.1f);
    kitchentest::playFridgeTrash(b, a);
    kitchentest::playFridgeTowel(b, a);
    kitchentest::placeVegetables(b, a, FridgeCleanPopupV3::kVegetableCount - 1);

    const int last = FridgeCleanPopupV3::kVegetableCount;
    const Vec2 target = Bench::screenOf(a.silhouette(last)) - Vec2(0, kitchentest::kToolLift);
    b.h().down(Bench::screenOf(a.vegetable(last)));
    b.h().tick();
    b.h().move(target);
    b.h().tick();
    ASSERT_EQ(a.popupStep(), last + 1);
    const std::size_t lockActions = a.background()->getNumberOfRunningActions();
    for (int i = 1; i <= 6; ++i) {  // the finger keeps going, then lifts
        b.h().move(target + Vec2(float(10 * i), float(-15 * i)));
        b.h().tick();
    }
    b.h().up(target);
    b.h().tick();

    EXPECT_EQ(a.popupStep(), last + 1);
    for (int n = 1; n <= last; ++n) EXPECT_EQ(a.vegetable(n)->getPosition(), levels::kParked);
    EXPECT_EQ(a.background()->getNumberOfRunningActions(), lockActions);  // no release lock
    b.h().wait(1.0f);
    EXPECT_EQ(b.h().director().getSceneStackDepth(), 1u);
}

TEST(FridgeCleanPopupV3, TouchesWaitForTheFirstLockThoughIndicatorsShowAt2s) {
    Bench b;
    FridgeCleanPopupV3Access a{*pushFridge(b)};
    b.h().wait(2.2f);
    EXPECT_TRUE(a.frame().indicator(13)->isVisible());
    EXPECT_EQ(a.trash().piece(1)->getOpacity(), levels::kReady);
    b.h().down(Bench::screenOf(a.trash().piece(1)));
    EXPECT_NE(a.trash().piece(1)->getTag(), levels::kDragged);  // the 3 s lock still holds
    b.h().up(Bench::screenOf(a.trash().piece(1)));
    b.h().wait(1.0f);
    b.h().down(Bench::screenOf(a.trash().piece(1)));
    EXPECT_EQ(a.trash().piece(1)->getTag(), levels::kDragged);
}

// A spot is worked only while at least 10 opaque and is cleared by the move that brings it
// to 10: 244 covered moves leave 11, the 245th clears it and praises.
TEST(FridgeCleanPopupV3, DustSpotClearsOnItsTwoHundredFortyFifthMove) {
    Bench b;
    FridgeCleanPopupV3Access a{*pushFridge(b)};
    b.h().wait(3.1f);
    kitchentest::playFridgeTrash(b, a);
    const Vec2 at = Bench::screenOf(a.spot(1)) - Vec2(0, kitchentest::kToolLift);
    b.h().down(Bench::screenOf(a.towel()));
    for (int i = 0; i < kitchentest::kMovesToClearSpot - 1; ++i) b.h().move(at);
    EXPECT_EQ(a.spot(1)->getOpacity(), 11);
    EXPECT_EQ(a.progress(), 0);
    b.h().move(at);
    EXPECT_EQ(a.spot(1)->getOpacity(), 0);
    EXPECT_EQ(a.progress(), 1);
    b.h().move(at);  // a cleared spot is never worn again
    EXPECT_EQ(a.spot(1)->getOpacity(), 0);
    EXPECT_EQ(a.progress(), 1);
    b.h().up(at);
    b.h().tick();
    EXPECT_EQ(a.spot(1)->getPosition(), Vec2(219, 160));  // it stays where it was
    EXPECT_EQ(a.towel()->getTag(), levels::kNotDragged);
}

TEST(FridgeCleanPopupV3, VegetableReleasedOffItsSilhouetteLocksAndGlidesBack) {
    Bench b;
    FridgeCleanPopupV3Access a{*pushFridge(b)};
    b.h().wait(3.1f);
    kitchentest::playFridgeTrash(b, a);
    kitchentest::playFridgeTowel(b, a);
    ASSERT_EQ(a.vegetable(1)->getOpacity(), levels::kReady);
    const Vec2 home = Bench::screenOf(a.vegetable(1));
    b.drag(home, home + Vec2(-150, 300), 5);
    EXPECT_FALSE(a.silhouette(1)->isVisible());
    b.h().wait(0.3f);
    b.h().down(home);  // within the 0.7 s lock
    EXPECT_NE(a.vegetable(1)->getTag(), levels::kDragged);
    b.h().up(home);
    b.h().wait(0.5f);
    EXPECT_EQ(a.vegetable(1)->getPosition(), Vec2(517, 93));
    b.h().down(home);
    EXPECT_EQ(a.vegetable(1)->getTag(), levels::kDragged);
    EXPECT_TRUE(a.silhouette(1)->isVisible());
    EXPECT_EQ(a.vegetable(2)->getPosition(), Vec2(1017, 93));  // the others wait off screen
}

// Home pressed in the fridge's last second, between the ninth vegetable and its own pop: the
// way home wins, the pop is dropped and the whole stack becomes the loading screen.
TEST(FridgeCleanPopupV3, HomePressedInsideTheFridgeLeavesForTheLoadingScreen) {
    constexpr int kGearZ = 5;  // the settings panel's gear and home buttons
    constexpr int kHomeZ = 2;
    Bench b;
    FridgeCleanPopupV3Access a{*pushFridge(b)};
    b.h().wait(3.1f);
    SettingPanel* panel = a.frame().settingPanel();
    ASSERT_NE(panel, nullptr);
    b.tapAt(Bench::screenOf(Bench::childAtZ(panel, kGearZ)));  // opens the panel
    b.h().wait(0.7f);
    kitchentest::playFridgeTrash(b, a);
    kitchentest::playFridgeTowel(b, a);
    kitchentest::placeVegetables(b, a, FridgeCleanPopupV3::kVegetableCount - 1);
    const int last = FridgeCleanPopupV3::kVegetableCount;
    b.drag(Bench::screenOf(a.vegetable(last)),
           Bench::screenOf(a.silhouette(last)) - Vec2(0, kitchentest::kToolLift));
    ASSERT_EQ(a.task(), Task::Ending);
    b.tapAt(Bench::screenOf(Bench::childAtZ(panel, kHomeZ)));
    b.h().wait(1.5f);
    ASSERT_NE(b.h().runningScene(), nullptr);
    EXPECT_EQ(b.h().runningScene()->layerClassName(), "LoadingScreen");
    EXPECT_EQ(b.h().director().getSceneStackDepth(), 1u);
}

// Run on its own there is no level beneath: the pop is refused and the scene stays.
TEST(FridgeCleanPopupV3, RunAloneItStaysAfterItsLastStep) {
    Bench b;
    platform::Scene* scene = FridgeCleanPopupV3::createScene();
    ASSERT_NE(scene, nullptr);
    b.h().run(scene);
    FridgeCleanPopupV3Access a{*FridgeCleanPopupV3Access::of(scene)};
    b.h().wait(3.1f);
    kitchentest::playFridgeTrash(b, a);
    kitchentest::playFridgeTowel(b, a);
    kitchentest::placeVegetables(b, a, FridgeCleanPopupV3::kVegetableCount);
    b.h().wait(1.5f);
    EXPECT_EQ(b.h().runningScene(), scene);
    EXPECT_EQ(b.h().director().getSceneStackDepth(), 1u);
}

}  // namespace
