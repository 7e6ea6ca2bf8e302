// Level 9, the lake: the swimming fish, the order of its tasks, its popups' parking and the
// completion rule (a decorated fish is needed besides the four slots).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelLayout.hpp"
#include "game/levels/lake_doll_doghouse/LakeClean_View9.hpp"
#include "tests/game/levels/lake_doll_doghouse/DecorationSteps.hpp"
#include "tests/game/levels/lake_doll_doghouse/LakeDollDogHouseAccess.hpp"
#include "tests/game/levels/rooms/RoomsBench.hpp"

using platform::Sprite;
using platform::Vec2;

namespace {

using A = LakeClean_View9Access;
using roomstest::Bench;

// Runs a fresh level 9 scene without advancing time, so a test can still catch the first frame, on
// which the fish set off. The pointer refers to a level living on this bench and must not be used
// once the bench is gone.
LakeClean_View9* start(Bench& b) {
    b.h().run(LakeClean_View9::createScene());
    return b.level<LakeClean_View9>();
}

TEST(LakeFishSwims, HeadingFlipAndWholeSecondsFollowTheDistance) {
    struct Case {
        Vec2 from, to;
        float heading;
        bool flipped;
    };
    // Headings are not normalised to one turn: straight right is -270, though 90 would point the
    // same way, while the diagonal up and right is a positive 45. The comparison is on the number
    // itself, so a change that returns an equivalent angle fails here.
    const Case headings[] = {
        {{0, 0}, {0, 100}, 0, false},       // up
        {{0, 0}, {-100, 0}, -90, false},    // left
        {{0, 0}, {0, -100}, -180, true},    // down
        {{0, 0}, {100, 0}, -270, true},     // right
        {{0, 0}, {100, 100}, 45, true},     // up and right
        {{0, 0}, {-100, 100}, -45, false},  // up and left
    };
    for (const Case& c : headings) {
        const float heading = LakeClean_View9::swimHeading(c.from, c.to);
        EXPECT_NEAR(heading, c.heading, 0.01f) << c.to.x << "," << c.to.y;
        EXPECT_EQ(LakeClean_View9::swimsFlipped(heading), c.flipped) << c.to.x << "," << c.to.y;
    }
    // The flip includes its limit: 45 flips and 44.9 does not. On the negative side the table
    // above leaves -90 unflipped and flips -180.
    EXPECT_TRUE(LakeClean_View9::swimsFlipped(45));
    EXPECT_FALSE(LakeClean_View9::swimsFlipped(44.9f));

    struct Length {
        float distance;
        float seconds;
    };
    // The time is the distance divided by 20, rounded down: 59.9 / 20 = 2.995 gives 2, and 869 /
    // 20 = 43.45 gives 43. Anything shorter than 20 units therefore takes 0 seconds, a case the
    // arrival code has to cope with.
    const Length lengths[] = {{0, 0}, {19.9f, 0}, {20, 1}, {59.9f, 2}, {100, 5}, {869, 43}};
    for (const Length& c : lengths) {
        EXPECT_EQ(LakeClean_View9::swimSeconds({10, 10}, {10 + c.distance, 10}), c.seconds)
            << c.distance;
    }
}

TEST(LakeFishSwims, TheFirstSwimIsTimedFromTheStartAndTheNextFollowsOnArrival) {
    Bench b(9);
    LakeClean_View9* l = start(b);
    ASSERT_NE(l, nullptr);
    b.h().tick();  // FishMove runs once, on the first frame
    // Where fish 1 to 6 stand before they first move, indexed by k - 1. Heading and time must be
    // worked out from these points, because after the first frame the target and the last target
    // both already hold the destination.
    const Vec2 starts[] = {{574, 501}, {130, 679}, {533, 258}, {58, 364}, {253, 400}, {654, 101}};
    float longest = 0;
    int slowest = 1;
    for (int k = 1; k <= LakeClean_View9::kFishCount; ++k) {
        const Vec2 to = A::target(*l, k);
        EXPECT_EQ(A::lastTarget(*l, k), to);
        EXPECT_GE(to.x, 18);
        EXPECT_LT(to.x, 631);
        EXPECT_GE(to.y, 121);
        EXPECT_LT(to.y, 739);
        EXPECT_NEAR(A::fish(*l, k)->getRotation(), LakeClean_View9::swimHeading(starts[k - 1], to),
                    0.01f);
        const float seconds = LakeClean_View9::swimSeconds(starts[k - 1], to);
        // The slowest fish leaves the widest stretch in which a swim timed from the wrong point
        // would show. On a tie the strict comparison keeps the lower-numbered fish.
        if (seconds > longest) {
            longest = seconds;
            slowest = k;
        }
    }
    // Keeps the wait below longer than half a second; with a swim of 0 seconds it would be
    // negative.
    ASSERT_GT(longest, 1);
    const Vec2 first = A::target(*l, slowest);
    // The two looks fall on either side of the arrival. For a 30 second swim they come at 29.5 s,
    // with the target unchanged, and at 30.1 s, when the next target must have been chosen.
    b.wait(longest - 0.5f);
    EXPECT_EQ(A::target(*l, slowest), first) << "still on its first swim";
    EXPECT_EQ(A::fish(*l, slowest)->getOpacity(), levels::kWaiting);
    b.wait(0.6f);
    EXPECT_NE(A::target(*l, slowest), first) << "arrived and swimming on";
}

TEST(LakeFishSwims, ASwimUnderTwentyUnitsArrivesOnTheNextFrameAndSwimsOn) {
    Bench b(9);
    LakeClean_View9* l = start(b);
    b.wait(0.5f);
    Sprite* fish = A::fish(*l, 2);
    // Ends the swim already under way, whose arrival could otherwise choose a new target in the
    // middle of the check.
    fish->stopAllActions();
    const Vec2 near = fish->getPosition() + Vec2(5, 5);
    // Makes the recorded starting point agree with where the fish really is. The swim is then (5,
    // 5) long, about 7.07 units, which is below 20 and so takes 0 seconds.
    A::lastTarget(*l, 2) = fish->getPosition();
    A::swim(*l, 2, near);
    EXPECT_EQ(A::target(*l, 2), near);
    // A single frame must both finish the swim and start the next one. The fish still stands
    // exactly on the old target, while the stored target has already moved on.
    b.h().tick();
    EXPECT_EQ(fish->getPosition(), near);
    EXPECT_NE(A::target(*l, 2), near) << "a new swim began on arrival";
    EXPECT_EQ(fish->getOpacity(), levels::kWaiting);
}

TEST(LakeFishSwims, TenMinutesOfSixFishKeepSwimmingAndOneSeedGivesOneCourse) {
    std::vector<Vec2> course;
    // Each run builds its own bench and level. The first run records the course and the second
    // must repeat it, so anything that draws random numbers in a different order between the runs
    // shows up as a mismatch.
    for (int run = 0; run < 2; ++run) {
        Bench b(9);
        LakeClean_View9* l = start(b);
        std::array<Vec2, LakeClean_View9::kFishCount> seen{};
        for (int minute = 1; minute <= 10; ++minute) {
            for (int k = 1; k <= LakeClean_View9::kFishCount; ++k)
                seen[std::size_t(k - 1)] = A::target(*l, k);
            b.wait(60);
            // No swim lasts 45 s (the lake is under 900 units across): each fish moved on.
            for (int k = 1; k <= LakeClean_View9::kFishCount; ++k) {
                // Compares with the target noted just before this minute's wait, so a fish that
                // stalls at any point in the ten minutes is named with the minute in which it
                // stalled.
                EXPECT_NE(A::target(*l, k), seen[std::size_t(k - 1)])
                    << "fish " << k << ", minute " << minute;
                // Two minutes of six fish give 12 entries, stored minute by minute. Fish 3 in
                // minute 2 is read back at (2 - 1) * 6 + 3 - 1 = 8, so the 6 in that index has to
                // equal kFishCount.
                if (run == 0 && minute <= 2) course.push_back(A::target(*l, k));
                if (run == 1 && minute <= 2) {
                    EXPECT_EQ(A::target(*l, k), course[std::size_t((minute - 1) * 6 + k - 1)]);
                }
            }
        }
    }
}

// Where the lowest edge of a parked popup's close-up stands, in visible-frame units.
float parkedBottom(const levels::InScenePopup& popup) {
    // The centre height less half the picture's height: 573 - 320 = 253 units above the layer's
    // origin.
    const float closeUpBottom = 573 - 640 / 2.0f;  // "V9_..Popup" close-ups, 640 high
    // The offset shrinks and grows with the layer, so it is multiplied by the vertical scale
    // before the layer's own height is added. At a scale of 0.5 it counts for 126.5 units instead
    // of 253.
    return popup.layer()->getPositionY() + closeUpBottom * popup.layer()->getScaleY();
}

// Checks the parking twice on each window, once as built and once after a full opening and
// closing, because the closing has to bring the layer back to the same parked position and not
// merely out of the open state.
TEST(LakePopups, StayOutOfSightWhileClosedOnTallWindows) {
    for (const platform::Size window : {platform::Size(1080, 2340), platform::Size(1080, 2800)}) {
        Bench b(9, window);
        LakeClean_View9* l = start(b);
        const float visibleTop = ViewResolutionSize.height;
        EXPECT_GT(parkedBottom(A::housePopup(*l)), visibleTop) << window.height;
        EXPECT_GT(parkedBottom(A::crackPopup(*l)), visibleTop) << window.height;
        // Lets the level's opening lock run out before the popup is opened.
        b.wait(3.1f);
        A::openHouse(*l);
        b.wait(2.0f);
        ASSERT_TRUE(A::housePopup(*l).isOpen());
        // Closes with empty callbacks, so nothing of the level's next stage starts and only the
        // popup's own closing is looked at.
        A::housePopup(*l).closeAfterDimming(A::frame(*l), {}, {}, 0.5f);
        b.wait(2.0f);
        EXPECT_FALSE(A::housePopup(*l).isOpen());
        EXPECT_EQ(A::housePopup(*l).layer()->getPosition(), levels::InScenePopup::parkedPosition());
        EXPECT_GT(parkedBottom(A::housePopup(*l)), visibleTop) << window.height;
    }
}

// Puts the level at a stage, taps one target that is out of turn, and then checks all the targets,
// so a tap that sets off a neighbour is caught as well as one that sets off its own target.
TEST(LakeOrder, TargetsThatAreNotYetTheirTurnIgnoreTaps) {
    struct Case {
        const char* what;
        LakeClean_View9::Task task;
        int progress;
        Vec2 tap;
    };
    const Case cases[] = {
        {"a tree while a tool is offered", LakeClean_View9::Task::Tools, 0, {586, 547}},
        {"the house before the third planting", LakeClean_View9::Task::Trees, 2, {239, 203}},
        {"crack 2 before crack 1's popup", LakeClean_View9::Task::Cracks, 0, {346, 511}},
        {"crack 1 before the house popup closed", LakeClean_View9::Task::House, 0, {494, 938}},
    };
    for (const Case& c : cases) {
        Bench b(9);
        LakeClean_View9* l = start(b);
        b.wait(3.1f);
        // Only the task and the counter are set; the methods that normally start a stage are not
        // run. The tap must be refused on those two values, although the target itself is standing
        // in the scene.
        A::setTask(*l, c.task);
        A::setProgress(*l, c.progress);
        b.tap(c.tap);
        b.wait(1.0f);
        EXPECT_EQ(A::tapTree(*l, 1)->getOpacity(), levels::kWaiting) << c.what;
        EXPECT_FALSE(A::houseTapped(*l)) << c.what;
        EXPECT_FALSE(A::crackPopup(*l).isOpen()) << c.what;
        EXPECT_EQ(A::wallCrack(*l, 2)->getOpacity(), levels::kWaiting) << c.what;
    }
}

// The second case has six decorations but no category 5, which shows that repeats cannot make up
// for the fish. The third puts the fish first and the last puts it after the slots, so the order
// must not matter.
TEST(LakeCompletion, NeedsADecoratedFishBesideTheFourSlotsAndRunsOnce) {
    struct Case {
        std::vector<int> categories;
        bool completes;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, false},
        {{1, 2, 3, 4, 4, 1}, false},
        {{5, 1, 2, 3, 4}, true},
        {{1, 2, 3, 4, 5, 5}, true},
    };
    for (const Case& c : cases) {
        Bench b(9);
        LakeClean_View9* l = start(b);
        b.wait(3.1f);
        A::setTask(*l, LakeClean_View9::Task::Decoration);
        A::enterDecoration(*l);
        b.wait(2.6f);
        for (int category : c.categories) lakedolltest::decorate(b, category);
        const bool stored = platform::SettingsStore::instance().getBool("LevelComplate_9", false);
        EXPECT_EQ(stored, c.completes) << c.categories.size();
        // The last case decorates a fish twice. The second one meets the completion condition
        // again, yet the cheer must have been played just once.
        EXPECT_EQ(lakedolltest::timesPlayed(b, "cheer.mp3"), c.completes ? 1 : 0);
        // Holds in the failing cases too: the four slots are filled there, so the missing fish is
        // the only thing that keeps the level from completing.
        for (int k = 1; k <= LakeClean_View9::kSlotCount; ++k) {
            EXPECT_EQ(A::slot(*l, k)->getOpacity(), levels::kReady) << k;
        }
    }
}

}  // namespace

