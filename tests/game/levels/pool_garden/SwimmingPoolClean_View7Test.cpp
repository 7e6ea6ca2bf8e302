// The pool played through touches from chosen starting states: the net that catches several
// pieces in one move, an item let go off its place, the drain's tap hint and lock, and the
// decoration (the sun bed hiding two placed items, slots decorated at the tap).
#include <gtest/gtest.h>

#include "game/app/Globals.hpp"
#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "tests/game/levels/pool_garden/PoolGardenAccess.hpp"
#include "tests/support/Harness.hpp"

namespace {

using platform::Vec2;
using Task = SwimmingPoolClean_View7::Task;

class PoolBench : public ::testing::Test {
protected:
    PoolBench() {
        resetGlobals();
        WhichLevel = 7;
        platform::Scene* scene = SwimmingPoolClean_View7::createScene();
        h.run(scene);
        level = dynamic_cast<SwimmingPoolClean_View7*>(scene->getChildren()[0]);
        h.wait(3.1f);
    }
    ~PoolBench() override { resetGlobals(); }

    testsupport::Harness h;
    SwimmingPoolClean_View7* level = nullptr;
};

TEST_F(PoolBench, TheNetCatchesEveryPieceUnderItInOneMove) {
    PoolAccess a(*level);
    a.offerNet();
    // Two pieces moved under one place: one move catches both.
    for (int n : {1, 2}) {
        a.floating(n)->stopAllActions();
        a.floating(n)->setPosition(100, 300);
    }
    h.down({563, 472});
    ASSERT_TRUE(levels::isDragged(a.netCopy(1)->getParent())) << "the net is in hand";
    h.move(Vec2(100, 300) + Vec2(65, 100));
    EXPECT_FALSE(a.floating(1)->isVisible());
    EXPECT_FALSE(a.floating(2)->isVisible());
    EXPECT_TRUE(a.netCopy(1)->isVisible());
    EXPECT_TRUE(a.netCopy(2)->isVisible());
    EXPECT_EQ(a.progress(), 2);
    EXPECT_TRUE(a.floating(3)->isVisible());
}

TEST_F(PoolBench, AnItemLetGoOffItsPlaceGoesHomeWithItsOwnPictureUnderAHalfSecondLock) {
    PoolAccess a(*level);
    a.enter(Task::PoolItems);
    a.item(3)->setOpacity(levels::kReady);
    h.down({326, 675});
    EXPECT_TRUE(a.silhouette(3)->isVisible());
    h.move({200, 300});
    h.up({200, 300});
    EXPECT_TRUE(a.frame().isBusy());
    EXPECT_FALSE(a.silhouette(3)->isVisible());
    EXPECT_EQ(a.item(3)->getLocalZOrder(), 2);
    h.wait(0.45f);
    EXPECT_TRUE(a.frame().isBusy());
    h.wait(0.1f);
    EXPECT_FALSE(a.frame().isBusy());
    EXPECT_EQ(a.item(3)->getPosition(), Vec2(326, 675));
}

TEST_F(PoolBench, DesignsDecorateTheirSlotAtTheTapAndTheSunBedHidesTwoPlacedItems) {
    PoolAccess a(*level);
    a.enter(Task::Decoration);
    a.silhouette(4)->setVisible(true);
    a.silhouette(5)->setVisible(true);
    a.applyDesign(3, 2);
    EXPECT_EQ(a.slot(3)->getOpacity(), levels::kReady) << "decorated before the copy lands";
    EXPECT_FALSE(a.slot(3)->isVisible());
    EXPECT_TRUE(a.silhouette(4)->isVisible());
    h.wait(0.55f);
    EXPECT_TRUE(a.slot(3)->isVisible());
    EXPECT_FALSE(a.silhouette(4)->isVisible());
    EXPECT_FALSE(a.silhouette(5)->isVisible());
    a.applyDesign(1, 5);
    EXPECT_TRUE(a.slot(1)->isVisible()) << "the first category takes its picture at once";
}

}  // namespace
