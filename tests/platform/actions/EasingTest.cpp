// Easing curves and the ease actions that use them.
#include <functional>
#include <string>

#include "platform/actions/Actions.hpp"
#include "platform/actions/Easing.hpp"
#include "tests/platform/actions/ActionFixture.hpp"

namespace {

using namespace platform;
using actiontest::ActionFixture;

struct CurveCase {
    std::string name;
    // A std::function, so that a plain curve and a lambda that fixes a second argument fit the
    // same table.
    std::function<double(double)> curve;
    // For back-in this is t * t * ((s + 1) * t - s) with s = 1.70158: 0.0625 * -1.026185 =
    // -0.0641365625. Below 0 means the curve first moves away from the target.
    double quarter;  // value at t = 0.25
    double half;     // value at t = 0.5
    // Such a curve must have half = 0.5, which follows from the equation at t = 0.5.
    bool symmetric;  // f(t) + f(1 - t) == 1
};

class EasingCurveTest : public ::testing::TestWithParam<CurveCase> {};

// The ends are compared exactly, the points between them within 1e-6, which leaves room for the
// rounded reference values.
TEST_P(EasingCurveTest, EndsExactlyAndPassesKnownPoints) {
    const CurveCase& c = GetParam();
    EXPECT_EQ(c.curve(0.0), 0.0);
    EXPECT_EQ(c.curve(1.0), 1.0);
    EXPECT_NEAR(c.curve(0.25), c.quarter, 1e-6);
    EXPECT_NEAR(c.curve(0.5), c.half, 1e-6);
    if (c.symmetric) {
        // Takes t = 0.05, 0.15 and so on up to 0.95, pairing each point with its mirror image
        // around the middle.
        for (double t = 0.05; t < 1; t += 0.1) EXPECT_NEAR(c.curve(t) + c.curve(1 - t), 1.0, 1e-9);
    }
}

// Reference values worked out by hand from the curves' formulas (overshoot s = 1.70158; the
// in-out curve uses s * 1.525).
INSTANTIATE_TEST_SUITE_P(
    Curves, EasingCurveTest,
    ::testing::Values(CurveCase{"BackIn", easing::backIn, -0.0641365625, -0.0876975, false},
                      CurveCase{"BackOut", easing::backOut, 0.8174096875, 1.0876975, false},
                      CurveCase{"BackInOut", easing::backInOut, -0.0996818438, 0.5, true},
                      CurveCase{"SineInOut", easing::sineInOut, 0.1464466094, 0.5, true},
                      CurveCase{"ElasticInOut",
                                [](double p) { return easing::elasticInOut(p, 0.3); }, -0.0078125,
                                0.5, true}),
    [](const auto& test) { return test.param.name; });

// Steps of 0.125 are exact in binary, so the loop does reach t = 1.0. At t = 0.5 the mirror gives
// 1 - (-0.0876975) = 1.0876975, the value the table has for back-out.
TEST(EasingCurveTest, BackOutMirrorsBackIn) {
    for (double t = 0; t <= 1.0; t += 0.125) {
        EXPECT_NEAR(easing::backOut(t), 1 - easing::backIn(1 - t), 1e-12) << t;
    }
}

// An eased action overshoots (or undershoots) on the way and still lands on its target.
struct EasedCase {
    std::string name;
    // Wraps the given action in the ease under test. The lambdas in the table hide that the
    // elastic ease takes a further argument.
    std::function<ActionInterval*(ActionInterval*)> ease;
    bool overshoots;   // passes beyond the target on the way
    bool undershoots;  // goes back beyond the start on the way
};

class EasedActionTest : public ActionFixture, public ::testing::WithParamInterface<EasedCase> {};

// Scaling from 0 to 1 makes the node's scale equal to the curve's value at tick / 60. The lowest
// and highest scale seen are therefore the range of the curve itself.
TEST_P(EasedActionTest, LandsOnTheTarget) {
    const EasedCase& c = GetParam();
    Node* node = addNode();
    node->setScale(0);
    node->runAction(c.ease(ScaleTo::create(1, 1)));
    float lowest = 0, highest = 0;
    for (int tick = 0; tick < 60; ++tick) {
        this->tick();
        lowest = std::min(lowest, node->getScale());
        highest = std::max(highest, node->getScale());
    }
    EXPECT_EQ(node->getScale(), 1.0f);
    // Comparing with the flag checks both directions: a curve marked true must pass the target,
    // and one marked false must not. The margin of 1e-3 keeps float rounding from counting as an
    // overshoot.
    EXPECT_EQ(highest > 1.0f + 1e-3f, c.overshoots) << "highest " << highest;
    EXPECT_EQ(lowest < -1e-3f, c.undershoots) << "lowest " << lowest;
}

// The sine row is the counterpart to the others, with both flags false: it must stay between start
// and target all the way.
INSTANTIATE_TEST_SUITE_P(
    Eases, EasedActionTest,
    ::testing::Values(
        EasedCase{"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, false, true},
        EasedCase{"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, true, false},
        EasedCase{"BackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, true,
                  true},
        EasedCase{"ElasticInOut",
                  [](ActionInterval* a) { return EaseElasticInOut::create(a, 0.3f); }, true, true},
        EasedCase{"SineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, false,
                  false}),
    [](const auto& test) { return test.param.name; });

TEST_F(ActionFixture, EaseAroundASpawnShapesAllItsParts) {
    // The settings panel's buttons: scale, move and turn together under one ease back-out.
    Node* node = addNode();
    node->setScale(0);
    node->runAction(EaseBackOut::create(Spawn::create(ScaleTo::create(0.25f, 0.97f),
                                                      MoveTo::create(0.25f, Vec2(150, 1073)),
                                                      RotateBy::create(0.25f, 2160))));
    float farthest = 0;
    // 0.25 s is 15 ticks, so the checks after the loop see the state on the very tick the spawn
    // ends.
    for (int tick = 0; tick < 15; ++tick) {
        this->tick();
        farthest = std::max(farthest, node->getPositionX());
    }
    // Back-out peaks at about 1.1, which carries x to roughly 165 before it settles on 150.
    EXPECT_GT(farthest, 150.0f) << "the move overshoots under the ease";
    EXPECT_EQ(node->getScale(), 0.97f);
    EXPECT_EQ(node->getPosition(), Vec2(150, 1073));
    // Six full turns are reported as 2160: the angle is not wrapped into 0 to 360.
    EXPECT_NEAR(node->getRotation(), 2160.0f, 1e-3f);
}

}  // namespace

namespace {

using namespace platform;
using actiontest::ActionFixture;

// The eased move lasts 30 ticks, and the callback after it must run on the last of them, when the
// node is already at its target.
TEST_F(ActionFixture, EasedStepInsideASequenceDipsThenLandsBeforeTheNextStep) {
    // The popup layer: slides in under an ease back-in, then its arrival callback.
    Node* node = addNode();
    node->setPosition(0, 1500);
    float highest = 1500;
    Vec2 atArrival;
    node->runAction(Sequence::create(EaseBackIn::create(MoveTo::create(0.5f, Vec2(0, 0))),
                                     CallFunc::create([&] { atArrival = node->getPosition(); })));
    for (int tick = 0; tick < 30; ++tick) {
        this->tick();
        // The height is 1500 * (1 - curve). Back-in dips to about -0.1, so y climbs to about 1650
        // before it falls.
        highest = std::max(highest, node->getPositionY());
    }
    EXPECT_GT(highest, 1500.0f) << "back-in first pulls away from the target";
    EXPECT_EQ(atArrival, Vec2(0, 0));
}

// The ease bends the time of the whole sequence, not of each step. Its halfway point at tick 30
// falls on the border between the two moves, so x is complete while y has not begun.
TEST_F(ActionFixture, EaseAroundASequenceReachesTheEndOfEveryStep) {
    Node* node = addNode();
    node->runAction(EaseSineInOut::create(
        Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100)))));
    tick(30);
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3f) << "sine in-out is halfway at half time";
    EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-3f);
    tick(30);
    // Both moves must be at their full length here, although the first one ended half a second
    // earlier.
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
}

}  // namespace
