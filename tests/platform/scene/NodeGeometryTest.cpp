/*
 * Checks how a node's size, anchor, position, scale and rotation become a bounding box in its
 * parent's space, and how points travel between a node's own space and the world through its chain
 * of parents. The box tests run from tables of cases, while the conversion tests build small trees
 * and compare points worked out by hand. Angles turn clockwise and y grows upwards. Scale zero
 * gets its own tests because such a transform has no inverse. Each test has a fresh harness, built
 * before its nodes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Ref.hpp"
#include "platform/scene/Layer.hpp"
#include "platform/scene/Node.hpp"
#include "platform/scene/Scene.hpp"
#include "tests/support/Harness.hpp"

namespace {

using platform::Node;
using platform::Rect;
using platform::RefPtr;
using platform::Size;
using platform::Vec2;

// Compares the lower-left corner and the size within a thousandth of a unit, since rotated boxes
// go through sines and cosines and rarely come out exact. The case's name is added to each
// message, because the failing line is the same for every case.
void expectRectNear(const Rect& actual, const Rect& expected, const char* what) {
    constexpr float kTolerance = 1e-3f;
    EXPECT_NEAR(actual.getMinX(), expected.getMinX(), kTolerance) << what;
    EXPECT_NEAR(actual.getMinY(), expected.getMinY(), kTolerance) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, kTolerance) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, kTolerance) << what;
}

// One row of the table: the node's settings, then the box they must give as lower-left x and y,
// width and height. The position is where the anchor point lands, or the node's origin when
// ignoreAnchor is set.
struct BoxCase {
    const char* what;
    Size size;
    Vec2 anchor;
    Vec2 position;
    float scaleX, scaleY;
    float rotation;  // degrees clockwise
    bool ignoreAnchor;
    Rect box;
};

class BoundingBoxTest : public ::testing::TestWithParam<BoxCase> {
protected:
    testsupport::Harness harness;
};

// Each setting is applied to a new node, so no case depends on another. The box is read a second
// time after hiding the node, which would catch a box that collapses for invisible nodes.
TEST_P(BoundingBoxTest, IsTheAxisAlignedBoxInTheParentsSpace) {
    const BoxCase& c = GetParam();
    RefPtr<Node> node(Node::create());
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    expectRectNear(node->getBoundingBox(), c.box, c.what);
    // Neither visibility nor opacity changes the box.
    node->setVisible(false);
    node->setOpacity(0);
    expectRectNear(node->getBoundingBox(), c.box, c.what);
}

// Half of 100 times the square root of two: how far each corner of the square lies from its
// centre, and so how far the box reaches after an eighth turn.
constexpr float kHalfDiagonal = 70.710678f;  // of a 100 x 100 square

// The anchor stays fixed while the node scales and turns. For a 100 x 50 node centred at (320,
// 568), the left edge is 320 - 50 = 270 and the bottom 568 - 25 = 543; at scale 2 they are 220 and
// 518. A negative scale still gives a positive width. In the last case the ignored anchor puts the
// origin at (0, 0) and the fixed point at (50, 25), so doubling moves the corner to (50 - 100, 25
// - 50) = (-50, -25).
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBoxTest,
    ::testing::Values(
        BoxCase{"origin anchor", {100, 50}, {0, 0}, {10, 20}, 1, 1, 0, false, {10, 20, 100, 50}},
        BoxCase{"centre anchor",
                {100, 50},
                {.5f, .5f},
                {320, 568},
                1,
                1,
                0,
                false,
                {270, 543, 100, 50}},
        BoxCase{"scaled about the anchor",
                {100, 50},
                {.5f, .5f},
                {320, 568},
                2,
                2,
                0,
                false,
                {220, 518, 200, 100}},
        BoxCase{
            "separate scales", {100, 50}, {0, 0}, {10, 20}, .5f, 2, 0, false, {10, 20, 50, 100}},
        BoxCase{"mirrored by a negative scale",
                {100, 50},
                {.5f, .5f},
                {320, 568},
                -1,
                1,
                0,
                false,
                {270, 543, 100, 50}},
        BoxCase{
            "quarter turn", {100, 50}, {.5f, .5f}, {0, 0}, 1, 1, 90, false, {-25, -50, 50, 100}},
        BoxCase{"eighth turn",
                {100, 100},
                {.5f, .5f},
                {0, 0},
                1,
                1,
                45,
                false,
                {-kHalfDiagonal, -kHalfDiagonal, 2 * kHalfDiagonal, 2 * kHalfDiagonal}},
        BoxCase{"half turn about the top-right corner",
                {10, 20},
                {1, 1},
                {0, 0},
                1,
                1,
                180,
                false,
                {0, 0, 10, 20}},
        BoxCase{"turned back by a negative angle",
                {100, 50},
                {0, 0},
                {0, 0},
                1,
                1,
                -90,
                false,
                {-50, 0, 50, 100}},
        BoxCase{"scale 0 shrinks to the anchor",
                {100, 50},
                {.5f, .5f},
                {320, 568},
                0,
                0,
                0,
                false,
                {320, 568, 0, 0}},
        BoxCase{"x scale 0", {100, 50}, {0, 0}, {5, 5}, 0, 1, 0, false, {5, 5, 0, 50}},
        BoxCase{"anchor ignored: placed by its origin",
                {100, 50},
                {.5f, .5f},
                {50, 60},
                1,
                1,
                0,
                true,
                {50, 60, 100, 50}},
        BoxCase{"anchor ignored: still scales about its anchor",
                {100, 50},
                {.5f, .5f},
                {0, 0},
                2,
                2,
                0,
                true,
                {-50, -25, 200, 100}}));

// A point in the same space as the box, which is the space of the node's parent, and whether the
// box should hold it.
struct EdgeCase {
    const char* what;
    Vec2 point;
    bool inside;
};

class BoxEdgeTest : public ::testing::TestWithParam<EdgeCase> {
protected:
    testsupport::Harness harness;
};

TEST_P(BoxEdgeTest, ContainsIncludesTheEdges) {
    RefPtr<Node> node(Node::create());
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(.5f, .5f));
    node->setPosition(Vec2(320, 568));  // box (270, 543) to (370, 593)
    EXPECT_EQ(node->getBoundingBox().containsPoint(GetParam().point), GetParam().inside)
        << GetParam().what;
}

// The outside points miss by only 0.01, far more than float rounding at this size, so they fail if
// the comparison gains a generous tolerance. The edge and corner points fail if it becomes strict.
INSTANTIATE_TEST_SUITE_P(Cases, BoxEdgeTest,
                         ::testing::Values(EdgeCase{"centre", {320, 568}, true},
                                           EdgeCase{"left edge", {270, 560}, true},
                                           EdgeCase{"top-right corner", {370, 593}, true},
                                           EdgeCase{"just outside right", {370.01f, 568}, false},
                                           EdgeCase{"just below", {320, 542.99f}, false}));

class NodeSpaceTest : public ::testing::Test {
protected:
    testsupport::Harness harness;
};

TEST_F(NodeSpaceTest, ConversionsFollowTheWholeChainOfParents) {
    // Only the root is held here; the parent and child live through the references their own
    // parents take in addChild.
    RefPtr<Node> root(Node::create());
    Node* parent = Node::create();
    parent->setPosition(Vec2(100, 100));
    parent->setScale(2);
    root->addChild(parent);
    Node* child = Node::create();
    child->setPosition(Vec2(10, 10));
    child->setRotation(90);
    parent->addChild(child);

    const Vec2 world = child->convertToWorldSpace(Vec2(5, 0));
    // (5, 0) turned clockwise is (0, -5); in the parent (10, 5); in the world (120, 110).
    EXPECT_NEAR(world.x, 120, 1e-4f);
    EXPECT_NEAR(world.y, 110, 1e-4f);
    // The way back undoes the steps in reverse order: (120, 110) becomes (10, 5) in the parent,
    // (0, -5) once the child's position is taken off, and (5, 0) after turning back.
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 5, 1e-4f);
    EXPECT_NEAR(back.y, 0, 1e-4f);
}

TEST_F(NodeSpaceTest, AnchorRelativeConversionSubtractsTheAnchorPoint) {
    RefPtr<Node> node(Node::create());
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2(.5f, .5f));
    node->setPosition(Vec2(200, 300));
    // The node's lower-left corner is at (200 - 20, 300 - 10) = (180, 290), so its anchor lies at
    // (20, 10) in its own space. The second conversion takes that offset away and gives zero.
    EXPECT_EQ(node->convertToNodeSpace(Vec2(200, 300)), Vec2(20, 10));
    EXPECT_EQ(node->convertToNodeSpaceAR(Vec2(200, 300)), Vec2(0, 0));
}

TEST_F(NodeSpaceTest, IntoANodeScaledToZeroGivesAPointNoBoxContains) {
    RefPtr<Node> parent(Node::create());
    parent->setPosition(Vec2(320, 568));
    parent->setScale(0);  // a popup layer before it grows
    Node* button = Node::create();
    // Large and centred on the parent's origin, it spans -1000 to 1000 each way. A conversion that
    // fell back to (0, 0) would land inside it and count as a touch.
    button->setContentSize(Size(2000, 2000));
    button->setAnchorPoint(Vec2(.5f, .5f));
    parent->addChild(button);

    const Vec2 inside = parent->convertToNodeSpace(Vec2(320, 568));
    // NaN is tested separately because every ordered comparison with it is false, so containsPoint
    // could reject such a point and hide the bad value.
    EXPECT_FALSE(std::isnan(inside.x) || std::isnan(inside.y));
    EXPECT_FALSE(button->getBoundingBox().containsPoint(inside));
    // The button's own scale is 1, but the zero in its parent makes the whole chain impossible to
    // invert, so the result must be free of NaN here as well.
    const Vec2 deeper = button->convertToNodeSpace(Vec2(320, 568));
    EXPECT_FALSE(std::isnan(deeper.x) || std::isnan(deeper.y));
}

TEST_F(NodeSpaceTest, AScaleZeroBoxHoldsNoPointButMeetsABoxAroundIt) {
    RefPtr<Node> node(Node::create());
    node->setContentSize(Size(100, 100));
    node->setAnchorPoint(Vec2(.5f, .5f));
    node->setPosition(Vec2(50, 50));
    node->setScale(0);
    const Rect box = node->getBoundingBox();
    // The box has shrunk to the single point (50, 50). Although edges count as inside for ordinary
    // boxes, an empty one must not hold even its own corner.
    EXPECT_FALSE(box.containsPoint(Vec2(50, 50)));
    // Meeting another box follows a different rule: the point lies within 40 to 60 on both axes,
    // so the two intersect. The next box starts at 60 and does not reach it.
    EXPECT_TRUE(box.intersectsRect(Rect(40, 40, 20, 20)));
    EXPECT_FALSE(box.intersectsRect(Rect(60, 60, 20, 20)));
}

TEST_F(NodeSpaceTest, AScaledSceneSqueezesAboutTheMiddleOfTheFrame) {
    platform::Scene* scene = platform::Scene::create();
    harness.run(scene);
    scene->setScaleY(0.91f);  // the ad scale
    platform::Layer* layer = platform::Layer::create();
    scene->addChild(layer);
    // The middle of the 640 x 1136 frame is the fixed point of the scaling, so it converts to
    // itself.
    const Vec2 middle = layer->convertToNodeSpace(Vec2(320, 568));
    EXPECT_NEAR(middle.x, 320, 1e-3f);
    EXPECT_NEAR(middle.y, 568, 1e-3f);
    const Vec2 bottom = layer->convertToWorldSpace(Vec2(320, 0));
    // The bottom edge is 568 below the middle and moves to 568 * 0.91 = 516.88 below it, which
    // leaves it at about y = 51.12.
    EXPECT_NEAR(bottom.y, 568 - 568 * 0.91f, 1e-3f);
}

}  // namespace
