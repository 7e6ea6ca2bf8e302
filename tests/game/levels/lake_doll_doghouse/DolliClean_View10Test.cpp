// Level 10, the doll house: the spray and towel on the two wet spots praise each spot once, the
// wheels and the door only in their order, and only all five categories complete it.
#include <gtest/gtest.h>

#include <vector>

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/Marks.hpp"
#include "game/levels/lake_doll_doghouse/DolliClean_View10.hpp"
#include "tests/game/levels/lake_doll_doghouse/DecorationSteps.hpp"
#include "tests/game/levels/lake_doll_doghouse/LakeDollDogHouseAccess.hpp"
#include "tests/game/levels/rooms/RoomsBench.hpp"

using platform::Sprite;
using platform::Vec2;

namespace {

using A = DolliClean_View10Access;
using roomstest::Bench;

DolliClean_View10* start(Bench& b) {
    b.h().run(DolliClean_View10::createScene());
    DolliClean_View10* l = b.level<DolliClean_View10>();
    b.wait(3.1f);
    return l;
}

// Works every drop of the given dirts in turn with the held tool (hit sprite `hit` from the
// finger), `moves` events on each; returns the praise clips played meanwhile.
int workDrops(Bench& b, Vec2 home, Vec2 hit, std::vector<int> dirts, int moves) {
    constexpr Vec2 kDropPlaces[] = {{211, 844}, {220, 876}, {252, 873}, {287, 855},
                                    {158, 849}, {186, 867}, {42, 571},  {56, 586},
                                    {73, 592},  {103, 591}, {136, 586}, {138, 560}};
    const int before = lakedolltest::timesPlayed(b, "PARTICLE1.mp3");
    b.down(home);
    Vec2 at = home;
    for (int n : dirts) {
        for (int j = 1; j <= DolliClean_View10::kDropsPerDirt; ++j) {
            const Vec2 place = kDropPlaces[(n - 1) * DolliClean_View10::kDropsPerDirt + j - 1];
            const Vec2 finger = place - Vec2(0, 15) - hit;
            b.path(at, finger, 4);
            b.rub(finger, moves);
            at = finger;
        }
    }
    b.up(at);
    return lakedolltest::timesPlayed(b, "PARTICLE1.mp3") - before;
}

TEST(DollWetSpots, TheSprayPraisesEachSpotOnItsSixthDropOnly) {
    Bench b(10);
    DolliClean_View10* l = start(b);
    A::offerTool(*l, DolliClean_View10::DirtSpray, {535, 249});
    // Many moves over every drop: each spot is praised once, when its sixth drop shows.
    EXPECT_EQ(workDrops(b, {535, 249}, {-100, 100}, {1}, 20), 1);
    EXPECT_EQ(A::sprayDirt(*l, 1)->getOpacity(), levels::kWaiting);
    EXPECT_EQ(A::sprayDirt(*l, 2)->getOpacity(), levels::kReady);
    A::offerTool(*l, DolliClean_View10::DirtSpray, {535, 249});
    EXPECT_EQ(workDrops(b, {535, 249}, {-100, 100}, {1, 2}, 20), 1);
    EXPECT_EQ(A::sprayDirt(*l, 2)->getOpacity(), levels::kWaiting);
    for (int n = 1; n <= 2; ++n) {
        for (int j = 1; j <= DolliClean_View10::kDropsPerDirt; ++j) {
            EXPECT_TRUE(A::drop(*l, n, j)->isVisible()) << n << "," << j;
        }
    }
}

TEST(DollWetSpots, TheTowelClearsEachSpotOnceByTheWipeThatTakesItToFiveOrLess) {
    Bench b(10);
    DolliClean_View10* l = start(b);
    for (int n = 1; n <= 2; ++n) {
        A::sprayDirt(*l, n)->setOpacity(levels::kWaiting);
        for (int j = 1; j <= DolliClean_View10::kDropsPerDirt; ++j)
            A::drop(*l, n, j)->setVisible(true);
    }
    A::offerTool(*l, DolliClean_View10::DirtTowel, {535, 257});
    EXPECT_EQ(workDrops(b, {535, 257}, {0, 50}, {1}, 3), 1);
    EXPECT_EQ(A::sprayDirt(*l, 1)->getOpacity(), levels::kCleared);
    // 100 more moves, over spot 2 (six drops), praise spot 2 once and spot 1 never again.
    A::offerTool(*l, DolliClean_View10::DirtTowel, {535, 257});
    EXPECT_EQ(workDrops(b, {535, 257}, {0, 50}, {2}, 16), 1);
    EXPECT_EQ(A::sprayDirt(*l, 2)->getOpacity(), levels::kCleared);
}

TEST(DollOrder, TheWheelsAndTheDoorAnswerOnlyInTheirTurn) {
    struct Case {
        const char* what;
        Vec2 tap;
    };
    const Case cases[] = {
        {"wheel 2 before wheel 1", {498, 568}},
        {"the door before the wheels", {215, 717}},
    };
    for (const Case& c : cases) {
        Bench b(10);
        DolliClean_View10* l = start(b);
        A::setTask(*l, DolliClean_View10::Task::Wheels);
        A::wheel(*l, 1)->setOpacity(levels::kReady);
        b.tap(c.tap);
        b.wait(1.0f);
        EXPECT_EQ(A::wheel(*l, 2)->getOpacity(), levels::kWaiting) << c.what;
        EXPECT_EQ(A::doorDust(*l)->getOpacity(), levels::kWaiting) << c.what;
        EXPECT_FALSE(A::doorPopup(*l).isOpen()) << c.what;
    }
    Bench b(10);
    DolliClean_View10* l = start(b);
    A::setTask(*l, DolliClean_View10::Task::Wheels);
    A::wheel(*l, 1)->setOpacity(levels::kReady);
    b.tap({335, 466});
    b.wait(0.6f);
    EXPECT_EQ(A::wheel(*l, 2)->getOpacity(), levels::kReady);
    b.tap({335, 466});  // a changed wheel answers no more
    b.wait(0.6f);
    EXPECT_EQ(lakedolltest::timesPlayed(b, "PARTICLE1.mp3"), 1);
}

TEST(DollCompletion, NeedsADesignInEachOfTheFiveCategoriesAndRunsOnce) {
    struct Case {
        std::vector<int> categories;
        bool completes;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, false},
        {{1, 1, 2, 3, 4, 4}, false},
        {{1, 2, 3, 4, 5}, true},
        {{5, 4, 3, 2, 1, 1}, true},
    };
    for (const Case& c : cases) {
        Bench b(10);
        DolliClean_View10* l = start(b);
        A::setTask(*l, DolliClean_View10::Task::Decoration);
        A::enterDecoration(*l);
        b.wait(2.6f);
        for (int category : c.categories) lakedolltest::decorate(b, category);
        EXPECT_EQ(platform::SettingsStore::instance().getBool("LevelComplate_10", false),
                  c.completes)
            << c.categories.size();
        EXPECT_EQ(lakedolltest::timesPlayed(b, "cheer.mp3"), c.completes ? 1 : 0);
        EXPECT_EQ(A::slot(*l, 1)->isVisible(), false) << "its reveal shows the design";
    }
}

}  // namespace

