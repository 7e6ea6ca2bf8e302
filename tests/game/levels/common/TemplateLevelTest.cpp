// The template level of game/levels/README.md, built on the kit and played by touches from the
// first task to its stored completion: the kit's pieces together (skeleton, task chain, trash,
// tool chain, decoration step) are enough for a whole level.
#include <gtest/gtest.h>

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/template/TemplateClean_View.hpp"
#include "platform/Platform.hpp"
#include "tests/game/levels/rooms/RoomsBench.hpp"

using platform::Sprite;
using platform::Vec2;

struct TemplateClean_ViewAccess {
    using L = TemplateClean_View;
    static levels::TrashTask& trash(L& l) { return l.m_trash; }
    static levels::ToolChain& tools(L& l) { return l.m_tools; }
    static levels::DecorationPanel& deco(L& l) { return l.m_deco; }
};

namespace {

using A = TemplateClean_ViewAccess;
using T = TemplateClean_View::Task;

// Where a node shows on the visible frame, in game-layer points (what the bench's gestures take).
Vec2 onScreen(const platform::Node* node) {
    const Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
    return {world.x - GameLayerPositionX, world.y - GameLayerPositionY};
}

class TemplateLevel : public ::testing::TestWithParam<roomstest::Window> {};

TEST_P(TemplateLevel, PlaysFromTheTrashToTheStoredCompletion) {
    roomstest::Bench b(/*level=*/1, GetParam().pixels);
    b.h().run(TemplateClean_View::createScene());
    auto* l = b.level<TemplateClean_View>();
    ASSERT_NE(l, nullptr);
    b.wait(4.5f);
    ASSERT_EQ(l->currentTask(), T::Trash);

    for (int k = 1; k <= TemplateClean_View::kTrashCount; ++k) {
        b.drag(A::trash(*l).piece(k)->getPosition(), {493, 175}, 10);
        b.wait(1.5f);
    }
    b.wait(2.5f);
    ASSERT_EQ(l->currentTask(), T::Tools);

    levels::ToolChain& tools = A::tools(*l);
    for (int t = 1; t <= tools.count(); ++t) {
        ASSERT_EQ(tools.current(), t);
        b.wait(1.5f);  // the tool's entry
        const Vec2 grip = tools.tool(t)->getPosition();
        b.down(grip);
        Vec2 at = grip;
        for (Sprite* target : tools.targets(t)) {
            // The finger goes where the hit sprite lands on the target, and rubs there.
            const Vec2 finger = target->getPosition() - tools.spec(t).hitOffset;
            b.path(at, finger, 4);
            b.rub(finger, 300);
            at = finger;
        }
        b.up(at);
        b.wait(2.0f);
    }
    ASSERT_EQ(l->currentTask(), T::Decoration);

    levels::DecorationPanel& deco = A::deco(*l);
    for (int c = 1; c <= levels::DecorationPanel::kCategories; ++c) {
        b.wait(4.0f);
        b.tap(onScreen(deco.categoryThumb(c)));
        b.wait(4.0f);
        // The list has scrolled to its end: the last design shows at the bottom.
        b.tap(onScreen(deco.designThumb(levels::DecorationPanel::kDesigns)));
        b.wait(2.0f);
        b.tap(onScreen(deco.mainToolButton()));
    }
    EXPECT_TRUE(deco.allDecorated());
    const std::string key = "LevelComplate_1";
    EXPECT_TRUE(platform::SettingsStore::instance().getBool(key, false));
}

INSTANTIATE_TEST_SUITE_P(Windows, TemplateLevel, ::testing::ValuesIn(roomstest::kWindows),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
