// Screenshots: the running scene as a PNG, byte for byte the same when the run repeats.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/director/Director.hpp"
#include "platform/director/TransitionFade.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/scene/ColorLayer.hpp"
#include "platform/scene/ParticleSystem.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Sprite.hpp"
#include "tests/platform/render/RenderTestSupport.hpp"
#include "tests/support/Harness.hpp"

namespace {

using namespace platform;

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A little screen: a background, a turning picture and sparks, after a second of frames.
std::string shoot(const std::string& path) {
    testsupport::Harness harness(Size(1080, 2340));
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B{30, 60, 90, 255}));
    Sprite* bed = Sprite::create("V1_Bed.png");
    bed->setPosition(320, 600);
    bed->setRotation(20);
    scene->addChild(bed);
    ParticleSystem* sparks = ParticleSystem::create("missing-sparks.plist");
    sparks->setPosition(320, 300);
    scene->addChild(sparks);
    harness.run(scene);
    harness.wait(1.0f);
    EXPECT_TRUE(saveScreenshot(path));
    return bytesOf(path);
}

TEST(ScreenshotTest, TheSameRunGivesTheSameBytes) {
    rendertest::TempDir dir("shots");
    const std::string first = shoot(dir.file("a.png"));
    const std::string second = shoot(dir.file("b.png"));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    // The visible frame of a 1080 x 2340 phone in design units.
    Image image;
    ASSERT_TRUE(image.initWithImageFile(dir.file("a.png")));
    EXPECT_EQ(image.getWidth(), 640);
    EXPECT_EQ(image.getHeight(), 1387);
    EXPECT_EQ(image.getData()[3], 255);  // opaque
}

TEST(ScreenshotTest, FadesShowTheirColourOverTheScene) {
    testsupport::Harness harness(Size(64, 64), ResolutionPolicy::ShowAll);
    harness.director().getOpenGLView()->setDesignResolutionSize(64, 64, ResolutionPolicy::ShowAll);
    Scene* white = Scene::create();
    white->addChild(ColorLayer::create(Color4B{255, 255, 255, 255}, 64, 64));
    harness.run(white);
    Scene* next = Scene::create();
    harness.director().replaceScene(TransitionFade::create(1, next));
    harness.tick(16);  // about halfway into the first half: the black is about half on
    TransitionFade* fade = harness.director().getTransition();
    ASSERT_NE(fade, nullptr);
    const float alpha = fade->getFadeAlpha();
    ASSERT_GT(alpha, 0.2f);
    ASSERT_LT(alpha, 0.8f);
    rendertest::TempDir dir("fade");
    ASSERT_TRUE(saveScreenshot(dir.file("fade.png")));
    Image image;
    ASSERT_TRUE(image.initWithImageFile(dir.file("fade.png")));
    EXPECT_NEAR(double(image.getData()[0]), 255.0 * (1 - double(alpha)), 2);
}

TEST(ScreenshotTest, AnUnwritablePathFailsWithALogLine) {
    testsupport::Harness harness;
    harness.run(Scene::create());
    EXPECT_FALSE(saveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_EQ(harness.trace().logLines().size(), 1u);
}

}  // namespace

namespace {

// Frames beyond the bound (16384 a side, 2^26 pixels) are refused before anything is
// allocated, with the size in the message; a frame at the bound's edge is written.
TEST(ScreenshotTest, AFrameOverTheBoundIsAClearErrorNotAnAllocation) {
    struct Case {
        platform::Size window;
        float scale;
        bool fits;
    };
    const Case cases[] = {
        {{16384, 1}, 8, false},    // a strip: 18 million design units wide
        {{1, 16384}, 8, false},    // and tall
        {{16384, 200}, 8, false},  // wide at the largest scale
        {{6554, 16384}, 1, true},  // the narrowest portrait window
        {{640, 1136}, 2, true},
    };
    rendertest::TempDir dir("bound");
    for (const Case& c : cases) {
        testsupport::Harness harness(c.window);
        harness.run(platform::Scene::create());
        harness.tick();
        std::string error;
        const bool written = platform::saveScreenshot(dir.file("s.png"), c.scale, &error);
        EXPECT_EQ(written, c.fits) << c.window.width << "x" << c.window.height << ": " << error;
        if (!c.fits) {
            EXPECT_NE(error.find("more than a frame may have"), std::string::npos) << error;
        }
    }
}

}  // namespace
