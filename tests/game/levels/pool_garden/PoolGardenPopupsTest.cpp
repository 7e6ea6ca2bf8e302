// The six close-ups of the pool and the garden, driven at popup-layer points: how many move
// events each spot takes, what one event does to several spots, the spray that may pass its
// goal in one move, the jug that grows one flower at most per 0.5 s, and closed close-ups
// parked out of sight on tall windows.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "game/app/Globals.hpp"
#include "game/app/ScreenLayout.hpp"
#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelFrame.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/pool_garden/ChairPopup.hpp"
#include "game/levels/pool_garden/GardenClean_View8.hpp"
#include "game/levels/pool_garden/PoolCrackPopup.hpp"
#include "game/levels/pool_garden/SwimmingPoolClean_View7.hpp"
#include "game/levels/pool_garden/TreePopup.hpp"
#include "game/levels/pool_garden/TubPopup.hpp"
#include "tests/game/levels/pool_garden/PoolGardenAccess.hpp"
#include "tests/support/Harness.hpp"

namespace {

using platform::Sprite;
using platform::Vec2;

// Fixture that gives a test a scene with one layer and a running LevelFrame. The test builds its
// own popup on that layer and calls beganAt, movedAt and ended on it directly, so finger positions
// are popup-layer points and no real touch is sent.
class CloseUpBench : public ::testing::Test {
protected:
    CloseUpBench() {
        // The globals are reset before the layer exists and again in the destructor, so a test
        // neither inherits state from an earlier one nor leaves any behind.
        resetGlobals();
        level = platform::Layer::create();
        platform::Scene* scene = platform::Scene::create();
        scene->addChild(level);
        frame.begin(level);
        frame.addBackground("V7_Background.png");
        frame.addRoundIndicators();
        frame.addPraiseParticle();
        h.run(scene);
        h.wait(3.1f);
    }
    ~CloseUpBench() override { resetGlobals(); }

    // Opened and settled: the first tool is ready.
    template <class Popup>
    void openAndSettle(Popup& popup) {
        // The callbacks capture the fixture and just count. The popup is a local of the test body
        // and dies before the fixture does, so the captured pointer stays valid.
        popup.open([this] { ++closed; }, [this] { ++next; });
        h.wait(1.2f);
        // A failed ASSERT leaves this helper alone, not the calling test, and it needs a function
        // that returns void.
        ASSERT_TRUE(popup.isOpen());
    }
    // Move events at one point until `done` holds; how many it took (0: never, within `limit`).
    template <class Popup>
    int eventsUntil(Popup& popup, Vec2 pp, const std::function<bool()>& done, int limit = 400) {
        // The condition is checked after the event, so the result includes the event that
        // fulfilled it: 250 means the 250th event did it. No time passes between events, so the
        // counts do not depend on the frame rate.
        for (int events = 1; events <= limit; ++events) {
            popup.movedAt(pp);
            if (done()) return events;
        }
        return 0;
    }

