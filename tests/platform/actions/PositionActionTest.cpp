// Position actions stack: each adds only its own increment, so moves and jumps on one node at
// once add up and every one of them reaches its end.
#include <functional>
#include <string>
#include <vector>

#include "platform/actions/Actions.hpp"
#include "tests/platform/actions/ActionFixture.hpp"

namespace {

using namespace platform;
using actiontest::ActionFixture;

struct StackCase {
    std::string name;
    Vec2 start;
    // Builds the actions when the test runs; they are started in list order.
    std::function<std::vector<Action*>()> actions;
    // Must cover the longest action in the list, or the check that nothing is running any more
    // fails.
    int ticks;
    // The start plus the increments of all the actions, where a MoveTo or JumpTo counts as its
    // target minus the start.
    Vec2 end;
};

class PositionStackTest : public ActionFixture, public ::testing::WithParamInterface<StackCase> {};

TEST_P(PositionStackTest, EveryActionReachesItsEnd) {
    const StackCase& c = GetParam();
    Node* node = addNode();
    node->setPosition(c.start);
    // All actions start before the first tick, so MoveTo and JumpTo measure their increment from
    // the untouched start position. In MoveToPlusMoveBy that is (300, 300), and the other move's
    // (0, 100) brings the end to (300, 400).
    for (Action* action : c.actions()) node->runAction(action);
    tick(c.ticks);
    EXPECT_NEAR(node->getPositionX(), c.end.x, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), c.end.y, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The lengths within a stack may differ, so an action that ends early must leave its share in
// place while the others go on.
INSTANTIATE_TEST_SUITE_P(
    Stacks, PositionStackTest,
    ::testing::Values(StackCase{"TwoMoves", Vec2(10, 10),
                                [] {
                                    return std::vector<Action*>{MoveBy::create(1, Vec2(100, 0)),
                                                                MoveBy::create(0.5f, Vec2(0, 50))};
                                },
                                60, Vec2(110, 60)},
                      StackCase{"JumpInPlaceWhileMoving", Vec2(0, 100),
                                [] {
                                    return std::vector<Action*>{
                                        JumpBy::create(0.5f, Vec2(0, 0), 50, 1),
                                        MoveBy::create(0.5f, Vec2(200, 0))};
                                },
                                30, Vec2(200, 100)},
                      StackCase{"MoveToPlusMoveBy", Vec2(0, 0),
                                [] {
                                    return std::vector<Action*>{MoveTo::create(1, Vec2(300, 300)),
                                                                MoveBy::create(1, Vec2(0, 100))};
                                },
                                60, Vec2(300, 400)},
                      StackCase{"JumpToPlusMoveBy", Vec2(50, 50),
                                [] {
                                    // The jump is over after 30 ticks, when the move has done only
                                    // half of its -40. Its landing must not pull y back to 50: the
                                    // end is 50 - 40 = 10.
                                    return std::vector<Action*>{
                                        JumpTo::create(0.5f, Vec2(150, 50), 80, 3),
                                        MoveBy::create(1, Vec2(0, -40))};
                                },
                                60, Vec2(150, 10)},
                      StackCase{"OpposingMovesCancel", Vec2(7, 7),
                                [] {
                                    // The moves end on ticks 18 and 42. In between, the node is
                                    // far from the start, and only the sum of the finished
                                    // increments brings it back to (7, 7).
                                    return std::vector<Action*>{
                                        MoveBy::create(0.3f, Vec2(-500, 20)),
                                        MoveBy::create(0.7f, Vec2(500, -20))};
                                },
                                42, Vec2(7, 7)}),
    [](const auto& test) { return test.param.name; });

// Two hops in 1 s take 30 ticks each, so the peaks (200 + 50 = 250) fall on ticks 15 and 45 and
// the landings on ticks 30 and 60. The increments of a hop must cancel out, or the second hop
// would start from the wrong height.
TEST_F(ActionFixture, JumpRisesToItsHeightHalfwayThroughEachHop) {
    Node* node = addNode();
    node->setPosition(100, 200);
    node->runAction(JumpBy::create(1, Vec2(0, 0), 50, 2));
    tick(15);
    EXPECT_NEAR(node->getPositionY(), 250.0f, 1e-3f);
    tick(15);
    EXPECT_NEAR(node->getPositionY(), 200.0f, 1e-3f);
    tick(15);
    EXPECT_NEAR(node->getPositionY(), 250.0f, 1e-3f);
    tick(15);
    EXPECT_EQ(node->getPosition(), Vec2(100, 200));
}

// Adding up float increments can miss the target by a rounding step, so the exact comparison needs
// more than a correct sum. The ease also runs backwards first, and it must not change where the
// move ends; 0.7 s is 42 ticks.
TEST_F(ActionFixture, MoveToEndsExactlyOnItsTargetWhenAlone) {
    Node* node = addNode();
    node->setPosition(0.1f, 0.2f);
    node->runAction(EaseBackIn::create(MoveTo::create(0.7f, Vec2(123.4f, 567.8f))));
    tick(42);
    EXPECT_EQ(node->getPosition(), Vec2(123.4f, 567.8f));
}

TEST_F(ActionFixture, MoveToTakesItsDeltaAtTheStart) {
    // The game moving the node after runAction shifts the path; the delta stays the one
    // measured when the action started.
    Node* node = addNode();
    // The delta of 100 is fixed here, with the node still at x = 0. If it were measured on the
    // first tick it would be only 50, and the node would stop at 100 instead of 150.
    node->runAction(MoveTo::create(1, Vec2(100, 0)));
    node->setPosition(50, 0);
    tick(60);
    EXPECT_NEAR(node->getPositionX(), 150.0f, 1e-3f);
}

TEST_F(ActionFixture, TurnsStackLikeMoves) {
    // A bin copy turns 360 degrees while a second turn runs on it.
    Node* node = addNode();
    // The turns end on ticks 18 and 36 and leave 360 - 90 = 270. If each wrote an absolute angle
    // from its own start, the longer one would win and leave -90.
    node->runAction(RotateBy::create(0.3f, 360));
    node->runAction(RotateBy::create(0.6f, -90));
    tick(36);
    EXPECT_NEAR(node->getRotation(), 270.0f, 1e-3f);
}

}  // namespace
