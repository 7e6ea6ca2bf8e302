/*
 * Drives a touch and key dispatcher with simulated input and checks who hears what, in which
 * order. The shared fixture runs a scene with one root layer, and its helpers hang nodes and
 * listeners on that layer. Handlers append lines such as "low began" to a journal, and a test
 * sends input through the harness, then compares the whole journal with the expected lines, so an
 * extra call fails a test just as a missing one does. Later tests cover nodes and listeners that
 * vanish between or during events, and the last one checks the mapping from window pixels to
 * design points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/director/Director.hpp"
#include "platform/input/EventDispatcher.hpp"
#include "platform/input/EventListener.hpp"
#include "platform/input/Touch.hpp"
#include "platform/scene/Layer.hpp"
#include "platform/scene/Scene.hpp"
#include "tests/support/Harness.hpp"

namespace {

using platform::EventListenerKeyboard;
using platform::EventListenerTouchOneByOne;
using platform::KeyCode;
using platform::Node;
using platform::Scene;
using platform::Vec2;

class EventDispatcherTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the journal, the tree and the dispatcher
    // state do not carry over from one test to the next.
    void SetUp() override {
        scene = Scene::create();
        root = platform::Layer::create();
        scene->addChild(root);
        harness.run(scene);
    }

    // A child of `parent` at z with a listener that writes "<name> <phase>" to the journal.
    Node* child(Node* parent, const std::string& name, int z, bool accept = true,
                bool swallow = false) {
        // The name has to be set before listen() runs, because listen() copies it into the
        // handlers.
        Node* node = Node::create();
        node->setName(name);
        parent->addChild(node, z);
        listen(node, accept, swallow);
        return node;
    }

    // Registers a listener whose began handler returns `accept`. That result decides whether the
    // later phases of the same touch reach it, and whether `swallow` has an effect.
    EventListenerTouchOneByOne* listen(Node* node, bool accept = true, bool swallow = false) {
        auto* listener = EventListenerTouchOneByOne::create();
        // A copy taken now: renaming the node later does not change what its earlier listeners
        // write.
        const std::string name = node->getName();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [this, name, accept](platform::Touch*, platform::Event*) {
            journal.push_back(name + " began");
            return accept;
        };
        listener->onTouchMoved = [this, name](platform::Touch*, platform::Event*) {
            journal.push_back(name + " moved");
        };
        listener->onTouchEnded = [this, name](platform::Touch*, platform::Event*) {
            journal.push_back(name + " ended");
        };
        // Ties the listener's turn to the place of its node in the scene tree, so z orders and
        // arrival decide who hears first.
        harness.dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    testsupport::Harness harness;
    Scene* scene = nullptr;
    platform::Layer* root = nullptr;
    std::vector<std::string> journal;
};

// One tree of siblings under the root and the order in which they should hear a press.
struct OrderCase {
    const char* what;
    // The index gives both the name and the arrival: {20, 0, 10} adds c0 at 20, then c1 at 0, then
    // c2 at 10.
    std::vector<int> zOrders;  // children of the root, named c0, c1 ...
    // Front-most first, as bare names; the test appends " began" to each.
    std::vector<std::string> heard;
};

class DispatchOrderTest : public EventDispatcherTest,
                          public ::testing::WithParamInterface<OrderCase> {};

// The listeners here accept without swallowing, so a single press runs through all of them and the
// journal shows the complete order.
TEST_P(DispatchOrderTest, FrontMostNodeHearsFirst) {
    root->setName("root");
    listen(root);
    for (std::size_t i = 0; i < GetParam().zOrders.size(); ++i) {
        child(root, "c" + std::to_string(i), GetParam().zOrders[i]);
    }
    harness.down(Vec2(1, 1));
    std::vector<std::string> expected;
    for (const std::string& name : GetParam().heard) expected.push_back(name + " began");
    EXPECT_EQ(journal, expected) << GetParam().what;
}

// In the last case c0 and c2 share z 5 and c1 and c3 share z -3. Within a tie the later arrival is
// in front, and the root hears between the two groups because negative children lie behind it: c2,
// c0, root, c3, c1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DispatchOrderTest,
    ::testing::Values(
        OrderCase{"later children are in front", {0, 0}, {"c1", "c0", "root"}},
        OrderCase{"higher z in front", {20, 0, 10}, {"c0", "c2", "c1", "root"}},
        OrderCase{"negative z behind the parent", {-1, 0}, {"c1", "root", "c0"}},
        OrderCase{"ties broken by arrival", {5, -3, 5, -3}, {"c2", "c0", "root", "c3", "c1"}}));

TEST_F(EventDispatcherTest, TheSettingsPanelAtZ20HearsBeforeItsLevelLayer) {
    root->setName("level");
    listen(root);
    Node* game = child(root, "game", 0);
    child(game, "tool", 5);
    child(root, "panel", 20);
    harness.down(Vec2(100, 100));
    EXPECT_EQ(journal,
              (std::vector<std::string>{"panel began", "tool began", "game began", "level began"}));
}

// Drawing does follow global z, as the compositor tests show, so a node drawn on top by its global
// z alone can still hear after its siblings.
TEST_F(EventDispatcherTest, GlobalZDoesNotChangeTheOrder) {
    Node* back = child(root, "back", 0);
    child(root, "front", 1);
    back->setGlobalZOrder(100);
    harness.down(Vec2(1, 1));
    EXPECT_EQ(journal, (std::vector<std::string>{"front began", "back began"}));
}

// Both nodes have z 0, so "accepts", added last, hears first. Its acceptance does not keep the
// began from "refuses", since it does not swallow.
TEST_F(EventDispatcherTest, MovedAndEndedReachOnlyListenersThatAcceptedTheBegan) {
    child(root, "refuses", 0, /*accept=*/false);
    child(root, "accepts", 0, /*accept=*/true);
    harness.down(Vec2(10, 10));
    harness.move(Vec2(10, 10));  // no movement: still delivered
    harness.move(Vec2(30, 10));
    harness.up(Vec2(30, 10));
    EXPECT_EQ(journal, (std::vector<std::string>{"accepts began", "refuses began", "accepts moved",
                                                 "accepts moved", "accepts ended"}));
    journal.clear();
    harness.move(Vec2(40, 10));  // that finger is up: nobody hears it
    harness.up(Vec2(40, 10));
    EXPECT_TRUE(journal.empty());
}