    // Declared first, so the harness is built before the constructor body creates any node and is
    // destroyed after the frame.
    testsupport::Harness h;
    platform::Layer* level = nullptr;
    levels::LevelFrame frame;
    // How often the popup ran the first and the second callback given to open(). The dryer test
    // shows that the second one may come up to half a second after the first has been seen.
    int closed = 0;
    int next = 0;
};

// ---- The chair: the spray ends once 20 or more drops show ----

struct SprayCase {
    int before;  // drops shown before the move
    int after;   // ... and after it
    bool ends;
};
// 19 to 20 meets the goal exactly, while 19 to 21 and 18 to 22 jump over it, which a test for
// equality with 20 would miss. 17 to 19 stays one short, so the spray must remain in hand.
const SprayCase kSprayCases[] = {{19, 20, true}, {19, 21, true}, {18, 22, true}, {17, 19, false}};

// CloseUpBench derives from the plain Test class, so the parameter comes in through
// WithParamInterface instead of TestWithParam.
class ChairSpray : public CloseUpBench, public ::testing::WithParamInterface<SprayCase> {};

TEST_P(ChairSpray, OneMoveMayShowSeveralDropsAndStillEndsTheStep) {
    const SprayCase& c = GetParam();
    ChairPopup chair;
    chair.build(level, frame);
    openAndSettle(chair);
    chair.beganAt({160, 452});
    ASSERT_TRUE(PopupAccess::tool(chair, 1).isHeld());
    // Four drops lie under the spray's wide hit point at (390, 722) at once.
    const int cluster[] = {8, 11, 9, 24};
    // Place i belongs to drop cluster[i]. These are the same points that the dryer test uses for
    // drops 8, 11, 9 and 24.
    const Vec2 clusterPlace[] = {{395, 745}, {411, 745}, {364, 718}, {395, 698}};
    levels::WaterDrops& drops = PopupAccess::drops(chair);
    drops.showAll();
    for (int i = 0; i < 4; ++i) {
        Sprite* drop = drops.drop(cluster[i]);
        // A running action could move the drop away again after it has been placed.
        drop->stopAllActions();
        drop->setPosition(clusterPlace[i]);
        // Hides as many of the four as the move has to add. For 19 to 21 the drops 8 and 11 are
        // hidden; 9 and 24 stay shown and so must not be counted again.
        if (i < c.after - c.before) drop->setVisible(false);
    }
    // The counter is written by hand and does not match the picture: in the 19 to 20 case 24 drops
    // are visible while the counter says 19. The step must therefore end by its counter.
    PopupAccess::progress(chair) = c.before;
    // The hit point rides 70 left of and 100 above the finger, so the finger goes to (460, 622) to
    // bring it to (390, 722).
    chair.movedAt({390 + 70, 722 - 100});
    if (c.ends) {
        EXPECT_EQ(chair.step(), 2) << "the sponge is next";
        EXPECT_EQ(drops.shownCount(), 25);
        EXPECT_EQ(chair.tool(1).panel()->getOpacity(), levels::kUsedUp);
        EXPECT_EQ(chair.tool(2).panel()->getOpacity(), levels::kReady);
    } else {
        EXPECT_EQ(chair.step(), 1);
        EXPECT_EQ(PopupAccess::progress(chair), c.after);
        EXPECT_TRUE(chair.tool(1).isHeld());
    }
}

// Test names may hold only letters, digits and underscores, hence names such as From19To20.
INSTANTIATE_TEST_SUITE_P(Counts, ChairSpray, ::testing::ValuesIn(kSprayCases), [](const auto& tp) {
    return "From" + std::to_string(tp.param.before) + "To" + std::to_string(tp.param.after);
});

TEST_F(CloseUpBench, ChairDryerTakesTenOfDirtAndFoamPerDropAndNeedsAll25) {
    ChairPopup chair;
    chair.build(level, frame);
    openAndSettle(chair);
    // Sets up by hand what the spray and the sponge would have left: the spray used up, step 3,
    // the dryer ready, full foam and all drops shown.
    PopupAccess::tool(chair, 1).useUp();
    PopupAccess::step(chair) = 3;
    PopupAccess::tool(chair, 3).makeReady(1.0f);
    chair.foam()->setOpacity(255);
    levels::WaterDrops& drops = PopupAccess::drops(chair);
    drops.showAll();
    const Vec2 places[] = {{294, 758}, {301, 716}, {294, 654}, {270, 596}, {232, 568},
                           {200, 543}, {330, 762}, {395, 745}, {364, 718}, {341, 657},
                           {411, 745}, {378, 652}, {333, 584}, {267, 535}, {256, 707},
                           {227, 643}, {194, 567}, {376, 604}, {400, 545}, {309, 527},
                           {365, 510}, {426, 490}, {258, 509}, {395, 698}, {355, 623}};
    for (int n = 1; n <= 25; ++n) {
        drops.drop(n)->stopAllActions();
        drops.drop(n)->setPosition(places[n - 1]);
    }
    chair.beganAt({466, 430});
    ASSERT_TRUE(chair.tool(3).isHeld());
    int dried = 0;
    // One move can dry several drops, since 8 and 11 lie just 16 apart. Drops already gone are
    // skipped, and the number dried is read from the drops left, not from n. The loop also stops
    // once the dryer leaves the hand.
    for (int n = 1; n <= 25 && chair.tool(3).isHeld(); ++n) {
        if (!drops.drop(n)->isVisible()) continue;
        chair.movedAt(places[n - 1] + Vec2(70, -100));
        dried = 25 - drops.shownCount();
        // After 3 drops both stand at 255 - 30 = 225. The 25th is left out here because the dirt
        // is then cleared to 0, while the formula would still give 5.
        if (dried < 25) {
            EXPECT_EQ(chair.dirt(1)->getOpacity(), 255 - 10 * dried) << dried << " dried";
            EXPECT_EQ(chair.foam()->getOpacity(), 255 - 10 * dried);
        }
    }
    EXPECT_EQ(dried, 25);
    for (int n = 1; n <= ChairPopup::kDirt; ++n) EXPECT_EQ(chair.dirt(n)->getOpacity(), 0);
    EXPECT_EQ(chair.foam()->getOpacity(), 5) << "the foam keeps what 25 drops left";
    EXPECT_EQ(chair.tool(3).panel()->getOpacity(), levels::kUsedUp);
    // The first callback has run by 2.1 s and the second by 2.6 s, so both are looked at
    // separately.
    h.wait(2.1f);
    EXPECT_FALSE(chair.isOpen());
    EXPECT_EQ(closed, 1);
    h.wait(0.5f);
    EXPECT_EQ(next, 1);
}

// ---- Events per spot ----

TEST_F(CloseUpBench, ChairSpongeBuildsTheFoamIn250EventsOnlyOverIt) {
    ChairPopup chair;
    chair.build(level, frame);
    openAndSettle(chair);
    PopupAccess::tool(chair, 1).useUp();
    PopupAccess::step(chair) = 2;
    PopupAccess::tool(chair, 2).makeReady(1.0f);
    chair.beganAt({309, 428});
    ASSERT_TRUE(chair.tool(2).isHeld());
    // These moves must add nothing, otherwise the count of 250 below would come out smaller.
    for (int i = 0; i < 30; ++i) chair.movedAt({560, 300});  // scrubbing beside the foam
    EXPECT_EQ(chair.foam()->getOpacity(), 0);
    // The sponge's hit point is 50 above the finger, so (286, 580) works at (286, 630).
    EXPECT_EQ(eventsUntil(chair, {286, 580}, [&] { return chair.step() == 3; }), 250);
    EXPECT_EQ(chair.foam()->getOpacity(), 255);
    EXPECT_EQ(chair.tool(3).panel()->getOpacity(), levels::kReady);
}

TEST_F(CloseUpBench, PoolCrackFillsInEightyTwoEventsAndSmoothsInTwoHundredFortyFive) {
    PoolCrackPopup crack;
    // build() takes a sprite of the level as well, so a dummy stands on the layer for it.
    Sprite* gate = Sprite::create("Dummy.png");
    level->addChild(gate);
    crack.build(level, frame, gate);
    openAndSettle(crack);
    crack.beganAt({520, 654});
    // Both tools work on the same place, (166, 605): the filler reaches 100 above the finger and
    // the smoother 50, hence the different finger heights.
    EXPECT_EQ(eventsUntil(crack, {166, 505}, [&] { return crack.step() == 2; }), 82);
    EXPECT_EQ(crack.crack(1)->getOpacity(), 0);
    EXPECT_EQ(crack.tool(1).panel()->getOpacity(), levels::kUsedUp);
    crack.beganAt({522, 511});
    // The second stage is followed through the crack's opacity, as it ends with the close-up
    // closing rather than with another tool.
    EXPECT_EQ(eventsUntil(crack, {166, 555}, [&] { return crack.crack(2)->getOpacity() == 0; }),
              245);
    h.wait(2.1f);
    EXPECT_EQ(closed, 1);
}

TEST_F(CloseUpBench, TubCreamBuildsEachSpotIn250EventsAndTowelsPaintInAnyOrder) {
    TubPopup tub;
    tub.build(level, frame);
    openAndSettle(tub);
    tub.beganAt({169, 466});
    const Vec2 spots[] = {{341, 629}, {279, 749}, {418, 737}};
    for (int k = 1; k <= 3; ++k) {
        // The cream's hit point lies 70 left of and 10 above the finger, so this offset puts it on
        // the spot's centre.
        const Vec2 finger = spots[k - 1] + Vec2(70, -10);
        EXPECT_EQ(eventsUntil(tub, finger, [&] { return tub.whiteSpot(k)->getOpacity() == 255; }),
                  250)
            << "spot " << k;
        tub.movedAt(finger);
        EXPECT_EQ(tub.whiteSpot(k)->getOpacity(), 255) << "a finished spot is not worked again";
    }
    EXPECT_EQ(tub.step(), 2);
    EXPECT_EQ(tub.tool(1).panel()->getOpacity(), levels::kUsedUp);
    // The third towel first, over the second crack; it is used up there.
    tub.beganAt({491, 464});
    // The step takes the number of the towel in hand: the cream is tool 1, so the third towel is
    // tool 4, although the step was 2 just before.
    EXPECT_EQ(tub.step(), 4);
    tub.movedAt(spots[1] - Vec2(0, 50));
    EXPECT_EQ(tub.colour(2)->getOpacity(), levels::kWaiting);
    EXPECT_EQ(tub.tool(4).panel()->getOpacity(), levels::kUsedUp);
    // The finger is still down with the same towel, now over an unpainted crack. Its colour must
    // stay at 0.
    tub.movedAt(spots[0] - Vec2(0, 50));
    EXPECT_EQ(tub.colour(1)->getOpacity(), 0) << "a used towel paints no more";
    tub.ended();
    // One towel over two cracks in one event paints both (the first crack moved onto the third).
    tub.colour(1)->setPosition(spots[2]);
    // A second towel paints the two colours that are left. With the first paint that makes three,
    // so the close-up finishes although one towel was not touched.
    tub.beganAt({286, 462});
    tub.movedAt(spots[2] - Vec2(0, 50));
    EXPECT_EQ(tub.colour(1)->getOpacity(), levels::kWaiting);
    EXPECT_EQ(tub.colour(3)->getOpacity(), levels::kWaiting);
    h.wait(4.5f);
    EXPECT_EQ(closed, 1) << "three paints, whichever towels did them";
}

TEST_F(CloseUpBench, TreeTowelTakesFifteenOfEachDustPerDropThenAll) {
    // The popup is given the two trees of the garden, and its wiping also fades a dust picture for
    // both of them.
    std::array<Sprite*, 2> trees{Sprite::create("V8_Tree.png"), Sprite::create("V8_Tree.png")};
    for (Sprite* tree : trees) frame.gameLayer()->addChild(tree);
    TreePopup tree;
    tree.build(level, frame, trees);
    openAndSettle(tree);
    levels::WaterDrops& drops = PopupAccess::drops(tree);
    drops.showAll();
    PopupAccess::step(tree) = 2;
    // Setting the step directly skips the towel's slide, so it is put on its slot and made ready
    // by hand.
    tree.tool(2)->setPosition(558, 417);
    tree.tool(2)->setOpacity(levels::kReady);
    tree.beganAt({558, 417});
    int wiped = 0;
    for (int n = 1; n <= TreePopup::kDrops; ++n) {
        Sprite* drop = drops.drop(n);
        // An earlier move may have wiped this drop along with a neighbour. The drops keep their
        // own places here, and the finger goes 50 below them because the towel's hit point rides
        // 50 above it.
        if (!drop->isVisible()) continue;
        drop->stopAllActions();
        tree.movedAt(drop->getPosition() - Vec2(0, 50));
        wiped = TreePopup::kDrops - drops.shownCount();
        if (wiped < TreePopup::kDrops) {
            EXPECT_EQ(tree.dust()->getOpacity(), 255 - 15 * wiped);
            EXPECT_EQ(tree.treeDust(1)->getOpacity(), 255 - 15 * wiped);
            EXPECT_EQ(tree.treeDust(2)->getOpacity(), 255 - 15 * wiped);
        }
    }
    EXPECT_EQ(wiped, TreePopup::kDrops);
    EXPECT_EQ(tree.dust()->getOpacity(), 0) << "15 left after 16 drops, then cleared";
    EXPECT_EQ(tree.treeDust(2)->getOpacity(), 0);
    EXPECT_EQ(tree.step(), 3);
}

TEST_F(CloseUpBench, TreeJugGrowsOneFlowerPerHalfSecondHoweverFastItMoves) {
    std::array<Sprite*, 2> trees{Sprite::create("V8_Tree.png"), Sprite::create("V8_Tree.png")};
    for (Sprite* tree : trees) frame.gameLayer()->addChild(tree);
    TreePopup tree;
    tree.build(level, frame, trees);
    openAndSettle(tree);
    PopupAccess::step(tree) = 3;
    tree.tool(3)->setPosition(519, 420);
    tree.tool(3)->setOpacity(levels::kReady);
    tree.beganAt({519, 420});
    const Vec2 flowers[] = {{322, 572}, {222, 511}, {435, 523}, {211, 611}, {319, 677}, {424, 612}};
    auto grown = [&] {
        int n = 0;
        for (int f = 1; f <= TreePopup::kFlowers; ++f) n += tree.flower(f)->isVisible() ? 1 : 0;
        return n;
    };
    // Every frame over another flower, for 1.2 s: three flowers (at 0, 0.5 and 1.0 s).
    for (int frameNo = 0; frameNo < 72; ++frameNo) {
        // The jug pours 180 left of and 40 below the finger. The target changes with each frame,
        // so all six flowers are passed about ten times a second and time alone limits the growth.
        tree.movedAt(flowers[frameNo % TreePopup::kFlowers] + Vec2(180, 40));
        h.tick();
    }
    EXPECT_EQ(grown(), 3);
    // The fourth to sixth flowers are due from about 1.5 s to 2.5 s after the start. The 120
    // frames reach to 3.2 s, which leaves some slack.
    for (int frameNo = 0; frameNo < 120 && tree.isOpen() && grown() < 6; ++frameNo) {
        tree.movedAt(flowers[frameNo % TreePopup::kFlowers] + Vec2(180, 40));
        h.tick();
    }
    EXPECT_EQ(grown(), 6);
    EXPECT_EQ(trees[0]->getChildren().size(), 2u);
    EXPECT_TRUE(trees[0]->getChildren()[0]->isVisible()) << "the garden's tree flowers";
}

TEST_F(CloseUpBench, TreeSprayLetGoStopsItsSoundAndSlidesHomeUnderASixTenthsLock) {
    std::array<Sprite*, 2> trees{Sprite::create("V8_Tree.png"), Sprite::create("V8_Tree.png")};
    for (Sprite* tree : trees) frame.gameLayer()->addChild(tree);
    TreePopup tree;
    tree.build(level, frame, trees);
    openAndSettle(tree);
    h.wait(0.6f);  // the spray slides onto its slot
    tree.beganAt({562, 412});
    ASSERT_TRUE(levels::isDragged(tree.tool(1)));
    tree.movedAt({300, 300});
    // Lets the spray run for a while, so that its sound and its actions are going when it is let
    // go.
    h.tick(20);
    tree.ended();
    EXPECT_FALSE(levels::isDragged(tree.tool(1)));
    const auto effects = h.trace().linesOf("effect");
    // Guards the index size() - 2 below. The checks with rfind(text, 0) == 0 test whether a trace
    // line begins with that text.
    ASSERT_GE(effects.size(), 2u);
    EXPECT_EQ(effects[effects.size() - 2].rfind("effect stopall", 0), 0u)
        << "the looping spray stops: " << effects[effects.size() - 2];
    EXPECT_EQ(h.trace().linesOf("effect").back().rfind("effect play Tool Entry & Exit 1.mp3", 0),
              0u)
        << h.trace().linesOf("effect").back();
    // The one action left is the slide home.
    EXPECT_EQ(tree.tool(1)->getNumberOfRunningActions(), 1u) << "the pulse and the frames stop";
    // At 0.55 s the spray already rests on its slot while the lock still holds, and at 0.65 s the
    // lock is gone. The lock thus outlasts the slide.
    h.wait(0.55f);
    EXPECT_TRUE(frame.isBusy());
    EXPECT_EQ(tree.tool(1)->getPosition(), Vec2(562, 412));
    h.wait(0.1f);
    EXPECT_FALSE(frame.isBusy());
}

// The tree's tools are ready from the start: the next one can be taken while it still slides
// onto its slot, and it keeps sliding and then pulsing while it is carried.
class TreeToolSlidingIn : public CloseUpBench, public ::testing::WithParamInterface<int> {};

TEST_P(TreeToolSlidingIn, CanBeTakenBeforeItRests) {
    const int step = GetParam();
    std::array<Sprite*, 2> trees{Sprite::create("V8_Tree.png"), Sprite::create("V8_Tree.png")};
    for (Sprite* tree : trees) frame.gameLayer()->addChild(tree);
    TreePopup tree;
    tree.build(level, frame, trees);
    tree.open([this] { ++closed; }, [this] { ++next; });
    h.wait(1.0f + 0.05f);  // the close-up has arrived; the spray starts its 0.5 s slide
    ASSERT_TRUE(tree.isOpen());
    // For the towel the spray has to be finished first. The counter is set to the goal, so a
    // single move ends the step.
    if (step == 2) {
        h.wait(0.6f);
        tree.beganAt({562, 412});
        ASSERT_TRUE(levels::isDragged(tree.tool(1)));
        PopupAccess::progress(tree) = TreePopup::kDrops;
        tree.movedAt({300, 300});  // the sixteenth drop: the towel waits 0.5 s, then slides in
        ASSERT_EQ(tree.step(), 2);
        h.wait(0.5f + 0.05f);
    }
    // With the 0.05 s waited above, the tool is now about 0.25 s into its slide.
    h.wait(0.2f);
    Sprite* tool = tree.tool(step);
    ASSERT_GT(tool->getNumberOfRunningActions(), 0u) << "still sliding";
    const Vec2 homes[] = {{562, 412}, {558, 417}};
    ASSERT_NE(tool->getPosition(), homes[step - 1]);
    // Remembers how many effects were played, so that effects[before] is the first one caused by
    // the touch, whatever sounds follow it.
    const std::size_t before = h.trace().linesOf("effect").size();
    // The touch goes to where the tool is now, not to its slot.
    tree.beganAt(tool->getPosition());
    EXPECT_TRUE(levels::isDragged(tool));
    const auto effects = h.trace().linesOf("effect");
    ASSERT_GT(effects.size(), before);
    EXPECT_EQ(effects[before].rfind("effect play Tap Button.mp3", 0), 0u) << effects[before];
}

INSTANTIATE_TEST_SUITE_P(Steps, TreeToolSlidingIn, ::testing::Values(1, 2),
                         [](const auto& tp) { return tp.param == 1 ? "Spray" : "Towel"; });

// ---- Closed close-ups are out of sight on every tall window ----

// The lowest point, in world units, of every picture of a popup layer.
float lowestWorldY(const platform::Node* layer) {
    // A layer with nothing to measure returns this start value, which lies far above both tested
    // windows.
    float lowest = 1e9f;
    for (const platform::Node* child : layer->getChildren()) {
        // The box is in the layer's coordinates and y grows upwards, so its origin is the lowest
        // point and has to be converted to world space.
        const platform::Rect box = child->getBoundingBox();
        if (box.size.width <= 0 || box.origin.x > 50000) continue;  // parked tools
        lowest = std::min(lowest, layer->convertToWorldSpace(box.origin).y);
    }
    return lowest;
}

class ParkedCloseUps : public ::testing::TestWithParam<platform::Size> {};

TEST_P(ParkedCloseUps, NothingOfAClosedCloseUpShowsInTheVisibleFrame) {
    testsupport::Harness h(GetParam());
    resetGlobals();
    // The layout is written after the reset, which would wipe it, and before the scenes are
    // created, so the levels are built for this window.
    ScreenLayout::forWindow(GetParam()).applyToGlobals();
    const float visibleTop = platform::Director::getInstance()->getVisibleSize().height;
    {
        platform::Scene* scene = SwimmingPoolClean_View7::createScene();
        h.run(scene);
        // The level is the scene's first child. The cast gives null if it is another type, and the
        // ASSERT then stops the test before the pointer is used.
        auto* pool = dynamic_cast<SwimmingPoolClean_View7*>(scene->getChildren()[0]);
        ASSERT_NE(pool, nullptr);
        for (const levels::InScenePopup* popup : PoolAccess::popups(*pool)) {
            EXPECT_GT(lowestWorldY(popup->layer()), visibleTop);
        }
    }
    {
        platform::Scene* scene = GardenClean_View8::createScene();
        h.run(scene);
        auto* garden = dynamic_cast<GardenClean_View8*>(scene->getChildren()[0]);
        ASSERT_NE(garden, nullptr);
        for (const levels::InScenePopup* popup : GardenAccess::popups(*garden)) {
            EXPECT_GT(lowestWorldY(popup->layer()), visibleTop);
        }
    }
    resetGlobals();
}

INSTANTIATE_TEST_SUITE_P(Windows, ParkedCloseUps,
                         ::testing::Values(platform::Size(1080, 2340), platform::Size(1080, 2640)),
                         [](const auto& tp) {
                             // The height is cut to an int because a decimal point is not allowed
                             // in a test name.
                             return "Window1080x" + std::to_string(int(tp.param.height));
                         });

}  // namespace
