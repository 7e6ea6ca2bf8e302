/*
 * Checks how a window size becomes the game's layout: orientation, visible frame, layer offset,
 * inset and resolution policy. One table of windows feeds two tests, first through the pure
 * calculation in forWindow and then through a real launch, which must put the same numbers into
 * the globals and the view. The remaining tests cover windows without area and the helpers that
 * take no window and depend on the state launch has set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/app/ScreenLayout.hpp"
#include "tests/game/app/ShellTestSupport.hpp"

namespace {

using platform::ResolutionPolicy;
using platform::Size;

// The expected results of one window. For 1080x2340 the width is fitted, so a unit is 1080 / 640 =
// 1.6875 pixels and the visible height is 2340 / 1.6875 = 1386.67. Half of the surplus over 1136
// is the layer offset, 125.33. The inset of 35 applies above a visible height of 1171, not at it.
struct WindowCase {
    const char* name;
    Size window;
    Size screen;
    Size visible;
    float gameLayerX, gameLayerY;
    float insetX, insetY;
    ResolutionPolicy policy;
};

// The windows the layout has to get right: the design aspect itself, common phones, the
// inset's threshold, a tablet, landscape and square.
const WindowCase kWindows[] = {
    {"DesignAspect",
     {640, 1136},
     {640, 1136},
     {640, 1136},
     0,
     0,
     0,
     0,
     ResolutionPolicy::FixedWidth},
    {"Phone1080x1920",
     {1080, 1920},
     {640, 1136},
     {640, 1137.7778f},
     0,
     0.8888889f,
     0,
     0,
     ResolutionPolicy::FixedWidth},
    {"Phone1080x2340",
     {1080, 2340},
     {640, 1136},
     {640, 1386.6667f},
     0,
     125.33333f,
     0,
     35,
     ResolutionPolicy::FixedWidth},
    {"VisibleHeightExactly1171",
     {640, 1171},
     {640, 1136},
     {640, 1171},
     0,
     17.5f,
     0,
     0,
     ResolutionPolicy::FixedWidth},
    {"VisibleHeightJustAbove1171",
     {640, 1172},
     {640, 1136},
     {640, 1172},
     0,
     18,
     0,
     35,
     ResolutionPolicy::FixedWidth},
    {"Tablet1536x2048",
     {1536, 2048},
     {640, 1136},
     {852, 1136},
     106,
     0,
     35,
     0,
     ResolutionPolicy::FixedHeight},
    {"Landscape1920x1080",
     {1920, 1080},
     {1136, 640},
     {2019.5555f, 1136},
     689.77777f,
     0,
     35,
     0,
     ResolutionPolicy::FixedHeight},
    {"Square",
     {1000, 1000},
     {1136, 640},
     {1136, 1136},
     248,
     0,
     35,
     0,
     ResolutionPolicy::FixedHeight},
};

class ScreenLayoutWindows : public ::testing::TestWithParam<WindowCase> {};

// Windows wider in proportion than 640x1136 are fitted by height instead. The 1536x2048 tablet
// shows 1536 * 1136 / 2048 = 852 units across, which puts the layer at (852 - 640) / 2 = 106. The
// insets are fixed steps, so they are compared exactly, while the divided values get a tolerance.
TEST_P(ScreenLayoutWindows, FitsTheDesignFrame) {
    const WindowCase& c = GetParam();
    const ScreenLayout layout = ScreenLayout::forWindow(c.window);
    EXPECT_EQ(layout.screen, c.screen);
    EXPECT_NEAR(layout.viewResolution.width, c.visible.width, 0.01);
    EXPECT_NEAR(layout.viewResolution.height, c.visible.height, 0.01);
    EXPECT_NEAR(layout.gameLayerX, c.gameLayerX, 0.01);
    EXPECT_NEAR(layout.gameLayerY, c.gameLayerY, 0.01);
    EXPECT_EQ(layout.insetX, c.insetX);
    EXPECT_EQ(layout.insetY, c.insetY);
    EXPECT_EQ(layout.policy, c.policy);
}

// Launch fixes the same values in the globals and gives the view the design resolution.
TEST_P(ScreenLayoutWindows, LaunchWritesTheGlobalsAndTheView) {
    const WindowCase& c = GetParam();
    shelltest::Shell shell(c.window);
    shell.launch();
    EXPECT_EQ(CurscreenSize, c.window);
    EXPECT_EQ(screenSize, c.screen);
    EXPECT_NEAR(ViewResolutionSize.width, c.visible.width, 0.01);
    EXPECT_NEAR(ViewResolutionSize.height, c.visible.height, 0.01);
    EXPECT_NEAR(GameLayerPositionX, c.gameLayerX, 0.01);
    EXPECT_NEAR(GameLayerPositionY, c.gameLayerY, 0.01);
    EXPECT_EQ(LongdeviceScaleXDiff, c.insetX);
    EXPECT_EQ(LongdeviceScaleYDiff, c.insetY);
    platform::GLView* view = platform::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    // The view's design size stays upright even for landscape and square windows, although
    // screenSize is 1136x640 there.
    EXPECT_EQ(view->getDesignResolutionSize(), Size(640, 1136));
    EXPECT_EQ(view->getResolutionPolicy(), c.policy);
    // The visible frame the view shows is the one the globals describe.
    EXPECT_NEAR(view->getVisibleSize().width, ViewResolutionSize.width, 0.05);
    EXPECT_NEAR(view->getVisibleSize().height, ViewResolutionSize.height, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenLayoutWindows, ::testing::ValuesIn(kWindows),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// One side that is zero or negative is enough to fall back to the design frame. Size(0, 1136) does
// so despite its usable height.
TEST(ScreenLayout, WindowWithoutAreaIsMeasuredAsTheDesignFrame) {
    for (Size window : {Size(0, 0), Size(0, 1136), Size(-5, 100)}) {
        const ScreenLayout layout = ScreenLayout::forWindow(window);
        EXPECT_EQ(layout.viewResolution, Size(640, 1136));
        EXPECT_EQ(layout.gameLayerX, 0);
        EXPECT_EQ(layout.gameLayerY, 0);
    }
}

TEST(ScreenLayout, PanelScaleFollowsTheWindowsOrientation) {
    struct Case {
        Size window;
        float panelScale;
    };
    const Case cases[] = {
        {{1080, 2340}, 0.9713542f},  // portrait
        {{1920, 1080}, 0.9713542f},  // landscape: the same on every window that is not square
        {{1000, 1000}, 0.8671875f},  // square: (1136 + 640) / 1024 / 2
    };
    for (const Case& c : cases) {
        // panelScale() takes no argument and works from what launch stored, so each window needs
        // its own launched Shell.
        shelltest::Shell shell(c.window);
        shell.launch();
        EXPECT_NEAR(ScreenLayout::panelScale(), c.panelScale, 1e-5) << c.window.width;
        EXPECT_FLOAT_EQ(ScreenLayout::layoutScale(), 1.0f);
    }
}

// The visible height here is 1386.67, so y = 1073 grows by 1386.67 / 1136 to about 1309.77. The
// visible width is still 640, which leaves x at 65 and centres the strip at 320.
TEST(ScreenLayout, VisibleFramePointKeepsTheFractionOfTheFrame) {
    shelltest::Shell shell(Size(1080, 2340));
    shell.launch();
    const platform::Vec2 gear = ScreenLayout::visibleFramePoint({65, 1073});
    EXPECT_NEAR(gear.x, 65, 1e-3);
    EXPECT_NEAR(gear.y, 1073 * 1386.6667f / 1136, 0.01);
    const platform::Vec2 strip = ScreenLayout::blackStripPosition();
    EXPECT_NEAR(strip.x, 320, 1e-3);
    EXPECT_EQ(strip.y, 0);
}

// No harness and no launch: the globals hold just their reset values. A division by an unset size
// would show up as infinity or NaN.
TEST(ScreenLayout, BeforeLaunchPlacementsStayFinite) {
    shelltest::resetGame();
    const platform::Vec2 p = ScreenLayout::visibleFramePoint({65, 1073});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_EQ(ScreenLayout::layoutScale(), 1.0f);
}

}  // namespace
