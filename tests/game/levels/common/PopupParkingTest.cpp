// Every in-scene popup of levels 1, 3 and 4, closed by its level's own last step on a phone,
// a tall and a taller window: once it has slid away, no part of it (the dimmer, its picture,
// its pieces) is left inside the visible frame for the rest of the level.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/levels/common/InScenePopup.hpp"
#include "tests/game/levels/kitchen_washroom/KitchenAccess.hpp"
#include "tests/game/levels/kitchen_washroom/WashroomAccess.hpp"
#include "tests/game/levels/rooms/RoomClean_View1Access.hpp"
#include "tests/game/levels/rooms/RoomsBench.hpp"

namespace {

using platform::Node;
using platform::Rect;
using platform::Vec2;

// The node's box and those of everything under it, in the scene's (visible frame's) units.
Rect worldBox(const Node* node) {
    const Rect box = node->getBoundingBox();
    const Node* parent = node->getParent();
    const Vec2 corners[] = {{box.getMinX(), box.getMinY()},
                            {box.getMaxX(), box.getMinY()},
                            {box.getMinX(), box.getMaxY()},
                            {box.getMaxX(), box.getMaxY()}};
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Vec2 corner : corners) {
        const Vec2 w = parent->convertToWorldSpace(corner);
        minX = std::min(minX, w.x);
        minY = std::min(minY, w.y);
        maxX = std::max(maxX, w.x);
        maxY = std::max(maxY, w.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Every drawn node under `layer` whose box reaches into the visible frame.
std::vector<std::string> inSight(const Node* layer, const Rect& frame) {
    std::vector<std::string> seen;
    std::function<void(const Node*)> visit = [&](const Node* node) {
        for (const Node* child : node->getChildren()) {
            const Rect box = worldBox(child);
            const bool overlaps =
                box.getMaxX() > frame.getMinX() && box.getMinX() < frame.getMaxX() &&
                box.getMaxY() > frame.getMinY() && box.getMinY() < frame.getMaxY();
            if (child->isVisible() && box.size.width > 0 && box.size.height > 0 && overlaps) {
                seen.push_back("a child reaching down to y " + std::to_string(box.getMinY()));
            }
            visit(child);
        }
    };
    visit(layer);
    return seen;
}

enum class Popup { Pillow, Pipeline, Wall };

struct ParkingCase {
    Popup popup;
    const char* name;
    int level;
    platform::Size window;
};

const ParkingCase kCases[] = {
    {Popup::Pillow, "Pillow", 1, {640, 1136}},      {Popup::Pillow, "Pillow", 1, {1080, 2340}},
    {Popup::Pillow, "Pillow", 1, {1080, 2640}},     {Popup::Pipeline, "Pipeline", 3, {640, 1136}},
    {Popup::Pipeline, "Pipeline", 3, {1080, 2340}}, {Popup::Pipeline, "Pipeline", 3, {1080, 2640}},
    {Popup::Wall, "Wall", 4, {640, 1136}},          {Popup::Wall, "Wall", 4, {1080, 2340}},
    {Popup::Wall, "Wall", 4, {1080, 2640}},
};

class PopupParking : public ::testing::TestWithParam<ParkingCase> {};

TEST_P(PopupParking, AClosedPopupLeavesNothingInSight) {
    const ParkingCase& c = GetParam();
    roomstest::Bench b(c.level, c.window);
    const platform::Node* layer = nullptr;
    if (c.popup == Popup::Pillow) {
        using A = RoomClean_View1Access;
        b.h().run(RoomClean_View1::createScene());
        auto* l = b.level<RoomClean_View1>();
        ASSERT_NE(l, nullptr);
        b.wait(3.1f);
        A::popup(*l).open(A::frame(*l), 0.5f);
        b.wait(1.5f);
        ASSERT_TRUE(A::popup(*l).isOpen());
        // The child has chosen a design: the done button shows, and is tapped.
        platform::Sprite* done = A::doneButton(*l);
        done->setVisible(true);
        b.h().tap(done->getParent()->convertToWorldSpace(done->getPosition()));
        b.wait(2.5f);
        EXPECT_FALSE(A::popup(*l).isOpen());
        layer = A::popup(*l).layer();
    } else if (c.popup == Popup::Pipeline) {
        b.h().run(KitchenClean_View3::createScene());
        auto* l = b.level<KitchenClean_View3>();
        ASSERT_NE(l, nullptr);
        KitchenClean_View3Access a{*l};
        b.wait(3.1f);
        l->pipeLinePopupOpn();
        b.wait(2.5f);
        ASSERT_TRUE(a.popupOpen());
        a.closePipeline();
        b.wait(1.5f);
        EXPECT_FALSE(a.popupOpen());
        layer = a.popupLayer();
    } else {
        b.h().run(WashRoomClean_View4::createScene());
        auto* l = b.level<WashRoomClean_View4>();
        ASSERT_NE(l, nullptr);
        WashRoomClean_View4Access a{*l};
        b.wait(5.1f);
        l->WallPopupOpn();
        b.wait(2.5f);
        ASSERT_TRUE(a.popupOpen());
        a.closeWall();
        b.wait(1.5f);
        EXPECT_FALSE(a.popupOpen());
        layer = a.wallLayer();
    }
    b.shot(std::string("closed_") + c.name);  // with TIDYHOUSE_SHOTS: the frame after the close
    const platform::Size visible = platform::Director::getInstance()->getVisibleSize();
    const std::vector<std::string> seen = inSight(layer, Rect(0, 0, visible.width, visible.height));
    EXPECT_TRUE(seen.empty()) << seen.size() << " parts in sight, e.g. " << seen.front()
                              << " of a frame " << visible.height << " high";
}

INSTANTIATE_TEST_SUITE_P(Windows, PopupParking, ::testing::ValuesIn(kCases), [](const auto& tp) {
    return std::string(tp.param.name) + std::to_string(int(tp.param.window.width)) + "x" +
           std::to_string(int(tp.param.window.height));
});

}  // namespace
