// Timing of interval actions and the exact values they end on.
#include <cmath>
#include <functional>
#include <string>

#include "platform/actions/Actions.hpp"
#include "platform/scene/ProgressTimer.hpp"
#include "tests/platform/actions/ActionFixture.hpp"

namespace {

using namespace platform;
using actiontest::ActionFixture;

// The tick (1/60 s each) on which an action of the given length finishes: a 0 s action on
// the first tick after runAction, a 1 s action on the 60th.
struct TimingCase {
    float seconds;
    int finishTick;
};

class IntervalTimingTest : public ActionFixture,
                           public ::testing::WithParamInterface<TimingCase> {};

// The loop covers every tick before the last, and the code after it plays the last one. With
// finishTick 1 the loop body is skipped, so a 0 s action must still be counted after runAction and
// be gone after a single tick.
TEST_P(IntervalTimingTest, CountsUntilTheTickOnWhichItFinishes) {
    const TimingCase c = GetParam();
    Node* node = addNode();
    node->runAction(DelayTime::create(c.seconds));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "counted as soon as runAction returns";
    for (int tick = 1; tick < c.finishTick; ++tick) {
        // The loop counter hides the fixture's tick(), so the method has to be reached through
        // this.
        this->tick();
        // An assertion that stops the test reports only the first early tick, instead of failing
        // again on each tick that follows.
        ASSERT_EQ(node->getNumberOfRunningActions(), 1u) << "ended early, on tick " << tick;
    }
    this->tick();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "still running after its last tick";
}

// A length that is a whole number of frames must end on that frame: 0.15 s * 60 = 9. If the summed
// frame times fell short through float rounding, the action would run one tick longer and fail the
// last check. 0.01 s is shorter than one frame and still needs the first tick to finish.
INSTANTIATE_TEST_SUITE_P(Durations, IntervalTimingTest,
                         ::testing::Values(TimingCase{0.0f, 1}, TimingCase{1.0f / 60, 1},
                                           TimingCase{0.1f, 6}, TimingCase{0.15f, 9},
                                           TimingCase{0.5f, 30}, TimingCase{1.0f, 60},
                                           TimingCase{3.0f, 180}, TimingCase{0.01f, 1}));

// 60 units in 1 s is 1 unit per tick, so x is 1 after the first tick and 30 after 29 more. An
// action that used its first tick only to start would still be at 0 there and lag one unit behind
// afterwards.
TEST_F(ActionFixture, FirstTickAdvancesByItsFrameTime) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    EXPECT_EQ(node->getPositionX(), 0.0f) << "nothing moves inside runAction";
    tick();
    EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-4f);
    tick(29);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
}

// Each case runs one action on a fresh node and checks the value it shows halfway and at the
// end; end values must be exact, since the game reads exact values (opacity 255 means ready).
struct EndCase {
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    std::string name;
    // Sets the starting value. It runs before runAction because many of these actions blend from
    // the value the node has when they start.
    std::function<void(Node&)> prepare;
    // A factory, so that the action is created inside the running test and not while the parameter
    // list is being built.
    std::function<Action*()> make;
    // Returns double so that one signature serves bytes and floats; widening either one loses
    // nothing.
    std::function<double(const Node&)> read;
    double halfway;
    double tolerance;  // of the halfway value (bytes round)
    // Compared with no tolerance. Float targets are written as double(1.1f), because the double
    // 1.1 is a different number from the float 1.1f widened.
    double end;
};

class EndValueTest : public ActionFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndValueTest, LandsExactlyOnTarget) {
    const EndCase& c = GetParam();
    // Every case gets a ProgressTimer, since the progress actions need one and the other actions
    // work on it as on any node.
    auto* bar = ProgressTimer::create(Sprite::create());
    scene()->addChild(bar);
    c.prepare(*bar);
    bar->runAction(c.make());
    tick(15);  // all cases last 0.5 s: 30 ticks
    EXPECT_NEAR(c.read(*bar), c.halfway, c.tolerance) << "halfway";
    tick(15);
    EXPECT_EQ(c.read(*bar), c.end) << "at the end";
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);
}

double opacity(const Node& n) {
    return n.getOpacity();
}
double scaleX(const Node& n) {
    return n.getScaleX();
}
double rotation(const Node& n) {
    return n.getRotation();
}
double red(const Node& n) {
    return n.getColor().r;
}
// The cast holds only because the test above passes a ProgressTimer to each reader; a plain Node
// here would be undefined behaviour.
double percentage(const Node& n) {
    return static_cast<const ProgressTimer&>(n).getPercentage();
}
void none(Node&) {}

