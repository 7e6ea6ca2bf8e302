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

// How long each tap holds the busy lock: the drain 3.5 s, the pipe's handle 0.5 s, a close-up's
// trigger 0.5 s (the close-up then slides in and opens).
TEST_F(PoolBench, TapsHoldTheLockForTheirStepsLength) {
    PoolAccess a(*level);
    struct Step {
        const char* what;
        Vec2 tap;
        float lock;
    };
    a.enterDrain();
    const Step drain{"drain", {328, 407}, 3.5f};
    const Step handle{"handle", {44, 545}, 0.5f};
    const Step crack{"crack", {48, 466}, 0.5f};
    auto check = [this, &a](const Step& step) {
        EXPECT_FALSE(a.frame().isBusy()) << step.what;
        h.tap(step.tap);
        h.wait(step.lock - 0.1f);
        EXPECT_TRUE(a.frame().isBusy()) << step.what;
        h.wait(0.15f);
        EXPECT_FALSE(a.frame().isBusy()) << step.what;
    };
    h.tap({150, 300});  // the water outside the tap hint: nothing
    EXPECT_FALSE(a.frame().isBusy());
    check(drain);
    h.wait(1.0f);  // the pipe slides in
    check(handle);
    h.wait(6.0f);  // the pool fills, the pipe leaves
    check(crack);
    h.wait(0.6f);
    EXPECT_TRUE(a.crackPopupOpen());
}

}  // namespace
