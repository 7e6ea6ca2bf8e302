/*
 * Checks how a window size and a resolution policy become a visible frame in design units, how
 * points convert between the two coordinate systems, and how the director counts frames. The
 * design frame is 640 by 1136: FixedWidth keeps the 640 and lets the height follow the window,
 * FixedHeight keeps the 1136 and lets the width follow. Tests build a Harness for a window and
 * read the results from its director and view.
 */
#include <gtest/gtest.h>

#include "platform/director/Director.hpp"
#include "platform/director/GLView.hpp"
#include "tests/support/Harness.hpp"

namespace {

using platform::ResolutionPolicy;
using platform::Size;
using platform::Vec2;

// One window with its expected result. For 1080 x 1920 at fixed width the scale is 1080 / 640 =
// 1.6875, and the visible height is 1920 / 1.6875 = 1137.78.
struct ViewCase {
    const char* what;
    Size window;
    ResolutionPolicy policy;
    Size visible;
    float scale;  // window pixels per design unit
};

class GLViewTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(GLViewTest, PolicyDecidesTheVisibleFrame) {
    const ViewCase& c = GetParam();
    testsupport::Harness harness(c.window, c.policy);
    const platform::GLView* view = harness.director().getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getFrameSize(), c.window) << c.what;
    EXPECT_NEAR(view->getVisibleSize().width, c.visible.width, 0.01f) << c.what;
    EXPECT_NEAR(view->getVisibleSize().height, c.visible.height, 0.01f) << c.what;
    EXPECT_EQ(view->getVisibleOrigin(), Vec2()) << c.what;
    // Both axes share one scale, so the picture is not stretched; the window's other proportion
    // shows in the visible size instead.
    EXPECT_NEAR(view->getScaleX(), c.scale, 1e-5f) << c.what;
    EXPECT_NEAR(view->getScaleY(), c.scale, 1e-5f) << c.what;
    // The window size in design units stays the design frame whatever the window is. Only the
    // visible size follows the policy.
    EXPECT_EQ(harness.director().getWinSize(), Size(640, 1136)) << c.what;
    EXPECT_EQ(harness.director().getWinSizeInPixels(), c.window) << c.what;

    // The window's far corner is the visible frame's far corner.
    const Vec2 corner = view->pixelsToDesignUI(Vec2(c.window.width, c.window.height));
    EXPECT_NEAR(corner.x, c.visible.width, 0.01f) << c.what;
    EXPECT_NEAR(corner.y, c.visible.height, 0.01f) << c.what;
}

// At fixed height the scale is the window height over 1136: 2048 / 1136 = 1.802817 gives a width
// of 1536 / 1.802817 = 852, and 1080 / 1136 = 0.950704 gives 1920 / 0.950704 = 2019.56.
INSTANTIATE_TEST_SUITE_P(
    Cases, GLViewTest,
    ::testing::Values(
        ViewCase{"design aspect", {640, 1136}, ResolutionPolicy::FixedWidth, {640, 1136}, 1},
        ViewCase{
            "1080 x 1920", {1080, 1920}, ResolutionPolicy::FixedWidth, {640, 1137.78f}, 1.6875f},
        ViewCase{
            "1080 x 2340", {1080, 2340}, ResolutionPolicy::FixedWidth, {640, 1386.67f}, 1.6875f},
        ViewCase{"1536 x 2048 tablet",
                 {1536, 2048},
                 ResolutionPolicy::FixedHeight,
                 {852, 1136},
                 1.802817f},
        ViewCase{"1920 x 1080 landscape",
                 {1920, 1080},
                 ResolutionPolicy::FixedHeight,
                 {2019.56f, 1136},
                 0.950704f}));

struct PolicyCase {
    platform::Size window;
    ResolutionPolicy policy;
};

class HarnessPolicyTest : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(HarnessPolicyTest, PicksThePolicyTheGamePicks) {
    EXPECT_EQ(testsupport::Harness::policyFor(GetParam().window), GetParam().policy);
}

// The expected policies match a comparison with the design's width to height ratio of about 0.563.
// A window at that ratio or narrower, such as 1080 x 2340 with 0.46, fixes the width; a wider one,
// even the square, fixes the height.
INSTANTIATE_TEST_SUITE_P(Cases, HarnessPolicyTest,
                         ::testing::Values(PolicyCase{{640, 1136}, ResolutionPolicy::FixedWidth},
                                           PolicyCase{{1080, 2340}, ResolutionPolicy::FixedWidth},
                                           PolicyCase{{1536, 2048}, ResolutionPolicy::FixedHeight},
                                           PolicyCase{{1000, 1000}, ResolutionPolicy::FixedHeight},
                                           PolicyCase{{1920, 1080},
                                                      ResolutionPolicy::FixedHeight}));

TEST(DirectorCoordinatesTest, GLPointsFlipWithinTheVisibleHeight) {
    testsupport::Harness harness(Size(1080, 2340));
    auto& director = harness.director();
    const float height = director.getVisibleSize().height;  // 1386.67
    EXPECT_EQ(director.convertToGL(Vec2(10, 0)), Vec2(10, height));
    EXPECT_EQ(director.convertToGL(Vec2(10, height)), Vec2(10, 0));
    // Only y is flipped, against the visible height: 456 becomes about 930.67 and comes back as
    // 456. The subtraction rounds in float, hence the tolerance.
    const Vec2 gl = director.convertToGL(Vec2(123, 456));
    const Vec2 ui = director.convertToUI(gl);
    EXPECT_NEAR(ui.x, 123, 1e-3f);
    EXPECT_NEAR(ui.y, 456, 1e-3f);
}

TEST(DirectorCoordinatesTest, WithoutAViewTheDesignFrameIsVisible) {
    testsupport::Harness harness;
    // With no view to ask, the visible size falls back to the design size.
    harness.director().setOpenGLView(nullptr);
    EXPECT_EQ(harness.director().getVisibleSize(), Size(640, 1136));
    EXPECT_EQ(harness.director().getWinSize(), Size(640, 1136));
}

TEST(DirectorSettingsTest, IntervalScaleAndTheFrameLoopSwitch) {
    testsupport::Harness harness;
    auto& director = harness.director();
    director.setAnimationInterval(1.0 / 60);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
    director.setContentScaleFactor(1);
    EXPECT_EQ(director.getContentScaleFactor(), 1);

    harness.tick(3);
    EXPECT_EQ(director.getTotalFrames(), 3u);
    director.stopAnimation();
    EXPECT_FALSE(director.isAnimating());
    harness.tick(10);  // the loop is stopped: nothing happens
    EXPECT_EQ(director.getTotalFrames(), 3u);
    director.startAnimation();
    harness.tick();
    EXPECT_EQ(director.getTotalFrames(), 4u);
    // The ten ticks while stopped add neither frames nor time: four frames of 1/60 s are counted.
    EXPECT_NEAR(director.getTotalTime(), 4.0 / 60, 1e-6);
}

}  // namespace