// Halfway values are the mean of start and end: FadeToOneStep gives (255 + 254) / 2 = 254.5, and a
// byte can only show 254 or 255, each 0.5 away and so within 0.51. RotateBy must keep its whole
// turns, 1080 and then 2160, without wrapping at 360. ProgressFromTo is prepared at 90 but passes
// 50 halfway, which shows that its own starting value replaces the node's.
INSTANTIATE_TEST_SUITE_P(
    Actions, EndValueTest,
    ::testing::Values(
        EndCase{"FadeToOneStep", [](Node& n) { n.setOpacity(255); },
                [] { return FadeTo::create(0.5f, 254); }, opacity, 254.5, 0.51, 254},
        EndCase{"FadeOut", [](Node& n) { n.setOpacity(200); }, [] { return FadeOut::create(0.5f); },
                opacity, 100, 0.51, 0},
        EndCase{"FadeIn", [](Node& n) { n.setOpacity(0); }, [] { return FadeIn::create(0.5f); },
                opacity, 127.5, 0.51, 255},
        EndCase{"ScaleToAwkward", [](Node& n) { n.setScale(0.9f); },
                [] { return ScaleTo::create(0.5f, 1.1f); }, scaleX, 1.0, 0.01, double(1.1f)},
        EndCase{"ScaleBy", [](Node& n) { n.setScale(0.3f); },
                [] { return ScaleBy::create(0.5f, 3.0f); }, scaleX, 0.6, 0.01, double(0.3f * 3.0f)},
        EndCase{"RotateTo", [](Node& n) { n.setRotation(10); },
                [] { return RotateTo::create(0.5f, 70.3f); }, rotation, 40.15, 0.1, double(70.3f)},
        EndCase{"RotateBy", none, [] { return RotateBy::create(0.5f, 2160); }, rotation, 1080, 0.1,
                2160},
        EndCase{"TintTo",
                [](Node& n) {
                    // Starting at 10 shows that the tint blends from the current colour: (10 +
                    // 255) / 2 = 132.5, while a blend from 0 would read about 127.5 and fail.
                    n.setColor(Color3B{10, 10, 10});
                },
                [] { return TintTo::create(0.5f, 255, 255, 255); }, red, 132.5, 0.51, 255},
        EndCase{"ProgressTo", [](Node& n) { static_cast<ProgressTimer&>(n).setPercentage(20); },
                [] { return ProgressTo::create(0.5f, 100); }, percentage, 60, 0.1, 100},
        EndCase{"ProgressFromTo", [](Node& n) { static_cast<ProgressTimer&>(n).setPercentage(90); },
                [] { return ProgressFromTo::create(0.5f, 0, 100); }, percentage, 50, 0.1, 100}),
    [](const auto& test) { return test.param.name; });

// RotateTo turns the short way: the sign of the first step and the angle halfway show it.
struct TurnCase {
    float start;
    float target;
    // An unwrapped angle, so it may be negative or reach 360 and beyond.
    float halfway;
};

class RotateToTest : public ActionFixture, public ::testing::WithParamInterface<TurnCase> {};

// From 350 to 10 the plain difference is -340, and the short way is +20, so the node passes 360
// halfway. At the end it must read exactly 10, the target as given, and not the equivalent 370.
TEST_P(RotateToTest, TakesTheShortWay) {
    const TurnCase c = GetParam();
    Node* node = addNode();
    node->setRotation(c.start);
    node->runAction(RotateTo::create(1.0f, c.target));
    tick(30);
    EXPECT_NEAR(node->getRotation(), c.halfway, 0.05f);
    tick(30);
    EXPECT_EQ(node->getRotation(), c.target);
}

// Full turns in the start angle are dropped from the path but not from the value: 720 to 30 is a
// turn of +30, halfway 735. Equal angles must not cause a full turn.
INSTANTIATE_TEST_SUITE_P(Angles, RotateToTest,
                         ::testing::Values(TurnCase{350, 10, 360}, TurnCase{10, 350, 0},
                                           TurnCase{0, 270, -45}, TurnCase{720, 30, 735},
                                           TurnCase{-30, 30, 0}, TurnCase{45, 45, 45}));

}  // namespace
