// The action manager: counts, start order, pausing, and callbacks that stop, remove or restart
// their own node in the middle of a step.
#include <string>
#include <vector>

#include "platform/actions/ActionManager.hpp"
#include "platform/actions/Actions.hpp"
#include "tests/platform/actions/ActionFixture.hpp"

namespace {

using namespace platform;
using actiontest::ActionFixture;
using actiontest::CountedNode;

using ActionManagerTest = ActionFixture;

TEST_F(ActionManagerTest, NothingCompletesInsideRunAction) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(CallFunc::create([&] { ++calls; }));
    node->runAction(MoveBy::create(0, Vec2(10, 0)));
    node->runAction(Sequence::create(Show::create(), Hide::create()));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    tick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPositionX(), 10.0f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ZeroSecondChainRunsOneLinkPerTick) {
    // A 0 s move whose callback starts the same again: each link runs on the tick after the
    // one that started it, never recursively inside it.
    Node* node = addNode();
    int links = 0;
    std::function<void()> link = [&] {
        ++links;
        node->runAction(Sequence::create(MoveBy::create(0, Vec2(1, 0)), CallFunc::create(link)));
    };
    link();
    for (int tick = 1; tick <= 5; ++tick) {
        this->tick();
        EXPECT_EQ(node->getPositionX(), float(tick));
        EXPECT_EQ(links, tick + 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    }
}

TEST_F(ActionManagerTest, ActionsStepInTheOrderTheyWereStarted) {
    Node* first = addNode();
    Node* second = addNode();
    std::vector<std::string> order;
    second->runAction(CallFunc::create([&] { order.push_back("second a"); }));
    first->runAction(CallFunc::create([&] { order.push_back("first"); }));
    second->runAction(CallFunc::create([&] { order.push_back("second b"); }));
    tick();
    EXPECT_EQ(order, (std::vector<std::string>{"second a", "first", "second b"}));
}

TEST_F(ActionManagerTest, PausedTargetsKeepAndCountTheirActions) {
    Node* node = Node::create();  // not in the running scene yet: its actions wait
    node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    tick(10);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    scene()->addChild(node);
    tick(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    tick(15);
    node->pause();
    tick(60);
    EXPECT_NEAR(node->getPositionX(), 45.0f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->resume();
    tick(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);
}

TEST_F(ActionManagerTest, RunningAnActionAgainStartsItAfresh) {
    // A kept action may be run again: after it ended, or while it runs (a restart, possibly
    // from its own callback, possibly on another node).
    Node* node = addNode();
    Node* other = addNode();
    int calls = 0;
    RefPtr<Action> hop(
        Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), CallFunc::create([&] { ++calls; })));
    node->runAction(hop.get());
    tick(6);
    node->runAction(hop.get());
    tick(6);
    EXPECT_FLOAT_EQ(node->getPositionX(), 20.0f);
    EXPECT_EQ(calls, 2);

    node->runAction(hop.get());
    tick(3);
    other->runAction(hop.get());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
    tick(6);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-3f);
    EXPECT_FLOAT_EQ(other->getPositionX(), 10.0f);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionManagerTest, ActionMayRunItselfAgainFromItsOwnCallback) {
    Node* node = addNode();
    int rounds = 0;
    Action* loop = nullptr;
    loop = Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), CallFunc::create([&] {
                                if (++rounds < 3) node->runAction(loop);
                            }));
    node->runAction(loop);
    tick(60);
    EXPECT_EQ(rounds, 3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 3.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, StopByActionAndByTag) {
    Node* node = addNode();
    Action* move = node->runAction(MoveBy::create(1, Vec2(60, 0)));
    Action* turn = node->runAction(RotateBy::create(1, 60));
    turn->setTag(7);
    EXPECT_EQ(node->getActionByTag(7), turn);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    tick(10);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    node->stopAction(move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    tick(10);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 10.0f, 1e-3f);
}