namespace {

// Move events with the hit sprite over the spot until it is cleared (opacity or scale 0); the
// finger jumps from the tool's grip onto the spot and rubs there.
int eventsToClear(Bench& b, Sprite* hit, Sprite* spot, Vec2 grip, Vec2 finger) {
    // Tools clear their spots in different ways, some fading them and some shrinking them, so
    // either value reaching 0 ends the rubbing.
    auto cleared = [spot] { return spot->getOpacity() == 0 || spot->getScale() == 0; };
    b.down(grip);
    Vec2 at = grip;  // the first move goes straight onto the spot
    int events = 0;
    // The limit of 600 moves ends the loop for a spot that never clears; the caller's exact count
    // then fails instead of the test hanging.
    for (int i = 0; i < 600 && !cleared(); ++i) {
        // The box is taken before the move, because the move itself may shrink or clear the spot.
        // Read afterwards, it could miss the very event that finished the work.
        const platform::Rect box = spot->getBoundingBox();
        // Steps one unit to either side of the finger's point, so each event is a real movement
        // while the tool stays over the spot.
        const Vec2 next = finger + Vec2(i % 2 == 0 ? 1.0f : -1.0f, 0);
        b.path(at, next, 1);
        at = next;
        events += hit->getBoundingBox().intersectsRect(box) ? 1 : 0;
    }
    b.up(finger);
    return events;
}

TEST(LakeWear, MoveEventsToClearASpotFollowTheTool) {
    struct Case {
        int tool;
        // A plain function instead of a sprite, because the table exists before any level does;
        // each case looks its spot up in the level it has just built.
        Sprite* (*spot)(LakeClean_View9&);
        // Where the hit sprite lies relative to the finger. To bring it onto a spot the finger
        // goes to the spot minus this offset: for a spot at (300, 400) and an offset of (-50,
        // -60), to (350, 460).
        Vec2 hitOffset;
        int events;
    };
    const Case cases[] = {
        {LakeClean_View9::Wiper,
         [](LakeClean_View9& l) { return A::puddle(l, 1); },
         {-50, -60},
         81},
        {LakeClean_View9::CobwebTool,
         [](LakeClean_View9& l) { return A::cobweb(l, 3); },
         {-80, 150},
         245},
        {LakeClean_View9::Dryer,
         [](LakeClean_View9& l) { return A::dryerDirt(l, 1); },
         {-70, 100},
         245},
        {LakeClean_View9::Towel,
         [](LakeClean_View9& l) { return A::towelDust(l, 1); },
         {0, 50},
         245},
        {LakeClean_View9::IceTool,
         [](LakeClean_View9& l) { return A::stone(l); },
         {-100, -50},
         123},
    };
    for (const Case& c : cases) {
        Bench b(9);
        LakeClean_View9* l = start(b);
        b.wait(3.1f);
        A::offerTool(*l, c.tool);
        Sprite* spot = c.spot(*l);
        const Vec2 finger = spot->getPosition() - c.hitOffset;
        // The counts are exact, so any change in a tool's wear per event, or in when its hits
        // count, shows here. The grip is the tool's home, where offerTool has just put it.
        EXPECT_EQ(eventsToClear(b, A::frame(*l).hitSprite(), spot, A::homeOf(c.tool), finger),
                  c.events)
            << "tool " << c.tool;
        if (c.tool == LakeClean_View9::IceTool) {
            EXPECT_EQ(A::stoneTree(*l)->getOpacity(), levels::kReady) << "the tree has grown";
        }
    }
}

TEST(LakeWear, TheWiperWorksOnlyTheFirstPuddleItMeetsTheOthersEverySpot) {
    struct Case {
        int tool;
        Sprite* (*first)(LakeClean_View9&);
        Sprite* (*second)(LakeClean_View9&);
        Vec2 hitOffset;
        bool firstOnly;
    };
    const Case cases[] = {
        {LakeClean_View9::Wiper,
         [](LakeClean_View9& l) { return A::puddle(l, 1); },
         [](LakeClean_View9& l) { return A::puddle(l, 2); },
         {-50, -60},
         true},
        {LakeClean_View9::CobwebTool,
         [](LakeClean_View9& l) { return A::cobweb(l, 1); },
         [](LakeClean_View9& l) { return A::cobweb(l, 2); },
         {-80, 150},
         false},
        {LakeClean_View9::Towel,
         [](LakeClean_View9& l) { return A::towelDust(l, 1); },
         [](LakeClean_View9& l) { return A::towelDust(l, 2); },
         {0, 50},
         false},
    };
    for (const Case& c : cases) {
        Bench b(9);
        LakeClean_View9* l = start(b);
        b.wait(3.1f);
        A::offerTool(*l, c.tool);
        Sprite* first = c.first(*l);
        Sprite* second = c.second(*l);
        // Moving the second spot onto the first removes any doubt about reach: if it stays unworn,
        // that is the tool's choice and not distance.
        second->setPosition(first->getPosition());  // both under the hit sprite at once
        const Vec2 finger = first->getPosition() - c.hitOffset;
        b.down(A::homeOf(c.tool));
        b.path(A::homeOf(c.tool), finger, 4);
        // Twenty rubs are far fewer than the 81 events a puddle takes, so the first puddle is
        // still there at the check and the wiper has had no reason to go on to the next.
        b.rub(finger, 20);
        b.up(finger);
        const bool secondWorn = second->getOpacity() < 255 || second->getScale() < 1;
        EXPECT_TRUE(first->getOpacity() < 255 || first->getScale() < 1) << "tool " << c.tool;
        EXPECT_EQ(secondWorn, !c.firstOnly) << "tool " << c.tool;
    }
}

// A busy frame refuses new touches, but the drag already going on must keep wearing its spot in
// all three cases. Only the first case expects the frame to be busy.
TEST(LakeGates, OnlyTheBackgroundGateHoldsNewTouchesWhileADragGoesOn) {
    struct Case {
        int tool;
        Sprite* (*spot)(LakeClean_View9&);
        Vec2 hitOffset;
        float gateSeconds;
        bool blocks;
    };
    const Case cases[] = {
        {LakeClean_View9::CobwebTool,
         [](LakeClean_View9& l) { return A::cobweb(l, 3); },
         {-80, 150},
         0.8f,
         true},
        {LakeClean_View9::Towel,
         [](LakeClean_View9& l) { return A::towelDust(l, 1); },
         {0, 50},
         0.8f,
         false},
        {LakeClean_View9::IceTool,
         [](LakeClean_View9& l) { return A::stone(l); },
         {-100, -50},
         0.78f,
         false},
    };
    for (const Case& c : cases) {
        Bench b(9);
        LakeClean_View9* l = start(b);
        b.wait(3.1f);
        A::offerTool(*l, c.tool);
        Sprite* spot = c.spot(*l);
        const Vec2 finger = spot->getPosition() - c.hitOffset;
        b.down(A::homeOf(c.tool));
        b.path(A::homeOf(c.tool), finger, 4);  // the last step works the spot: the gate opens
        // Taken after the first hit, so the later comparison measures only the wear done while the
        // gate is running.
        const std::uint8_t worn = spot->getOpacity();
        EXPECT_EQ(A::frame(*l).isBusy(), c.blocks) << "tool " << c.tool;
        // Looks again 0.1 s before the gate ends, at 0.7 s for a gate of 0.8 s, to show that it
        // lasts and does not just flash on.
        b.wait(c.gateSeconds - 0.1f);
        EXPECT_EQ(A::frame(*l).isBusy(), c.blocks) << "tool " << c.tool;
        b.rub(finger, 5);  // the drag goes on wearing meanwhile
        EXPECT_LT(spot->getOpacity(), worn) << "tool " << c.tool;
        b.up(finger);
    }
}

}  // namespace

