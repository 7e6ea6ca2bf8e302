// Sequence, Spawn, Repeat and RepeatForever: carried time, instant steps, huge counts.
#include <limits>
#include <string>
#include <vector>

#include "platform/actions/Actions.hpp"
#include "tests/platform/actions/ActionFixture.hpp"

namespace {

using namespace platform;
using actiontest::ActionFixture;

using CompositeActionTest = ActionFixture;

// Waits of the given lengths in a row, then a callback: it fires on the tick where their sum
// ends, because each wait hands the time it overran to the next.
struct CarryCase {
    // Lengths in seconds, run in this order. Zero is allowed, and an empty list leaves the
    // callback as the only step.
    std::vector<float> waits;
    // Counted from 1 in ticks of 1/60 s: three waits of 0.1 s make 0.3 s, which is tick 18.
    int firingTick;
};

class SequenceCarryTest : public ActionFixture, public ::testing::WithParamInterface<CarryCase> {};

// The callback copies the loop's tick counter into firedOn, so firedOn names the tick during which
// the callback ran. Zero can stand for "not yet", because the counter is raised before the first
// tick.
TEST_P(SequenceCarryTest, NoFrameIsLostBetweenSteps) {
    const CarryCase& c = GetParam();
    Node* node = addNode();
    std::vector<FiniteTimeAction*> steps;
    for (float wait : c.waits) steps.push_back(DelayTime::create(wait));
    int firedOn = 0;
    int tick = 0;
    steps.push_back(CallFunc::create([&] { firedOn = tick; }));
    node->runAction(Sequence::create(steps));
    // The limit of 1000 ticks turns a callback that never fires into a failed comparison instead
    // of an endless loop. The longest case needs 117.
    while (firedOn == 0 && tick < 1000) {
        ++tick;
        this->tick();
    }
    EXPECT_EQ(firedOn, c.firingTick);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "done on the same tick";
}

// The 0.025 s case shows the carry best. Each wait is 1.5 ticks, so four of them take 6 ticks when
// the overrun is handed on, but 8 if each wait were rounded up to whole ticks. The cases with no
// length at all still expect tick 1, since nothing completes inside runAction.
INSTANTIATE_TEST_SUITE_P(Waits, SequenceCarryTest,
                         ::testing::Values(CarryCase{{0.1f, 0.1f, 0.1f}, 18},
                                           CarryCase{{0.025f, 0.025f, 0.025f, 0.025f}, 6},
                                           CarryCase{{0.0f, 0.0f}, 1},
                                           CarryCase{{1.0f, 0.0f, 0.5f}, 90},
                                           CarryCase{{0.15f, 0.15f, 0.15f, 1.5f}, 117},
                                           CarryCase{{}, 1}));

// The first wait ends on tick 30. Show, the callback, the 0 s move and the 0 s fade must all
// happen within that tick, and the second wait must start there too, or "end" would come later
// than tick 60.
TEST_F(CompositeActionTest, InstantStepsRunInTheTickTheirPredecessorEnds) {
    Node* node = addNode();
    node->setVisible(false);
    std::vector<std::string> seen;
    node->runAction(Sequence::create(
        DelayTime::create(0.5f), Show::create(),
        CallFunc::create([&] { seen.push_back(node->isVisible() ? "shown" : "hidden"); }),
        MoveBy::create(0, Vec2(0, 30)), FadeTo::create(0, 254), DelayTime::create(0.5f),
        CallFunc::create([&] { seen.push_back("end"); })));
    // One tick short of the first wait's 0.5 s, so nothing after it may have run.
    tick(29);
    EXPECT_TRUE(seen.empty());
    tick();
    // The word is "shown" only if Show took effect before the callback next to it, so this checks
    // the order inside the tick as well.
    EXPECT_EQ(seen, std::vector<std::string>{"shown"});
    EXPECT_EQ(node->getPositionY(), 30.0f);
    EXPECT_EQ(node->getOpacity(), 254);
    tick(30);
    EXPECT_EQ(seen, (std::vector<std::string>{"shown", "end"}));
}

TEST_F(CompositeActionTest, SequenceStepsStartWhenTheirTurnComes) {
    // The second MoveTo reads the node's position when it begins, after the first has moved it.
    Node* node = addNode();
    node->runAction(
        Sequence::create(MoveTo::create(0.5f, Vec2(100, 0)), MoveTo::create(0.5f, Vec2(100, 100))));
    // 30 ticks finish the first move and 15 more are half of the second.
    tick(45);
    // If the second move had taken its start (0, 0) when it was created, x would be 50 here
    // instead of 100.
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 50.0f, 1e-3f);
    tick(15);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
}

