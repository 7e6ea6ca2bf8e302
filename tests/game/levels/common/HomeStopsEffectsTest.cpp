// Home pressed on the settings panel while a tool with a sound loop is held (a second finger
// presses it): once the loading screen runs, no effect is playing any more.
#include <gtest/gtest.h>

#include <string>

#include "game/screens/SceneFlow.hpp"
#include "game/screens/SettingPanel.hpp"
#include "tests/game/levels/kitchen_washroom/WashroomAccess.hpp"
#include "tests/game/levels/rooms/RoomClean_View1Access.hpp"
#include "tests/game/levels/rooms/RoomClean_View2Access.hpp"
#include "tests/game/levels/rooms/RoomsBench.hpp"

namespace {

using platform::Vec2;

// A node's position is given in its parent's space, so the parent does the conversion. The node
// must have a parent.
Vec2 worldPoint(const platform::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

struct LoopCase {
    const char* name;
    int level;
    int tool;
    const char* loop;  // the clip the held tool loops
};

// Levels 1 and 2 have branches of their own in the test; any other number runs the washroom scene,
// so a case for a new level needs a new branch.
const LoopCase kCases[] = {
    {"HairDryer", 1, 1, "hair_dryer.mp3"},
    {"Spray", 1, 4, "spray.mp3"},
    {"Vacuum", 2, 4, "wacumeClenerSound.mp3"},
    {"WaterJug", 2, 6, "FountainSound.mp3"},
    {"WashroomVacuum", 4, 5, "wacumeClenerSound.mp3"},
};

class HomeStopsEffects : public ::testing::TestWithParam<LoopCase> {};

// One finger takes hold of the tool and stays down while a second one presses home, so the tool
// never gets a normal release that could end its loop.
TEST_P(HomeStopsEffects, NoLoopSoundsOnOnceTheLoadingScreenRuns) {
    const LoopCase& c = GetParam();
    roomstest::Bench b(c.level);
    // Each branch fills in these two pointers, and the steps after the branches work the same way
    // for all levels.
    levels::LevelFrame* frame = nullptr;
    platform::Sprite* tool = nullptr;
    if (c.level == 1) {
        b.h().run(RoomClean_View1::createScene());
        auto* l = b.level<RoomClean_View1>();
        ASSERT_NE(l, nullptr);
        b.wait(3.1f);
        RoomClean_View1Access::offerTool(*l, c.tool);
        frame = &RoomClean_View1Access::frame(*l);
        tool = RoomClean_View1Access::tool(*l, c.tool);
    } else if (c.level == 2) {
        b.h().run(RoomClean_View2::createScene());
        auto* l = b.level<RoomClean_View2>();
        ASSERT_NE(l, nullptr);
        b.wait(3.1f);
        RoomClean_View2Access::offerTool(*l, c.tool);
        frame = &RoomClean_View2Access::frame(*l);
        tool = RoomClean_View2Access::tool(*l, c.tool);
    } else {
        b.h().run(WashRoomClean_View4::createScene());
        auto* l = b.level<WashRoomClean_View4>();
        ASSERT_NE(l, nullptr);
        WashRoomClean_View4Access a{*l};
        b.wait(5.1f);
        a.offerTool(c.tool);
        frame = &a.frame();
        tool = a.tool(c.tool);
    }
    const platform::Rect box = tool->getBoundingBox();
    // Uses the middle of the bounding box, not the tool's position, which depends on its anchor
    // point. The box is in the parent's space, hence the conversion.
    const Vec2 grip = tool->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
    b.h().down(grip);
    b.h().tick();
    b.h().move(grip + Vec2(5, 5));
    b.h().tick();
    auto& audio = platform::AudioEngine::instance();
    // Without this check the test could pass for a tool that never started its loop, as the later
    // check only asks for silence.
    ASSERT_TRUE(audio.isLoopingEffectPlaying()) << c.loop << " loops while the tool is held";

    SettingPanel* panel = frame->settingPanel();
    ASSERT_NE(panel, nullptr);
    panel->OpenSettingPanel();
    b.wait(1.0f);
    // Touch id 1 is the second finger; the first is still down on the tool.
    b.h().tap(worldPoint(panel->homeButton()), /*id=*/1);
    b.wait(1.0f);
    // Confirms that home really led to the loading screen before the sound is judged.
    ASSERT_EQ(b.h().trace().sceneChanges().back().first, "LoadingScreen");
    EXPECT_FALSE(audio.isLoopingEffectPlaying());
    const auto effects = b.h().trace().linesOf("effect");
    ASSERT_FALSE(effects.empty());
    // The last effect line must be the stop of all effects, which also rules out an effect started
    // after it.
    EXPECT_NE(effects.back().find("stopall"), std::string::npos) << effects.back();
    // Lifts the first finger where its last move ended, so the touch is closed only after the
    // checks.
    b.h().up(grip + Vec2(5, 5));
}

INSTANTIATE_TEST_SUITE_P(Tools, HomeStopsEffects, ::testing::ValuesIn(kCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
