/*
 * Drives SceneFlow's push, pop, replace and home calls over PanelHost scenes and checks both their
 * return values and what the Director ends up with. An accepted change is read only after a tick
 * or a wait, since the running scene and the stack depth are compared once the frame has gone by.
 * Home is different: it stays in progress for a while, refuses other changes meanwhile, and its
 * flag has to clear when it arrives or when its run is torn down.
 */
#include <gtest/gtest.h>

#include "game/screens/SceneFlow.hpp"
#include "tests/game/app/ShellTestSupport.hpp"
#include "tests/game/screens/PanelHost.hpp"

namespace {

using platform::Director;
using shelltest::PanelHost;
using shelltest::Shell;

// A scene whose layer failed to build arrives as nullptr: every change skips it.
TEST(SceneFlowTest, MissingScenesAreSkipped) {
    Shell shell;
    shell.h().run(PanelHost::createScene(nullptr));
    EXPECT_FALSE(SceneFlow::pushScene(nullptr));
    EXPECT_FALSE(SceneFlow::replaceScene(nullptr));
    EXPECT_FALSE(SceneFlow::replaceScene(nullptr, 1.0f));
    // The tick gives a change that was wrongly queued a frame to show itself before the depth is
    // read.
    shell.h().tick();
    EXPECT_EQ(Director::getInstance()->getSceneStackDepth(), 1u);
    EXPECT_EQ(shell.running(), "PanelHost");
}

TEST(SceneFlowTest, PushAndPopOverALevel) {
    Shell shell;
    PanelHost* level = nullptr;
    shell.h().run(PanelHost::createScene(&level));
    EXPECT_FALSE(SceneFlow::popScene());  // the last scene stays
    ASSERT_TRUE(SceneFlow::pushScene(PanelHost::createScene(nullptr)));
    shell.h().tick();
    EXPECT_EQ(Director::getInstance()->getSceneStackDepth(), 2u);
    ASSERT_TRUE(SceneFlow::popScene());
    shell.h().tick();
    EXPECT_EQ(Director::getInstance()->getSceneStackDepth(), 1u);
    // Compares the scene itself, not its class name, because both scenes here are PanelHosts.
    EXPECT_EQ(Director::getInstance()->getRunningScene(), level->getScene());
}

TEST(SceneFlowTest, ReplaceWithAFade) {
    Shell shell;
    shell.h().run(PanelHost::createScene(nullptr));
    ASSERT_TRUE(SceneFlow::replaceScene(PanelHost::createScene(nullptr), 1.0f));
    shell.h().tick();
    EXPECT_EQ(shell.h().trace().linesOf("transitionStarted"),
              (std::vector<std::string>{"transitionStarted fade 1 PanelHost"}));
}

// Home empties the whole stack: no covered level stays behind the loading screen.
TEST(SceneFlowTest, HomeReplacesTheWholeStack) {
    Shell shell;
    shell.launch();
    shell.h().run(PanelHost::createScene(nullptr));
    SceneFlow::pushScene(PanelHost::createScene(nullptr));
    shell.h().tick();
    SceneFlow::pushScene(PanelHost::createScene(nullptr));
    shell.h().tick();
    ASSERT_EQ(Director::getInstance()->getSceneStackDepth(), 3u);
    SceneFlow::goHome();
    // Home is still waiting here, so even a valid scene is refused.
    EXPECT_FALSE(SceneFlow::replaceScene(PanelHost::createScene(nullptr)));
    ASSERT_TRUE(shell.waitFor("LoadingScreen", 0.5f));
    EXPECT_EQ(Director::getInstance()->getSceneStackDepth(), 1u);
    EXPECT_FALSE(SceneFlow::isHomeInProgress());
}

}  // namespace

namespace {

// A run torn down while home waits leaves nothing behind for the next one.
TEST(SceneFlowTest, HomeEndsWithTheDirectorItWaitedOn) {
    {
        // The inner scope ends this harness with home still waiting, and the second one starts
        // only after that.
        testsupport::Harness h;
        h.run(PanelHost::createScene(nullptr));
        SceneFlow::goHome();
        EXPECT_TRUE(SceneFlow::isHomeInProgress());
    }
    EXPECT_FALSE(SceneFlow::isHomeInProgress());
    testsupport::Harness h;
    h.run(PanelHost::createScene(nullptr));
    EXPECT_TRUE(SceneFlow::pushScene(PanelHost::createScene(nullptr)));
}

}  // namespace
