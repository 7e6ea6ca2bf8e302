/*
 * Tests the offset range of a scroll view, its container, animated scrolling and dragging. The
 * fixture puts a vertical view that does not bounce on a layer in a running scene; tests then set
 * offsets directly, let the harness clock run or send drags through it. Results are mostly read
 * back as the content offset. That offset is zero or negative in y: zero shows the bottom of the
 * content, and the lowest value shows its top.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/EventDispatcher.hpp"
#include "platform/input/EventListener.hpp"
#include "platform/scene/Layer.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/ScrollView.hpp"
#include "tests/support/Harness.hpp"

namespace {

using platform::ScrollView;
using platform::Size;
using platform::Vec2;

// A level-select list: 640 x 590 window onto 1200 units of content, at the frame's origin.
class ScrollViewTest : public ::testing::Test {
protected:
    // The scene owns the layer and the layer owns the view, so the raw pointers stay valid as long
    // as the scene does. The tree is complete before it runs, so view and layer enter together.
    void SetUp() override {
        platform::Scene* scene = platform::Scene::create();
        screen = platform::Layer::create();
        scene->addChild(screen);
        view = ScrollView::create(Size(640, 590));
        view->setDirection(ScrollView::Direction::Vertical);
        view->setContentSize(Size(640, 1200));
        view->setBounceable(false);
        screen->addChild(view);
        harness.run(scene);
    }
    // Compares with a small tolerance, since animated and dragged offsets add up from float steps.
    void expectOffset(Vec2 expected, const char* when) {
        EXPECT_NEAR(view->getContentOffset().x, expected.x, 1e-3f) << when;
        EXPECT_NEAR(view->getContentOffset().y, expected.y, 1e-3f) << when;
    }
    testsupport::Harness harness;
    platform::Layer* screen = nullptr;
    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, OffsetsRangeFromTheContentsTopToItsBottom) {
    EXPECT_EQ(view->getContentSize(), Size(640, 1200));
    EXPECT_EQ(view->getViewSize(), Size(640, 590));
    // View height minus content height: 590 - 1200 = -610. At that offset the content's top edge,
    // 1200 - 610 = 590, meets the top of the view.
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -610));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    view->setContentOffset(Vec2(0, -610));
    expectOffset(Vec2(0, -610), "at once");
    view->setContentOffset(Vec2(0, -5000));  // not bounceable: held at the end
    expectOffset(Vec2(0, -610), "clamped");
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheContainer) {
    platform::Node* house = platform::Node::create();
    view->addChild(house, 2);
    // Adding to the view really adds to its container, which is what scrolling moves. The node at
    // 300 therefore appears at 300 - 100 = 200 in the world.
    EXPECT_EQ(house->getParent(), view->getContainer());
    view->setContentOffset(Vec2(0, -100));
    house->setPosition(Vec2(10, 300));
    const Vec2 world = house->convertToWorldSpace(Vec2());
    EXPECT_NEAR(world.y, 200, 1e-3f);
}

TEST_F(ScrollViewTest, AnAnimatedOffsetArrivesOverItsDuration) {
    view->setContentOffset(Vec2(0, -610));
    view->setContentOffsetInDuration(Vec2(0, 0), 2);
    harness.wait(1);
    // The movement is linear, so half of the 2 s covers half of the 610 units.
    expectOffset(Vec2(0, -305), "halfway");
    harness.wait(1);
    expectOffset(Vec2(0, 0), "arrived");
    EXPECT_EQ(view->getContainer()->getNumberOfRunningActions(), 0u);
}

TEST_F(ScrollViewTest, ANewAnimatedOffsetReplacesTheOneUnderWay) {
    view->setContentOffsetInDuration(Vec2(0, -610), 2);
    harness.wait(0.5f);
    view->setContentOffsetInDuration(Vec2(0, -100), 1);
    EXPECT_EQ(view->getContainer()->getNumberOfRunningActions(), 1u);
    // The two waits add up to 2 s, when the first scroll would have reached -610. Ending at -100
    // shows that it no longer runs.
    harness.wait(1.5f);
    expectOffset(Vec2(0, -100), "only the second scroll counts");
}

TEST_F(ScrollViewTest, AZeroSecondScrollLandsOnTheNextFrame) {
    // A duration of zero still goes through a frame and must not upset the calculation of
    // progress.
    view->setContentOffsetInDuration(Vec2(0, -250), 0);
    harness.tick();
    expectOffset(Vec2(0, -250), "next frame");
}

struct DragCase {
    const char* what;
    Vec2 start;  // offset before the drag
    Vec2 from, to;
    Vec2 offset;  // after the drag
};

class ScrollDragTest : public ScrollViewTest, public ::testing::WithParamInterface<DragCase> {};

// The offset follows the finger's y movement: from 400 to 300 gives -100, and the 80 units
// sideways are dropped. Past the ends it is clamped, so -500 - 570 is held at -610 and -50 + 400
// at 0.
TEST_P(ScrollDragTest, DraggingMovesTheContainerAlongItsDirectionWithinItsRange) {
    const DragCase& c = GetParam();
    view->setContentOffset(c.start);
    harness.drag(c.from, c.to, /*steps=*/8);
    expectOffset(c.offset, c.what);
    EXPECT_FALSE(view->isDragging());
}

// The last case starts at y = 700, above the 590 units of the view, so the drag does nothing even
// though it passes through the view later.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollDragTest,
    ::testing::Values(
        DragCase{"down, sideways ignored", {0, 0}, {100, 400}, {180, 300}, {0, -100}},
        DragCase{"up from the middle", {0, -300}, {100, 100}, {100, 250}, {0, -150}},
        DragCase{"held at the bottom of the content", {0, -500}, {100, 580}, {100, 10}, {0, -610}},
        DragCase{"held at the top", {0, -50}, {100, 100}, {100, 500}, {0, 0}},
        DragCase{"starting outside the view scrolls nothing",
                 {0, -300},
                 {100, 700},
                 {100, 300},
                 {0, -300}}));

TEST_F(ScrollViewTest, TouchOffStopsTheDraggingAndTheListenerNeverSwallows) {
    std::vector<int> heard;
    auto* behind = platform::EventListenerTouchOneByOne::create();
    behind->onTouchBegan = [&](platform::Touch*, platform::Event*) {
        heard.push_back(1);
        return true;
    };
    // Bound to the layer that holds the view, so this listener hears a touch only if the view's
    // listener lets it pass.
    harness.dispatcher().addEventListenerWithSceneGraphPriority(behind, screen);

    view->setTouchEnabled(false);
    harness.drag(Vec2(100, 400), Vec2(100, 200));
    expectOffset(Vec2(0, 0), "touch off");
    view->setTouchEnabled(true);
    harness.drag(Vec2(100, 400), Vec2(100, 200));
    expectOffset(Vec2(0, -200), "touch on");
    EXPECT_EQ(heard.size(), 2u);  // the screen heard both drags
}

}  // namespace