// The swallower at z 2 takes the touch before the one at z 1 is asked, so neither lower node has a
// line in the journal.
TEST_F(EventDispatcherTest, ASwallowingListenerThatAcceptsStopsTheLowerOnes) {
    child(root, "low", 0);
    child(root, "refusing swallower", 1, /*accept=*/false, /*swallow=*/true);
    child(root, "swallower", 2, /*accept=*/true, /*swallow=*/true);
    harness.tap(Vec2(5, 5));
    EXPECT_EQ(journal, (std::vector<std::string>{"swallower began", "swallower ended"}));
}

// The swallow flag counts only together with an accepted began; returning false passes the touch
// on.
TEST_F(EventDispatcherTest, ARefusingSwallowerLetsTheTouchThrough) {
    child(root, "low", 0);
    child(root, "refusing swallower", 1, /*accept=*/false, /*swallow=*/true);
    harness.down(Vec2(5, 5));
    EXPECT_EQ(journal, (std::vector<std::string>{"refusing swallower began", "low began"}));
}

TEST_F(EventDispatcherTest, SwitchedOffNothingIsDeliveredAndTheSwitchIsTraced) {
    child(root, "node", 0);
    harness.dispatcher().setEnabled(false);
    EXPECT_FALSE(harness.dispatcher().isEnabled());
    harness.tap(Vec2(5, 5));
    harness.pressKey(KeyCode::Back);
    EXPECT_TRUE(journal.empty());
    harness.dispatcher().setEnabled(true);
    harness.tap(Vec2(5, 5));
    EXPECT_EQ(journal, (std::vector<std::string>{"node began", "node ended"}));
    // One trace line per setEnabled call, in call order; the initial enabled state leaves no line
    // of its own.
    EXPECT_EQ(harness.trace().linesOf("dispatchEnabled"),
              (std::vector<std::string>{"dispatchEnabled false", "dispatchEnabled true"}));
}

// The node accepted the began but gets no ended, so a handler cannot rely on an ended following
// each accepted began while the dispatcher may be switched off.
TEST_F(EventDispatcherTest, SwitchingOffMidTouchSilencesTheRestOfIt) {
    child(root, "node", 0);
    harness.down(Vec2(5, 5));
    harness.dispatcher().setEnabled(false);
    harness.move(Vec2(6, 6));
    harness.up(Vec2(6, 6));
    EXPECT_EQ(journal, std::vector<std::string>{"node began"});
}

TEST_F(EventDispatcherTest, PausedNodesAndNodesOutsideTheTreeHearNothing) {
    Node* paused = child(root, "paused", 0);
    paused->pause();
    Node* loose = Node::create();
    loose->setName("loose");
    // No parent holds this node, so the RefPtr keeps it alive once the pool lets go.
    platform::RefPtr<Node> keep(loose);
    listen(loose);
    Node* removed = child(root, "removed", 0);
    // Taken before the removal below, which drops the reference held by the tree.
    platform::RefPtr<Node> keepRemoved(removed);
    removed->removeFromParentAndCleanup(false);  // listener kept, but not running
    harness.down(Vec2(5, 5));
    EXPECT_TRUE(journal.empty());
    paused->resume();
    // A second finger, because the first press was never lifted.
    harness.down(Vec2(5, 5), /*id=*/1);
    EXPECT_EQ(journal, std::vector<std::string>{"paused began"});
}

