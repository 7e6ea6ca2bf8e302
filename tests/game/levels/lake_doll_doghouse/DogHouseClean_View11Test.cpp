// Level 12, the dog house: the poo scoop's carry, the tree remover's rings, the cobweb tool's
// mirror, the bowl's silhouette, looping sounds between pick and release, the passing reveals
// and the completion without category 3 under level 12's key.
#include <gtest/gtest.h>

#include <vector>

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/Marks.hpp"
#include "game/levels/lake_doll_doghouse/DogHouseClean_View11.hpp"
#include "tests/game/levels/lake_doll_doghouse/DecorationSteps.hpp"
#include "tests/game/levels/lake_doll_doghouse/LakeDollDogHouseAccess.hpp"
#include "tests/game/levels/rooms/RoomsBench.hpp"

using platform::Sprite;
using platform::Vec2;

namespace {

using A = DogHouseClean_View11Access;
using roomstest::Bench;
using D = DogHouseClean_View11;

// Starts level 12's scene and lets 3.1 s pass before handing back its layer, so the tests here
// offer their tools and enter decoration only after that wait.
D* start(Bench& b) {
    b.h().run(D::createScene());
    D* l = b.level<D>();
    b.wait(3.1f);
    return l;
}

// Counts the progress timers among the layer's direct children; one nested deeper would not be
// found. The cast gives null for other kinds of node, which add 0.
int progressTimersIn(platform::Node* layer) {
    int n = 0;
    for (platform::Node* child : layer->getChildren()) {
        n += dynamic_cast<platform::ProgressTimer*>(child) != nullptr ? 1 : 0;
    }
    return n;
}

TEST(DogHousePooScoop, AScoopLetGoWithAPooKeepsItUntilTheDustbin) {
    Bench b(12);
    D* l = start(b);
    A::offerTool(*l, D::PooScoop);
    b.wait(1.2f);
    // Offset from the finger to the hit sprite. Subtracting it from a target gives the finger
    // point: for the poo at (542, 342) the finger goes to (572, 392).
    const Vec2 hit{-30, -50};
    const Vec2 onPoo1 = Vec2(542, 342) - hit;
    b.down(A::gripOf(D::PooScoop));
    b.path(A::gripOf(D::PooScoop), onPoo1, 6);
    EXPECT_TRUE(A::carrying(*l));
    EXPECT_TRUE(A::scoopedPoo(*l)->isVisible());
    EXPECT_FALSE(A::poo(*l, 1)->isVisible());
    // Over the second poo while carrying: one poo at a time.
    const Vec2 onPoo3 = Vec2(301, 299) - hit;
    b.path(onPoo1, onPoo3, 6);
    EXPECT_EQ(A::poo(*l, 3)->getOpacity(), levels::kReady);
    // Poo 3 must still be ready here: passing over it with a full scoop neither picks it up nor
    // swaps it for the first.
    b.up(onPoo3);
    b.wait(0.5f);
    // Let go away from the bin: home with the poo, the arrow still shown, no rings next time.
    EXPECT_TRUE(A::carrying(*l));
    EXPECT_TRUE(A::scoopedPoo(*l)->isVisible());
    EXPECT_TRUE(A::frame(*l).arrowHint()->isVisible());
    EXPECT_EQ(A::tool(*l, D::PooScoop)->getPosition(), A::homeOf(D::PooScoop));
    b.down(A::gripOf(D::PooScoop));
    for (int n = 1; n <= levels::kRoundIndicatorCount; ++n) {
        EXPECT_FALSE(A::frame(*l).indicator(n)->isVisible()) << n;
    }
    const Vec2 overBin = Vec2(555, 246) - hit;
    b.path(A::gripOf(D::PooScoop), overBin, 8);
    b.up(overBin);
    // Carrying ends with the release over the bin, while the count is read 1.2 s later. It is 1,
    // not 2, although the scoop also passed over poo 3.
    EXPECT_FALSE(A::carrying(*l));
    b.wait(1.2f);
    EXPECT_EQ(A::progress(*l), 1) << "one poo landed in the dustbin";
    EXPECT_FALSE(A::scoopedPoo(*l)->isVisible());
    b.wait(0.6f);
    EXPECT_EQ(A::tool(*l, D::PooScoop)->getOpacity(), levels::kReady) << "ready for the next";
}

TEST(DogHouseTreeRemover, ActsOnATreesRingNotOnItsPicture) {
    Bench b(12);
    D* l = start(b);
    A::offerTool(*l, D::TreeRemover);
    // With this offset the finger stops at (600, 152), which puts the hit sprite at (480, 177), 45
    // units right of the tree's centre.
    const Vec2 hit{-120, 25};
    const Vec2 grip = A::gripOf(D::TreeRemover);
    b.down(grip);
    // The ring of tree 3 (435, 177) is 80 wide; the hit sprite at its edge but on the tree's
    // picture (64 wide) would not do, and 45 units off the centre still meets the ring.
    const Vec2 besideTree = Vec2(435 + 45, 177) - hit;
    b.path(grip, besideTree, 6);
    EXPECT_EQ(A::tree(*l, 3)->getOpacity(), levels::kWaiting) << "chopping";
    // The chop takes the tool out of the child's hand while the finger is still down, so the
    // release that follows has no held tool to send home.
    EXPECT_FALSE(levels::isDragged(A::tool(*l, D::TreeRemover)));
    b.up(besideTree);
    b.wait(3.7f);
    EXPECT_EQ(A::tree(*l, 3)->getOpacity(), levels::kCleared);
    EXPECT_EQ(A::progress(*l), 1);
    EXPECT_EQ(A::tool(*l, D::TreeRemover)->getOpacity(), levels::kReady);
}

TEST(DogHouseCobwebTool, IsMirroredWhileTheFingerIsRightOfTheMiddle) {
    Bench b(12);
    D* l = start(b);
    A::offerTool(*l, D::CobwebTool);
    Sprite* tool = A::tool(*l, D::CobwebTool);
    Sprite* hit = A::frame(*l).hitSprite();
    b.down(A::gripOf(D::CobwebTool));
    // One finger x with the mirror state it must give; hitDx and toolDx are added to that x to get
    // the expected places of the hit sprite and the tool.
    struct Case {
        float x;
        bool flipped;
        float hitDx, toolDx;
    };
    // The mirror begins just past 320. At 321 the hit sprite is expected at 421 and the tool at
    // 471; going back to 320 must undo it, with the hit sprite at 220 and the tool under the
    // finger.
    const Case cases[] = {{300, false, -100, 0}, {321, true, 100, 150}, {320, false, -100, 0}};
    for (const Case& c : cases) {
        b.path({c.x, 400}, {c.x, 400}, 1);
        EXPECT_EQ(tool->isFlippedX(), c.flipped) << c.x;
        EXPECT_EQ(hit->getPositionX(), c.x + c.hitDx) << c.x;
        EXPECT_EQ(tool->getPositionX(), c.x + c.toolDx) << c.x;
    }
    // Mirrors the tool again first, since the last case left it unflipped and the check after the
    // release would otherwise prove nothing.
    b.path({400, 400}, {400, 400}, 1);
    b.up({400, 400});
    EXPECT_FALSE(tool->isFlippedX()) << "the release always unflips it";
}

TEST(DogHouseTools, LoopingSoundsStopAtAReleaseAndStartAgainAtThePick) {
    struct Case {
        int tool;
        const char* loop;
    };
    const Case cases[] = {{D::Spray, "spray.mp3"}, {D::Vacuum, "wacumeClenerSound.mp3"}};
    for (const Case& c : cases) {
        // A new bench for each tool lets the expected number of loop starts equal the pick number.
        Bench b(12);
        D* l = start(b);
        A::offerTool(*l, c.tool);
        for (int pick = 1; pick <= 2; ++pick) {
            b.down(A::gripOf(c.tool));
            b.path(A::gripOf(c.tool), {100, 1000}, 3);
            // Equality also catches a loop that starts again on each of the three moves.
            EXPECT_EQ(lakedolltest::timesPlayed(b, c.loop), pick) << c.loop;
            // Counted after the pick and just before the release, so a higher number afterwards
            // comes from the release.
            const int stops = int(b.h().trace().linesOf("effect stopall").size());
            b.up({100, 1000});
            EXPECT_GT(int(b.h().trace().linesOf("effect stopall").size()), stops) << c.loop;
            b.wait(0.5f);
        }
    }
}

TEST(DogHouseFoodBowl, ItsSilhouetteShowsWhileHeldAndTheFoodRectangleStays) {
    Bench b(12);
    D* l = start(b);
    A::offerTool(*l, D::FoodBowl);
    Sprite* place = A::slot(*l, 2);
    EXPECT_FALSE(place->isVisible());
    b.down(A::gripOf(D::FoodBowl));
    EXPECT_TRUE(place->isVisible());
    b.path(A::gripOf(D::FoodBowl), {560, 700}, 3);
    b.up({560, 700});
    EXPECT_FALSE(place->isVisible()) << "let go away from its place";
    b.down(A::gripOf(D::FoodBowl));
    // The finger ends at (318, 242), 50 below the bowl's place, because the hit sprite rides 50
    // above the finger.
    b.path(A::gripOf(D::FoodBowl), Vec2(318, 292) - Vec2(0, 50), 6);
    b.up(Vec2(318, 242));
    b.wait(1.6f);
    EXPECT_TRUE(place->isVisible());
    EXPECT_EQ(place->getOpacity(), levels::kWaiting);
    // The dog food pours on the fixed rectangle whatever the bowl looks like.
    place->setScale(3.0f);
    b.wait(1.2f);
    ASSERT_EQ(A::tool(*l, D::DogFood)->getOpacity(), levels::kReady);
    // The finger is at (236, 282) and the hit sprite at (236, 332), 11 units left of x 247.
    const Vec2 justOutside = Vec2(247 - 11, 297 + 35) - Vec2(0, 50);
    b.down(A::gripOf(D::DogFood));
    // Around the rectangle, not across it.
    b.path(A::gripOf(D::DogFood), {547, 700}, 4);
    // Keeps to y 700 while moving left, then comes down at x 236, so the food does not pour on the
    // way.
    b.path({547, 700}, {justOutside.x, 700}, 4);
    b.path({justOutside.x, 700}, justOutside, 4);
    EXPECT_TRUE(levels::isDragged(A::tool(*l, D::DogFood))) << "outside the rectangle";
    // Moves the hit sprite from x 236 to 266, into the rectangle, which starts the pour and ends
    // the drag.
    b.path(justOutside, justOutside + Vec2(30, 0), 3);
    EXPECT_FALSE(levels::isDragged(A::tool(*l, D::DogFood))) << "pouring";
    b.up(justOutside + Vec2(30, 0));
    b.wait(3.6f);
    EXPECT_EQ(A::slot(*l, 3)->getOpacity(), levels::kReady) << "the food is poured";
}

TEST(DogHouseDecoration, PassingRevealsLeaveNoNodeAndThreeIsNotNeeded) {
    struct Case {
        std::vector<int> categories;
        bool completes;
    };
    // Taking category 5 twice does not make up for the others, and 1, 2, 4 still lack 5. In the
    // last row the needed four are complete after the fourth pick, so the later 3 and 5 must not
    // cheer again.
    const Case cases[] = {
        {{5, 5}, false},
        {{1, 2, 4}, false},
        {{1, 2, 4, 5}, true},
        {{5, 4, 2, 1, 3, 5}, true},
    };
    for (const Case& c : cases) {
        Bench b(12);
        D* l = start(b);
        A::slot(*l, 3)->setOpacity(levels::kReady);  // as after the pour
        A::enterDecoration(*l);
        b.wait(2.6f);
        platform::Node* game = A::frame(*l).gameLayer();
        // Category 4's reveal is the one that stays on the game layer. Once it has been taken,
        // exactly one timer is expected after every later category too.
        bool revealKept = false;
        for (int category : c.categories) {
            lakedolltest::decorate(b, category);  // 8.5 s: every reveal has run
            revealKept = revealKept || category == 4;
            EXPECT_EQ(progressTimersIn(game), revealKept ? 1 : 0) << "after category " << category;
        }
        auto& store = platform::SettingsStore::instance();
        // The key carries the level number 12, not the 11 of the class name, and is spelled as the
        // store has it. Level 11's key must stay unset.
        EXPECT_EQ(store.getBool("LevelComplate_12", false), c.completes);
        EXPECT_FALSE(store.getBool("LevelComplate_11", false));
        EXPECT_EQ(lakedolltest::timesPlayed(b, "cheer.mp3"), c.completes ? 1 : 0);
    }
}

}  // namespace

namespace {

TEST(DogHouseGates, TheRubsOfToolsOneTwoAndSevenHoldTheBackgroundTheOthersDoNot) {
    struct Case {
        int tool;
        Vec2 finger;  // the hit sprite over the tool's first target
        bool locks;
    };
    // The cobweb tool's finger x of 129 is left of the middle, so the tool is not mirrored and its
    // hit sprite is at x 29.
    const Case cases[] = {
        {D::CobwebTool, {129, 493}, true}, {D::Towel, {118, 531}, true},
        {D::Wiper, {351, 430}, false},     {D::WaterTool, {447, 318}, true},
        {D::Vacuum, {444, 308}, false},
    };
    for (const Case& c : cases) {
        Bench b(12);
        D* l = start(b);
        A::offerTool(*l, c.tool);
        b.down(A::gripOf(c.tool));
        // A single move goes straight to the target, so the busy state read next is that of the
        // first rub, with the finger still down.
        b.path(A::gripOf(c.tool), c.finger, 1);
        EXPECT_EQ(A::frame(*l).isBusy(), c.locks) << "tool " << c.tool;
        b.up(c.finger);
    }
}

}  // namespace