namespace {

// Move events of the held popup tool, from its grip straight onto its target, until its step
// ends (the tool is let go by the level); whether the first worked event held the background.
struct StepRun {
    int events = 0;
    bool lockedAtFirst = false;
};
StepRun runStep(Bench& b, levels::LevelFrame& frame, Sprite* tool, Vec2 grip, Vec2 finger) {
    StepRun run;
    b.down(grip);
    Vec2 at = grip;
    for (int i = 0; i < 600; ++i) {
        const Vec2 next = finger + Vec2(i % 2 == 0 ? 1.0f : -1.0f, 0);
        b.path(at, next, 1);
        at = next;
        ++run.events;
        if (run.events == 1) run.lockedAtFirst = frame.isBusy();
        if (!levels::isDragged(tool)) break;
    }
    b.up(at);
    return run;
}

TEST(DollDoorPopup, EachStepTakesItsMoveEventsAndOnlyTheRubsHoldTheBackground) {
    Bench b(10);
    DolliClean_View10* l = start(b);
    DolliClean_View10Access::openDoor(*l);
    b.wait(2.0f);
    struct Step {
        Vec2 home, hit, target;
        int events;
        bool locks;  // towels 0.8 s and the crack tube's glue 2.19 s, on the background
    };
    const Step steps[] = {
        {{526, 554}, {-100, 100}, {249, 570}, 250, false},
        {{526, 554}, {0, 50}, {249, 570}, 245, true},
        {{506, 523}, {-85, 55}, {256, 526}, 250, true},
        {{525, 550}, {0, 50}, {256, 526}, 245, true},
    };
    for (int s = 1; s <= 4; ++s) {
        const Step& step = steps[s - 1];
        Sprite* tool = DolliClean_View10Access::doorTool(*l, s);
        ASSERT_EQ(tool->getOpacity(), levels::kReady) << "step " << s;
        b.wait(2.3f);  // no lock left from the step before
        const StepRun run =
            runStep(b, DolliClean_View10Access::frame(*l), tool, step.home, step.target - step.hit);
        EXPECT_EQ(run.events, step.events) << "step " << s;
        EXPECT_EQ(run.lockedAtFirst, step.locks) << "step " << s;
        b.wait(1.6f);
    }
    // The scene's door faded with the popup's crack and is cleared with it.
    EXPECT_EQ(A::doorDust(*l)->getOpacity(), levels::kCleared);
    EXPECT_EQ(DolliClean_View10Access::doorCrack(*l)->getOpacity(), levels::kCleared);
}

TEST(DollFloorPopup, TheTreeGrowsHalfAPercentPerMoveOverTheCrackAndJumpsTo100At90) {
    Bench b(10);
    DolliClean_View10* l = start(b);
    DolliClean_View10Access::openFloor(*l);
    b.wait(2.0f);
    // Five seeds in one stroke (the hit sprite rides 135 left of and 100 below the finger).
    const Vec2 seeds[] = {{164, 525}, {236, 538}, {304, 569}, {374, 530}, {443, 535}};
    b.down({509, 707});
    Vec2 at{509, 707};
    for (const Vec2 seed : seeds) {
        b.path(at, seed + Vec2(135, 100), 3);
        at = seed + Vec2(135, 100);
    }
    b.up(at);
    b.wait(1.6f);
    Sprite* watering = DolliClean_View10Access::floorTool(*l, 2);
    ASSERT_EQ(watering->getOpacity(), levels::kReady);
    const StepRun run = runStep(b, DolliClean_View10Access::frame(*l), watering, {488, 730},
                                Vec2(283, 530) + Vec2(150, 150));
    EXPECT_EQ(run.events, 180);
    EXPECT_EQ(DolliClean_View10Access::treeBar(*l)->getPercentage(), 100);
}

TEST(DollLoops, TheFloorPopupsLoopsStopAtAReleaseAndStartAgainAtThePick) {
    Bench b(10);
    DolliClean_View10* l = start(b);
    DolliClean_View10Access::openFloor(*l);
    b.wait(2.0f);
    EXPECT_TRUE(lakedolltest::loopRestartsAtEachPick(b, {509, 707}, "TeaFalling.mp3"));
}

}  // namespace

namespace {

TEST(DollPopups, StayOutOfSightWhileClosedOnTallWindows) {
    // The close-ups are 640 high about y 573: their lowest edge is 253 above the layer's place.
    auto lowestEdge = [](const levels::InScenePopup& popup) {
        return popup.layer()->getPositionY() + 253 * popup.layer()->getScaleY();
    };
    for (const platform::Size window : {platform::Size(1080, 2340), platform::Size(1080, 2800)}) {
        Bench b(10, window);
        DolliClean_View10* l = start(b);
        const float visibleTop = ViewResolutionSize.height;
        EXPECT_GT(lowestEdge(A::doorPopup(*l)), visibleTop) << window.height;
        EXPECT_GT(lowestEdge(A::floorPopup(*l)), visibleTop) << window.height;
        A::openFloor(*l);
        b.wait(2.0f);
        ASSERT_TRUE(A::floorPopup(*l).isOpen());
        A::floorPopup(*l).closeAfterDimming(DolliClean_View10Access::frame(*l), {}, {}, 0.5f);
        b.wait(2.0f);
        EXPECT_FALSE(A::floorPopup(*l).isOpen());
        EXPECT_GT(lowestEdge(A::floorPopup(*l)), visibleTop) << window.height;
    }
}

}  // namespace