// Hiding a node does not silence it; pausing it does, as the test above shows.
TEST_F(EventDispatcherTest, HiddenNodesStillHear) {
    Node* hidden = child(root, "hidden", 0);
    hidden->setVisible(false);
    harness.down(Vec2(5, 5));
    EXPECT_EQ(journal, std::vector<std::string>{"hidden began"});
}

TEST_F(EventDispatcherTest, AListenerRemovedByAnEarlierOneIsNotCalled) {
    child(root, "low", 0);
    Node* high = Node::create();
    high->setName("high");
    root->addChild(high, 1);
    auto* listener = EventListenerTouchOneByOne::create();
    // Changes the tree while the press is still being handed out. It returns false and does not
    // swallow, so "low" would be next in line; its silence comes from the removal alone.
    listener->onTouchBegan = [this](platform::Touch*, platform::Event*) {
        journal.push_back("high began");
        root->getChildren().front()->removeFromParent();  // "low" and its listener go
        return false;
    };
    harness.dispatcher().addEventListenerWithSceneGraphPriority(listener, high);
    harness.down(Vec2(5, 5));
    EXPECT_EQ(journal, std::vector<std::string>{"high began"});
}

// The touch was accepted, then its node goes away between two events. The later phases must find
// no listener to call, and `doomed` must not be used after the tick.
TEST_F(EventDispatcherTest, ANodeRemovedInItsOwnHandlerEndsQuietly) {
    Node* doomed = child(root, "doomed", 0);
    harness.down(Vec2(5, 5));
    doomed->removeFromParent();
    harness.tick();  // the pool lets go of the node
    harness.move(Vec2(6, 6));
    harness.up(Vec2(6, 6));
    EXPECT_EQ(journal, std::vector<std::string>{"doomed began"});
}

TEST_F(EventDispatcherTest, FingersAreTrackedSeparately) {
    child(root, "node", 0);
    harness.down(Vec2(5, 5), 1);
    harness.down(Vec2(50, 50), 2);
    harness.up(Vec2(5, 5), 1);
    harness.move(Vec2(60, 60), 2);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"node began", "node began", "node ended", "node moved"}));
    // Lifting finger 1 ends only its own touch; finger 2 is still down, which leaves one.
    EXPECT_EQ(harness.dispatcher().activeTouchCount(), 1u);
}

TEST_F(EventDispatcherTest, KeysGoToEveryKeyboardListenerFrontMostFirst) {
    std::vector<std::string> keys;
    auto addKeyListener = [&](Node* node, const std::string& name) {
        auto* listener = EventListenerKeyboard::create();
        // `name` is captured by copy because the parameter refers to a temporary string that is
        // gone when the key arrives.
        listener->onKeyReleased = [&keys, name](KeyCode, platform::Event*) {
            keys.push_back(name);
        };
        harness.dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    };
    addKeyListener(root, "level");
    Node* panel = Node::create();
    root->addChild(panel, 20);
    addKeyListener(panel, "panel");
    harness.pressKey(KeyCode::Back);
    EXPECT_EQ(keys, (std::vector<std::string>{"panel", "level"}));
}

// The reverse of the rule for siblings: on one node the earlier listener hears first. The rename
// between the two registrations tells them apart in the journal.
TEST_F(EventDispatcherTest, ListenersOfOneNodeHearInTheOrderTheyWereAdded) {
    Node* node = child(root, "first", 0);
    node->setName("second");
    listen(node);
    harness.down(Vec2(5, 5));
    EXPECT_EQ(journal, (std::vector<std::string>{"first began", "second began"}));
}

TEST_F(EventDispatcherTest, StoppingPropagationKeepsTheTouchFromLowerListeners) {
    child(root, "low", 0);
    Node* high = Node::create();
    root->addChild(high, 1);
    auto* stopper = EventListenerTouchOneByOne::create();
    // Returns false without the swallow flag, so stopPropagation() is the only thing here that can
    // keep the touch from "low".
    stopper->onTouchBegan = [this](platform::Touch*, platform::Event* event) {
        journal.push_back("stopper began");
        event->stopPropagation();
        return false;
    };
    harness.dispatcher().addEventListenerWithSceneGraphPriority(stopper, high);
    harness.down(Vec2(5, 5));
    EXPECT_EQ(journal, std::vector<std::string>{"stopper began"});
}

