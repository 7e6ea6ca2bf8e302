/*
 * Tests sibling drawing order, ownership, lifecycle calls, listener removal and scene lookup in
 * the node tree. A test builds a small tree, held by a RefPtr or by a scene that the harness runs,
 * changes it and then reads the result. Drawing order is compared as a list of tags, and lifecycle
 * order as lines in a journal owned by the fixture. Since journal nodes append as they are called,
 * the journal also shows who was called before whom. Fresh nodes belong to the autorelease pool,
 * so a node must have another owner before the harness ticks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/input/EventDispatcher.hpp"
#include "platform/input/EventListener.hpp"
#include "platform/scene/Layer.hpp"
#include "platform/scene/Node.hpp"
#include "platform/scene/Scene.hpp"
#include "tests/support/Harness.hpp"

namespace {

using platform::Node;
using platform::RefPtr;

// Writes its lifecycle calls and its destruction into a journal the test owns.
class JournalNode : public Node {
public:
    // Hands the reference from new to the pool, so the caller has to add the node to a tree or
    // wrap it in a RefPtr before the next tick.
    static JournalNode* create(std::vector<std::string>* journal, const std::string& name) {
        auto* node = new JournalNode();
        node->m_journal = journal;
        node->setName(name);
        node->autorelease();
        return node;
    }
    // The Node part is still whole while this body runs, so note() can still read the name.
    ~JournalNode() override { note("deleted"); }
    void onEnter() override {
        // The base call goes first because it passes the call on to the children. A leaf therefore
        // writes its line before its branch does, and the expected journals rely on that.
        Node::onEnter();
        note("enter");
    }
    void onExit() override {
        Node::onExit();
        note("exit");
    }
    void cleanup() override {
        Node::cleanup();
        note("cleanup");
    }

private:
    void note(const std::string& what) {
        if (m_journal) m_journal->push_back(getName() + " " + what);
    }
    std::vector<std::string>* m_journal = nullptr;
};

class NodeTreeTest : public ::testing::Test {
protected:
    // Tags of the children in drawing order.
    static std::vector<int> drawingOrder(const Node& parent) {
        std::vector<int> tags;
        for (const Node* child : parent.sortedChildren()) tags.push_back(child->getTag());
        return tags;
    }
    std::vector<std::string> journal;  // outlives the harness, which deletes the last nodes
    // Members are destroyed in reverse order of declaration, so this has to stay below the
    // journal.
    testsupport::Harness harness;
};

struct ZCase {
    const char* what;
    std::vector<int> zOrders;  // child i gets tag i
    std::vector<int> order;
};

class ZOrderTest : public NodeTreeTest, public ::testing::WithParamInterface<ZCase> {};

// In the mixed case the z values 10, 0, 10, -1, 0 put tag 3 first with -1, then tags 1 and 4 with
// 0, then tags 0 and 2 with 10, each tie in order of adding.
TEST_P(ZOrderTest, LocalZSortsChildrenAndArrivalBreaksTies) {
    RefPtr<Node> parent(Node::create());
    for (std::size_t i = 0; i < GetParam().zOrders.size(); ++i) {
        parent->addChild(Node::create(), GetParam().zOrders[i], int(i));
    }
    EXPECT_EQ(drawingOrder(*parent), GetParam().order) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZOrderTest,
    ::testing::Values(ZCase{"all equal: order added", {0, 0, 0}, {0, 1, 2}},
                      ZCase{"ascending", {-20, 0, 10, 20}, {0, 1, 2, 3}},
                      ZCase{"descending", {20, 10, 0, -20}, {3, 2, 1, 0}},
                      ZCase{"mixed with ties", {10, 0, 10, -1, 0}, {3, 1, 4, 0, 2}}));

TEST_F(NodeTreeTest, ANewZPutsTheNodeAfterItsEqualsAndGlobalZChangesNothing) {
    RefPtr<Node> parent(Node::create());
    for (int tag = 0; tag < 3; ++tag) parent->addChild(Node::create(), 5, tag);
    parent->getChildByTag(0)->setLocalZOrder(1);
    // Going to 1 and back to 5 counts as a new arrival at 5, so tag 0 now follows tags 1 and 2,
    // which never left.
    parent->getChildByTag(0)->setLocalZOrder(5);
    EXPECT_EQ(drawingOrder(*parent), (std::vector<int>{1, 2, 0}));
    parent->getChildByTag(1)->setGlobalZOrder(100);
    EXPECT_EQ(drawingOrder(*parent), (std::vector<int>{1, 2, 0}));
    parent->getChildByTag(2)->setLocalZOrder(5);  // unchanged z keeps its place
    EXPECT_EQ(drawingOrder(*parent), (std::vector<int>{1, 2, 0}));
}

TEST_F(NodeTreeTest, AddingWithOnlyAZKeepsTheTag) {
    RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    child->setTag(42);
    // The overload without a tag must leave the 42 set earlier alone and not overwrite it with a
    // default.
    parent->addChild(child, 3);
    EXPECT_EQ(parent->getChildByTag(42), child);
    EXPECT_EQ(child->getLocalZOrder(), 3);
    EXPECT_EQ(child->getParent(), parent.get());
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
}

TEST_F(NodeTreeTest, OpacityIsTheNodesOwnByte) {
    RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(100);
    // A parent's opacity is not folded into the child's getter, so the child still reports its
    // full 255.
    EXPECT_EQ(child->getOpacity(), 255);
    child->setOpacity(254);
    EXPECT_EQ(parent->getOpacity(), 100);
}

TEST_F(NodeTreeTest, TheTreeOwnsItsChildrenAndRemovalLetsGo) {
    // The parent needs this reference of its own, as the tick below empties the pool and no scene
    // holds it.
    RefPtr<Node> parent(Node::create());
    parent->addChild(JournalNode::create(&journal, "a"));
    harness.tick();  // the pool lets go; only the tree holds the child
    ASSERT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_TRUE(journal.empty());
    parent->getChildren().front()->removeFromParent();
    // There is no exit line because the parent was never running; cleanup comes first, while the
    // node still exists.
    EXPECT_EQ(journal, (std::vector<std::string>{"a cleanup", "a deleted"}));
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, RunningTreeEntersNewChildrenAndExitsRemovedOnes) {
    platform::Scene* scene = platform::Scene::create();
    harness.run(scene);
    JournalNode* branch = JournalNode::create(&journal, "branch");
    // The branch is not running yet, so adding the leaf must not enter it. Both enter later, when
    // the branch joins the running scene.
    branch->addChild(JournalNode::create(&journal, "leaf"));
    EXPECT_FALSE(branch->isRunning());
    scene->addChild(branch);
    EXPECT_TRUE(branch->isRunning());
    EXPECT_EQ(journal, (std::vector<std::string>{"leaf enter", "branch enter"}));

    journal.clear();
    RefPtr<Node> keep(branch);
    // With false the nodes only exit. A cleanup line in the journal would mean that the flag was
    // ignored.
    branch->removeFromParentAndCleanup(false);
    EXPECT_FALSE(branch->isRunning());
    EXPECT_FALSE(branch->getChildren().front()->isRunning());
    EXPECT_EQ(journal, (std::vector<std::string>{"leaf exit", "branch exit"}));
}

TEST_F(NodeTreeTest, CleanupRemovesTheListenersOfTheWholeSubtree) {
    platform::Scene* scene = platform::Scene::create();
    harness.run(scene);
    Node* branch = Node::create();
    Node* leaf = Node::create();
    branch->addChild(leaf);
    scene->addChild(branch);
    auto& dispatcher = harness.dispatcher();
    dispatcher.addEventListenerWithSceneGraphPriority(
        platform::EventListenerTouchOneByOne::create(), branch);
    dispatcher.addEventListenerWithSceneGraphPriority(platform::EventListenerKeyboard::create(),
                                                      leaf);
    // The dispatcher starts with no listeners of its own, so 2 stands for the branch's and the
    // leaf's.
    EXPECT_EQ(dispatcher.listenerCount(), 2u);
    branch->removeFromParent();
    EXPECT_EQ(dispatcher.listenerCount(), 0u);
}

TEST_F(NodeTreeTest, ACallbackMayRemoveItsOwnNode) {
    platform::Scene* scene = platform::Scene::create();
    harness.run(scene);
    JournalNode* node = JournalNode::create(&journal, "self");
    scene->addChild(node);
    int calls = 0;
    node->scheduleOnce(
        [node, &calls](float) {
            // The callback still uses its captures after this call, so the scheduler has to keep
            // the function alive although the node it was scheduled on has been removed.
            node->removeFromParent();  // the tree held the last reference
            ++calls;
        },
        0, "leave");
    // Three frames give the callback a chance to fire again, which the count of one rules out.
    harness.tick(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(journal.back(), "self deleted");
}

TEST_F(NodeTreeTest, GetSceneFindsTheRootScene) {
    platform::Scene* scene = platform::Scene::create();
    harness.run(scene);
    platform::Layer* layer = platform::Layer::create();
    scene->addChild(layer);
    Node* leaf = Node::create();
    layer->addChild(leaf);
    // The search has to climb past the layer, as the leaf is not a direct child of the scene.
    EXPECT_EQ(leaf->getScene(), scene);
    RefPtr<Node> loose(Node::create());
    EXPECT_EQ(loose->getScene(), nullptr);
}

}  // namespace