// A callback in the middle of a sequence does something drastic to its own node; what comes
// after it in the sequence must not run, and nothing may be freed under the step.
struct DrasticCase {
    std::string name;
    bool removeNode;
    bool startAgain;
    bool destroyed;  // at the end of the tick
    float finalX;    // a removed node is paused, so what it starts waits
};

class DrasticCallbackTest : public ActionFixture,
                            public ::testing::WithParamInterface<DrasticCase> {};

TEST_P(DrasticCallbackTest, StopsTheRestAndKeepsWhatItStarts) {
    const DrasticCase c = GetParam();
    Node* node = CountedNode::create(&m_destroyed);
    scene()->addChild(node);
    bool after = false;
    node->runAction(MoveBy::create(1, Vec2(0, 60)));  // a second action, stopped with the rest
    node->runAction(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                             if (c.removeNode) {
                                 node->removeFromParent();  // the scene held the only reference
                             } else {
                                 node->stopAllActions();
                             }
                             if (c.startAgain) node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
                         }),
                         CallFunc::create([&] { after = true; })));
    tick(6);
    EXPECT_FALSE(after) << "the step after the callback ran";
    EXPECT_EQ(m_destroyed, c.destroyed ? 1 : 0);
    if (c.destroyed) return;
    EXPECT_EQ(node->getNumberOfRunningActions(), c.startAgain ? 1u : 0u);
    const float y = node->getPositionY();
    tick(30);
    EXPECT_FALSE(after);
    EXPECT_EQ(node->getPositionY(), y) << "the stopped move went on";
    EXPECT_FLOAT_EQ(node->getPositionX(), c.finalX);
}

INSTANTIATE_TEST_SUITE_P(
    Callbacks, DrasticCallbackTest,
    ::testing::Values(DrasticCase{"StopAll", false, false, false, 0},
                      DrasticCase{"StopAllAndStartAgain", false, true, false, 30},
                      DrasticCase{"RemoveNode", true, false, true, 0},
                      DrasticCase{"RemoveNodeAndStartAgain", true, true, false, 0}),
    [](const auto& test) { return test.param.name; });

TEST_F(ActionManagerTest, StartingThenStoppingInOneCallbackStopsBoth) {
    // stopAll after runAction in the same callback removes what was started before it.
    Node* node = addNode();
    node->runAction(CallFunc::create([&] {
        node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
        node->stopAllActions();
    }));
    tick();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, RemoveSelfEndsTheNodeAndItsActions) {
    Node* node = CountedNode::create(&m_destroyed);
    scene()->addChild(node);
    bool after = false;
    node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(5, 0)), RemoveSelf::create(),
                                     CallFunc::create([&] { after = true; })));
    tick(6);
    EXPECT_FALSE(after);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    EXPECT_EQ(m_destroyed, 1);
}

TEST_F(ActionManagerTest, RemovedWithoutCleanupKeepsItsActionsPaused) {
    Node* node = addNode();
    node->runAction(RemoveSelf::create(/*cleanup=*/false));
    node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    RefPtr<Node> keep(node);
    tick();
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    const float x = node->getPositionX();
    tick(30);
    EXPECT_EQ(node->getPositionX(), x) << "a node out of the tree is paused";
}

TEST_F(ActionManagerTest, ManagerHoldsNodesWithActionsUntilTheyEnd) {
    {
        Node* node = CountedNode::create(&m_destroyed);
        node->runAction(DelayTime::create(0.5f));
        node->runAction(RepeatForever::create(DelayTime::create(1)));
        tick();  // the pool lets go of its reference; the manager still holds the node
        EXPECT_EQ(m_destroyed, 0);
        EXPECT_EQ(Director::getInstance()->getActionManager()->totalActions(), 2u);
        node->stopAllActions();
    }
    tick();
    EXPECT_EQ(m_destroyed, 1);
    EXPECT_EQ(Director::getInstance()->getActionManager()->totalActions(), 0u);
}

}  // namespace