// Pausing covers listeners registered after the pause too. The second press uses a new id because
// finger 1 is still down.
TEST_F(EventDispatcherTest, AListenerAddedToAPausedNodeWaitsForItsResume) {
    Node* node = Node::create();
    node->setName("late");
    root->addChild(node);
    node->pause();
    listen(node);
    harness.down(Vec2(5, 5), 1);
    EXPECT_TRUE(journal.empty());
    node->resume();
    harness.down(Vec2(5, 5), 2);
    EXPECT_EQ(journal, std::vector<std::string>{"late began"});
}

TEST_F(EventDispatcherTest, ACancelledTouchReachesOnlyItsAccepters) {
    child(root, "refuses", 0, /*accept=*/false);
    Node* accepts = Node::create();
    root->addChild(accepts, 1);
    auto* listener = EventListenerTouchOneByOne::create();
    // Accepts without swallowing and writes nothing, so "refuses" still hears the began and its
    // line opens the journal.
    listener->onTouchBegan = [](platform::Touch*, platform::Event*) { return true; };
    listener->onTouchCancelled = [this](platform::Touch*, platform::Event*) {
        journal.push_back("cancelled");
    };
    harness.dispatcher().addEventListenerWithSceneGraphPriority(listener, accepts);
    harness.down(Vec2(5, 5));
    // Id 0 is the finger that down() uses when no id is given. Cancelling also ends the tracking
    // of the touch, hence the count of zero below.
    harness.dispatcher().touchCancel(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"refuses began", "cancelled"}));
    EXPECT_EQ(harness.dispatcher().activeTouchCount(), 0u);
}

// A node whose handler removes the node itself, then goes on using it.
class SelfRemovingNode : public Node {
public:
    // The new node's first reference goes to the pool, so the caller owns nothing and must add the
    // node to a tree or retain it before the pool drains.
    static SelfRemovingNode* create() {
        auto* node = new SelfRemovingNode();
        node->autorelease();
        return node;
    }
    void listen(platform::EventDispatcher& dispatcher) {
        auto* listener = EventListenerTouchOneByOne::create();
        // Reads and writes a member after the removal, which is valid only if something besides
        // the tree holds the node during the call.
        listener->onTouchBegan = [this](platform::Touch*, platform::Event*) {
            removeFromParent();  // the tree held the last reference
            m_touches += 1;      // still alive until the handler returns
            return m_touches > 0;
        };
        dispatcher.addEventListenerWithSceneGraphPriority(listener, this);
    }

private:
    int m_touches = 0;
};

TEST_F(EventDispatcherTest, ANodeThatRemovesItselfInItsHandlerLivesUntilTheHandlerReturns) {
    SelfRemovingNode* node = SelfRemovingNode::create();
    root->addChild(node);
    node->listen(harness.dispatcher());
    // Without this tick the pool's reference would keep the node alive, and the test would pass
    // whether or not the dispatcher protects it.
    harness.tick();  // the pool lets go: only the tree holds the node
    harness.down(Vec2(5, 5));
    // The began was accepted, so this release belongs to a touch whose listener has already gone.
    harness.up(Vec2(5, 5));
    EXPECT_EQ(root->getChildrenCount(), 0u);
    // The node's listener was the only one registered, so zero shows that it left together with
    // its node.
    EXPECT_EQ(harness.dispatcher().listenerCount(), 0u);
}

TEST(TouchLocationTest, TouchPointsAreDesignPointsOfTheVisibleFrame) {
    // A 1080 x 2340 window: 1.6875 pixels per unit, visible height 1386.67.
    testsupport::Harness tall(platform::Size(1080, 2340));
    Scene* tallScene = Scene::create();
    tall.run(tallScene);
    Vec2 location, inView;
    auto* listener = EventListenerTouchOneByOne::create();
    // Captures the test's locals by reference; the call comes from touchDown() below, while they
    // still exist.
    listener->onTouchBegan = [&](platform::Touch* touch, platform::Event*) {
        location = touch->getLocation();
        inView = touch->getLocationInView();
        return true;
    };
    tall.dispatcher().addEventListenerWithSceneGraphPriority(listener, tallScene);
    // Window pixels count down from the top. 540 / 1.6875 = 320 across and 2340 / 1.6875 =
    // 1386.667 down, which is the point in view coordinates.
    tall.dispatcher().touchDown(0, Vec2(540, 2340));  // the bottom middle of the window
    EXPECT_NEAR(inView.x, 320, 1e-3f);
    EXPECT_NEAR(inView.y, 1386.667f, 1e-2f);
    EXPECT_NEAR(location.x, 320, 1e-3f);
    // getLocation() measures y up from the bottom instead: 1386.667 - 1386.667 = 0.
    EXPECT_NEAR(location.y, 0, 1e-2f);
}

}  // namespace