// The parts end at different times: the callback on tick 1, the scale on tick 30 and the move on
// tick 60. The step after the spawn has to wait for the last of them.
TEST_F(CompositeActionTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    Node* node = addNode();
    int calls = 0;
    // The two callbacks add 1 and 100, so a single total tells which of them ran and how often:
    // 101 means once each.
    node->runAction(
        Sequence::create(Spawn::create(MoveBy::create(1, Vec2(60, 0)), ScaleTo::create(0.5f, 2),
                                       CallFunc::create([&] { ++calls; })),
                         CallFunc::create([&] { calls += 100; })));
    tick();
    EXPECT_EQ(calls, 1) << "the instant part runs once, on the first tick";
    tick(29);
    EXPECT_EQ(node->getScale(), 2.0f);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    // Tick 59: the scaling ended long ago, but the move still has one tick to go, so the final
    // callback must not have run.
    tick(29);
    EXPECT_EQ(calls, 1);
    tick();
    EXPECT_EQ(calls, 101);
    EXPECT_EQ(node->getPositionX(), 60.0f);
}

TEST_F(CompositeActionTest, RepeatRunsItsCountAndCarriesTime) {
    Node* node = addNode();
    int cycles = 0;
    node->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), CallFunc::create([&] { ++cycles; })),
        /*times=*/5));
    // A cycle is 6 ticks, so five end on tick 30. At tick 29 four are complete and the fifth is
    // one tick short. Losing a tick between cycles would push the end past 30.
    tick(29);
    EXPECT_EQ(cycles, 4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    tick();
    EXPECT_EQ(cycles, 5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, RepeatUpToTheLargestCount) {
    // The more-apps picture: 8 frames of 1.2 s repeated 4294967295 times, in effect forever.
    constexpr unsigned kTimes = std::numeric_limits<unsigned>::max();
    Node* node = addNode();
    int cycles = 0;
    auto* repeat = Repeat::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++cycles; })), kTimes);
    // The product starts from the float 0.1f, which is about 1.5e-9 above the decimal 0.1. Over
    // 4294967295 cycles that difference grows to some 6 s, so multiplying a plain 0.1 would not
    // match.
    EXPECT_DOUBLE_EQ(repeat->getDuration(), double(0.1f) * kTimes);
    node->runAction(repeat);
    // 600 ticks are 10 s, or 100 cycles of 6 ticks, which leaves nearly the whole count still to
    // run.
    tick(600);
    EXPECT_EQ(cycles, 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(CompositeActionTest, RepeatOfInstantActionsEndsAtOnceWithoutHanging) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    // With no length to spread over time, running this count one by one would mean over four
    // billion steps inside a single tick. The action has to end on that tick all the same.
    node->runAction(Repeat::create(Show::create(), std::numeric_limits<unsigned>::max()));
    tick();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, RepeatForeverKeepsItsBeatWithoutDrift) {
    // A tool's pulse: 1.1 and back to 1.0, 0.5 s each, forever.
    Node* node = addNode();
    node->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 1.0f))));
    // 20 rounds are 1200 ticks. One lost tick would shift the scale by about 0.1 / 30 = 0.0033,
    // far more than the 1e-5 allowed, so even a single slip shows.
    for (int second = 0; second < 20; ++second) {
        tick(30);
        ASSERT_NEAR(node->getScale(), 1.1f, 1e-5f) << "after " << second << ".5 s";
        tick(30);
        ASSERT_NEAR(node->getScale(), 1.0f, 1e-5f) << "after " << second + 1 << " s";
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// A body of zero length never uses up the tick's time, so repeating until the time is spent would
// never return. One pass per tick is the rule, hence 3 calls in 3 ticks.
TEST_F(CompositeActionTest, RepeatForeverOfNothingRunsOnceATick) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(Show::create(), CallFunc::create([&] { ++calls; }), Hide::create())));
    tick(3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(CompositeActionTest, DrippingDropReturnsToItsPlaceEveryCycle) {
    // A water drop: wait, slide 30 down in 0.5 s, jump back at once, forever.
    Node* node = addNode();
    node->setPosition(110, 924);
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.3f),
                                                           MoveBy::create(0.5f, Vec2(0, -30)),
                                                           MoveBy::create(0, Vec2(0, 30)))));
    for (int cycle = 0; cycle < 10; ++cycle) {
        // A cycle is 18 + 30 ticks. After 29 ticks of the slide the drop is at 924 - 29 = 895.
        tick(18 + 29);
        ASSERT_LT(node->getPositionY(), 900.0f);
        tick();
        // The slide's last unit and the jump share this tick: 895 - 1 + 30 = 924. A jump that came
        // a tick late would leave the drop at 894.
        ASSERT_EQ(node->getPosition(), Vec2(110, 924)) << "cycle " << cycle;
    }
}

TEST_F(CompositeActionTest, MissingPartsAreSkipped) {
    Node* node = addNode();
    FiniteTimeAction* missing = nullptr;
    node->runAction(Sequence::create(missing, MoveBy::create(0.1f, Vec2(6, 0)), missing));
    node->runAction(Spawn::create(missing, RotateBy::create(0.1f, 6)));
    // Wrappers around nothing must not stay in the manager: the count at the end covers these two
    // as well as the sequence and the spawn.
    node->runAction(Repeat::create(nullptr, 3));
    node->runAction(EaseBackOut::create(nullptr));
    // Exactly the 0.1 s of the move and the turn, so a skipped part may not cost a tick of its
    // own.
    tick(6);
    EXPECT_EQ(node->getPositionX(), 6.0f);
    EXPECT_EQ(node->getRotation(), 6.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