namespace {

// The dryer's part has its own block, so its bench is gone before the second one is built and the
// sounds counted for one tool cannot include the other's.
TEST(LakeLoops, TheDryerAndTheWeldingLoopsStopAtAReleaseAndStartAgainAtThePick) {
    {
        Bench b(9);
        LakeClean_View9* l = start(b);
        b.wait(3.1f);
        A::offerTool(*l, LakeClean_View9::Dryer);
        EXPECT_TRUE(lakedolltest::loopRestartsAtEachPick(b, A::homeOf(LakeClean_View9::Dryer),
                                                         "hair_dryer.mp3"));
    }
    Bench b(9);
    LakeClean_View9* l = start(b);
    b.wait(3.1f);
    A::openCrack(*l);
    b.wait(2.0f);
    EXPECT_TRUE(lakedolltest::loopRestartsAtEachPick(b, {485, 334}, "ElectricalWelding.mp3"));
}

}  // namespace

namespace {

// What a child sees and hears of a lake tool at the moments that tell: the net splashes only
// when it catches something, the dryer still blows while it leaves after its last spot.
TEST(LakeToolMoments, TheNetSplashesOnlyOnACatchAndTheDryerBlowsOnWhileItLeaves) {
    {
        Bench b(9);
        LakeClean_View9* l = start(b);
        b.wait(3.1f);
        A::offerTool(*l, LakeClean_View9::Net);
        // One floating dirt left on the water, held still.
        for (int k = 1; k <= LakeClean_View9::kFloatingDirtCount; ++k) {
            // A drifting dirt could float under the net on the supposedly empty water, or away
            // from the point the finger is sent to.
            A::floatingDirt(*l, k)->stopAllActions();
            A::floatingDirt(*l, k)->setVisible(k == 10);
        }
        const Vec2 grip = A::homeOf(LakeClean_View9::Net);
        const Vec2 hitOffset{-65, -100};
        const Vec2 emptyWater = Vec2(300, 600) - hitOffset;  // nothing floats there
        b.down(grip);
        b.path(grip, emptyWater, 6);
        b.rub(emptyWater, 10);
        EXPECT_EQ(lakedolltest::timesPlayed(b, "NetWaterSound.mp3"), 0) << "empty water";
        const Vec2 dirt = A::floatingDirt(*l, 10)->getPosition() - hitOffset;
        b.path(emptyWater, dirt, 6);
        EXPECT_FALSE(A::floatingDirt(*l, 10)->isVisible());
        EXPECT_EQ(lakedolltest::timesPlayed(b, "NetWaterSound.mp3"), 1) << "a catch";
        b.up(dirt);
    }
    Bench b(9);
    LakeClean_View9* l = start(b);
    b.wait(3.1f);
    A::offerTool(*l, LakeClean_View9::Dryer);
    // Clears the other dirt by hand and parks it out of reach, leaving one spot to work.
    for (int k = 2; k <= LakeClean_View9::kDryerDirtCount; ++k) {
        A::dryerDirt(*l, k)->setOpacity(0);
        A::dryerDirt(*l, k)->setPosition(levels::kParked);
    }
    // Counts the hand-cleared dirt as done, so clearing the one that remains brings the total to
    // kDryerDirtCount and sends the dryer away.
    A::setProgress(*l, LakeClean_View9::kDryerDirtCount - 1);
    A::dryerParticle(*l)->setDuration(-1);  // the dryer's air blows until it is stopped
    Sprite* last = A::dryerDirt(*l, 1);
    const Vec2 finger = last->getPosition() - Vec2(-70, 100);
    eventsToClear(b, A::frame(*l).hitSprite(), last, A::homeOf(LakeClean_View9::Dryer), finger);
    ASSERT_EQ(last->getOpacity(), 0);
    b.wait(0.7f);  // on its way out
    EXPECT_TRUE(A::dryerParticle(*l)->isActive()) << "the air still blows as the dryer leaves";
}

// The tree piece pulses from the moment it is built, also while it comes in after the fifth
// tree; and the house spray turns by -55 degrees from where a release left it (at 1 degree).
TEST(LakeToolMoments, TheTreePiecePulsesOnItsWayInAndTheHouseSprayTurnsByItsAngle) {
    {
        Bench b(9);
        LakeClean_View9* l = start(b);
        b.wait(3.1f);
        A::enterTrees(*l);
        // One short of the full count, so the single tap that follows is the one that finishes the
        // trees and brings the piece in.
        A::setProgress(*l, LakeClean_View9::kTapTreeCount - 1);
        b.tap(A::tapTree(*l, 1)->getPosition());
        b.wait(0.5f);  // the piece is moving in until 1 s after the tap
        std::vector<float> scales;
        for (int i = 0; i < 3; ++i) {
            b.wait(0.1f);
            scales.push_back(A::treePiece(*l)->getScale());
        }
        // Counts the different scales among the three samples. Sorting comes first because
        // std::unique only drops equal neighbours: 1, 1.05, 1 becomes 1, 1, 1.05 and leaves two
        // values, while a still piece leaves one.
        std::sort(scales.begin(), scales.end());
        EXPECT_GT(std::unique(scales.begin(), scales.end()) - scales.begin(), 1)
            << "the pulse goes on during the entry";
        EXPECT_LT(A::treePiece(*l)->getPositionX(), 1500) << "it was on its way";
        // Brings the time since the tap to about 1.2 s, past the end of the entry, when the piece
        // must be ready to pick up.
        b.wait(0.4f);
        EXPECT_EQ(A::treePiece(*l)->getOpacity(), levels::kReady);
    }
    Bench b(9);
    LakeClean_View9* l = start(b);
    b.wait(3.1f);
    A::openHouse(*l);
    b.wait(2.0f);
    ASSERT_TRUE(A::housePopup(*l).isOpen());
    Sprite* spray = A::houseTool(*l, 1);
    const Vec2 grip{528, 647};
    b.down(grip);
    b.wait(0.6f);
    EXPECT_FLOAT_EQ(spray->getRotation(), -55);
    b.up(grip);
    b.wait(1.2f);
    EXPECT_FLOAT_EQ(spray->getRotation(), 1);
    b.down(grip);
    b.wait(0.6f);
    // The turn is relative: the first pick goes from 0 to -55, and the second starts at the 1
    // degree left by the release and ends at 1 - 55 = -54. A turn to a fixed angle would give -55
    // both times.
    EXPECT_FLOAT_EQ(spray->getRotation(), -54);
    b.up(grip);
}

}  // namespace
