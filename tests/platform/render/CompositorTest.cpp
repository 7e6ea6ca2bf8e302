// Pixel tests of the compositor on tiny frames whose expected pictures are worked out by hand.
// A frame of W x H pixels shows the world rectangle (0, 0, W, H): world y up, rows from the top.
#include <gtest/gtest.h>

#include "platform/director/Director.hpp"
#include "platform/render/BlendFunc.hpp"
#include "platform/render/Compositor.hpp"
#include "platform/scene/ClippingNode.hpp"
#include "platform/scene/ColorLayer.hpp"
#include "platform/scene/Node.hpp"
#include "platform/scene/ProgressTimer.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/ScrollView.hpp"
#include "platform/scene/Sprite.hpp"
#include "tests/platform/render/RenderTestSupport.hpp"
#include "tests/support/Harness.hpp"

namespace {

using namespace platform;
using rendertest::kBlack;
using rendertest::kBlue;
using rendertest::kGreen;
using rendertest::kNone;
using rendertest::kRed;
using rendertest::kWhite;
using Rows = std::vector<std::string>;

class CompositorTest : public ::testing::Test {
protected:
    // A clear frame of the given size and a root node to hang the picture on.
    Compositor& frame(int width, int height) {
        m_frame =
            std::make_unique<Compositor>(width, height, Rect(0, 0, float(width), float(height)));
        m_frame->clear(kNone);
        return *m_frame;
    }
    Rows draw() {
        m_frame->drawNode(*m_root, AffineTransform::identity());
        return rendertest::picture(*m_frame);
    }
    Sprite* add(Texture2D* texture, Vec2 position, Vec2 anchor = Vec2(0, 0),
                Node* parent = nullptr) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(position);
        (parent ? parent : m_root.get())->addChild(sprite);
        return sprite;
    }
    testsupport::Harness m_harness;
    RefPtr<Node> m_root{Node::create()};
    std::unique_ptr<Compositor> m_frame;
};

// Red on the left, blue on the right: shows where each end of a picture lands.
Texture2D* redBlue() {
    return rendertest::makeTexture(2, 1, {kRed, kBlue});
}

struct PlacementCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    float rotation;  // degrees clockwise
    bool flipX;
    Rows expected;
};

class PlacementTest : public CompositorTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, PutsThePictureWhereAnchorRotationAndFlipSay) {
    const PlacementCase& c = GetParam();
    frame(4, 4);
    Sprite* sprite = add(redBlue(), c.position, c.anchor);
    sprite->setRotation(c.rotation);
    sprite->setFlippedX(c.flipX);
    EXPECT_EQ(draw(), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, PlacementTest,
    ::testing::Values(
        // Bottom-left anchor at (1, 1): world x 1..3, y 1..2, which is row 2 from the top.
        PlacementCase{"corner anchor", {1, 1}, {0, 0}, 0, false, {"....", "....", ".RB.", "...."}},
        // Centre anchor at (2, 3.5): x 1..3, y 3..4, the top row.
        PlacementCase{
            "centre anchor", {2, 3.5f}, {0.5f, 0.5f}, 0, false, {".RB.", "....", "....", "...."}},
        // Top-right anchor at (4, 4).
        PlacementCase{
            "top-right anchor", {4, 4}, {1, 1}, 0, false, {"..RB", "....", "....", "...."}},
        // A quarter turn clockwise about the corner at (2, 2): the picture points down.
        PlacementCase{"quarter turn", {2, 2}, {0, 0}, 90, false, {"....", "....", "..R.", "..B."}},
        // Half a turn: the picture runs right to left below-left of the pivot.
        PlacementCase{"half turn", {2, 2}, {0, 0}, 180, false, {"....", "....", "BR..", "...."}},
        PlacementCase{"flipped", {1, 1}, {0, 0}, 0, true, {"....", "....", ".BR.", "...."}}),
    rendertest::caseName<>);

TEST_F(CompositorTest, TurnedPicturesFollowTheirTransformTintAndPixelsFromFrameToFrame) {
    // Kept renderings of turned pictures must never show a stale turn, tint or picture.
    const auto shot = [this](Texture2D* texture, float rotation, Color3B tint, Vec2 at) {
        Compositor& f = frame(16, 16);
        m_root->removeAllChildren();
        Sprite* sprite = add(texture, at, {0.5f, 0.5f});
        sprite->setRotation(rotation);
        sprite->setColor(tint);
        draw();
        return f.straightPixels();
    };
    const std::vector<Color4B> pattern = {kRed,   kGreen, kBlue,  kWhite, kBlue,  kRed,
                                          kGreen, kWhite, kWhite, kRed,   kGreen, kBlue};
    Texture2D* shared = rendertest::makeTexture(4, 3, pattern);
    const auto fresh = [&](float rotation, Color3B tint, Vec2 at) {
        return shot(rendertest::makeTexture(4, 3, pattern), rotation, tint, at);
    };
    const Color3B kNoTint = Color3B::WHITE;
    const auto turned30 = shot(shared, 30, kNoTint, {8, 8});
    EXPECT_EQ(turned30, fresh(30, kNoTint, {8, 8}));
    EXPECT_EQ(shot(shared, 60, kNoTint, {8, 8}), fresh(60, kNoTint, {8, 8}));
    EXPECT_EQ(shot(shared, 30, kNoTint, {8, 8}), turned30);
    EXPECT_EQ(shot(shared, 30, Color3B{255, 0, 0}, {8, 8}), fresh(30, Color3B{255, 0, 0}, {8, 8}));
    EXPECT_EQ(shot(shared, 30, Color3B{0, 0, 255}, {8, 8}), fresh(30, Color3B{0, 0, 255}, {8, 8}));
    // Moved by a fraction of a pixel, and by whole pixels.
    EXPECT_EQ(shot(shared, 30, kNoTint, {8.5f, 8}), fresh(30, kNoTint, {8.5f, 8}));
    EXPECT_EQ(shot(shared, 30, kNoTint, {10, 5}), fresh(30, kNoTint, {10, 5}));
    // Several turns of one picture in one frame, as many as are kept and more. The first
    // frame draws them directly, later ones from kept renderings where there is room: the
    // same picture to within rounding, and exactly the same from then on.
    for (const int turns : {5, 9, 40}) {
        m_root->removeAllChildren();
        for (int i = 0; i < turns; ++i) {
            add(shared, {8, 8}, {0.5f, 0.5f})->setRotation(float(10 * i + 5));
        }
        std::vector<std::vector<std::uint8_t>> frames;
        for (int i = 0; i < 3; ++i) {
            frame(16, 16);
            draw();
            frames.push_back(m_frame->straightPixels());
        }
        EXPECT_EQ(frames[2], frames[1]) << turns;
        for (std::size_t i = 0; i < frames[0].size(); ++i) {
            ASSERT_NEAR(int(frames[0][i]), int(frames[1][i]), 2) << turns << " turns, byte " << i;
        }
    }
}

TEST_F(CompositorTest, ScalesEachAxisAboutTheAnchorWithSmoothSamples) {
    Compositor& f = frame(4, 4);
    Sprite* sprite = add(redBlue(), {2, 2}, {0.5f, 0.5f});
    sprite->setScaleX(2);   // 4 wide
    sprite->setScaleY(-2);  // 2 high, upside down (one row, so unchanged)
    // The ends keep their texel (edges are clamped, not faded); inner pixels are filtered.
    EXPECT_EQ(draw(), (Rows{"....", "R??B", "R??B", "...."}));
    // Pixel 1 samples x = 0.75 texels: three quarters red, one quarter blue.
    EXPECT_TRUE(rendertest::near(f.pixelAt(1, 1), Color4B{191, 0, 64, 255}));
}

TEST_F(CompositorTest, StretchesThePictureToTheContentSize) {
    frame(4, 2);
    Sprite* sprite = add(redBlue(), {0, 0});
    sprite->setContentSize(Size(4, 2));
    EXPECT_EQ(draw(), (Rows{"R??B", "R??B"}));
}

TEST_F(CompositorTest, TurnedPicturesStayInsideTheirQuad) {
    Compositor& f = frame(8, 8);
    Sprite* sprite = add(rendertest::solidTexture(4, 4, kRed), {4, 4}, {0.5f, 0.5f});
    sprite->setRotation(45);
    draw();
    // A diamond: the centre is full, the corners of the frame stay clear.
    EXPECT_EQ(f.pixelAt(4, 4), kRed);
    EXPECT_EQ(f.pixelAt(0, 0), kNone);
    EXPECT_EQ(f.pixelAt(7, 7), kNone);
    EXPECT_EQ(f.pixelAt(1, 1), kNone);
}

struct AppearanceCase {
    const char* name;
    Color4B background;  // opaque or not, straight
    Color4B picture;     // straight
    std::uint8_t opacity;
    Color3B tint;
    BlendFunc blend;
    Color4B expected;  // straight
};

class AppearanceTest : public CompositorTest,
                       public ::testing::WithParamInterface<AppearanceCase> {};

TEST_P(AppearanceTest, BlendsOpacityAndTintAsTheBlendFunctionSays) {
    const AppearanceCase& c = GetParam();
    Compositor& f = frame(1, 1);
    f.clear(c.background);
    Sprite* sprite = add(rendertest::solidTexture(1, 1, c.picture), {0, 0});
    sprite->setOpacity(c.opacity);
    sprite->setColor(c.tint);
    sprite->setBlendFunc(c.blend);
    draw();
    EXPECT_TRUE(rendertest::near(f.pixelAt(0, 0), c.expected)) << c.name;
}

constexpr Color4B kGrey{100, 100, 100, 255};
constexpr Color4B kHalfRed{200, 0, 0, 128};

INSTANTIATE_TEST_SUITE_P(
    Sprites, AppearanceTest,
    ::testing::Values(
        AppearanceCase{"opaque", kBlack, kRed, 255, Color3B::WHITE, BlendFunc::ALPHA_PREMULTIPLIED,
                       kRed},
        // 255 * 128 / 255 over black.
        AppearanceCase{"half opacity",
                       kBlack,
                       kRed,
                       128,
                       Color3B::WHITE,
                       BlendFunc::ALPHA_PREMULTIPLIED,
                       {128, 0, 0, 255}},
        // The tint multiplies the picture's colour.
        AppearanceCase{"tint",
                       kBlack,
                       kWhite,
                       255,
                       Color3B{255, 128, 0},
                       BlendFunc::ALPHA_PREMULTIPLIED,
                       {255, 128, 0, 255}},
        AppearanceCase{"tint and opacity",
                       kBlack,
                       kWhite,
                       51,
                       Color3B{0, 255, 255},
                       BlendFunc::ALPHA_PREMULTIPLIED,
                       {0, 51, 51, 255}},
        // Normal alpha: 100 premultiplied red plus 100 * (1 - 128/255) of the grey.
        AppearanceCase{"normal alpha",
                       kGrey,
                       kHalfRed,
                       255,
                       Color3B::WHITE,
                       BlendFunc::ALPHA_PREMULTIPLIED,
                       {150, 50, 50, 255}},
        AppearanceCase{"straight alpha",
                       kGrey,
                       kHalfRed,
                       255,
                       Color3B::WHITE,
                       BlendFunc::ALPHA_NON_PREMULTIPLIED,
                       {150, 50, 50, 255}},
        // Additive: the grey plus 200 * 128/255 of red.
        AppearanceCase{"additive",
                       kGrey,
                       kHalfRed,
                       255,
                       Color3B::WHITE,
                       BlendFunc::ADDITIVE,
                       {200, 100, 100, 255}},
        AppearanceCase{"additive tinted",
                       kGrey,
                       {255, 255, 255, 255},
                       255,
                       Color3B{0, 0, 100},
                       BlendFunc::ADDITIVE,
                       {100, 100, 200, 255}},
        // Erase: every destination channel times 1 - 128/255; straight colour stays grey.
        AppearanceCase{
            "erase", kGrey, kHalfRed, 255, Color3B::WHITE, BlendFunc::ERASE, {100, 100, 100, 127}},
        AppearanceCase{"erase fully", kGrey, kRed, 255, Color3B::WHITE, BlendFunc::ERASE, kNone},
        AppearanceCase{"invisible", kGrey, kRed, 0, Color3B::WHITE, BlendFunc::ALPHA_PREMULTIPLIED,
                       kGrey}),
    rendertest::caseName<>);

TEST_F(CompositorTest, ErasedPixelsArePremultipliedConsistently) {
    Compositor& f = frame(1, 1);
    f.clear(kGrey);
    add(rendertest::solidTexture(1, 1, kHalfRed), {0, 0})->setBlendFunc(BlendFunc::ERASE);
    draw();
    // 100 * 127 / 255 in every channel, alpha included.
    const std::uint32_t word = f.premultipliedPixels()[0];
    EXPECT_NEAR(double(word >> 24), 127, 1);
    EXPECT_NEAR(double((word >> 16) & 0xFF), 50, 1);
    EXPECT_NEAR(double(word & 0xFF), 50, 1);
}

TEST_F(CompositorTest, DrawsByLocalZThenArrivalThenGlobalZ) {
    frame(1, 1);
    Texture2D* red = rendertest::solidTexture(1, 1, kRed);
    Texture2D* green = rendertest::solidTexture(1, 1, kGreen);
    Texture2D* blue = rendertest::solidTexture(1, 1, kBlue);
    Sprite* parent = add(red, {0, 0});
    add(green, {0, 0}, {0, 0}, parent)->setLocalZOrder(-1);  // below its parent
    EXPECT_EQ(draw(), Rows{"R"});
    add(blue, {0, 0}, {0, 0}, parent);  // same z as the next one, added first
    Sprite* last = add(green, {0, 0}, {0, 0}, parent);
    EXPECT_EQ(draw(), Rows{"G"});
    last->setGlobalZOrder(-1);  // now under everything at global z 0
    EXPECT_EQ(draw(), Rows{"B"});
    parent->setGlobalZOrder(5);  // the parent alone jumps above its children
    EXPECT_EQ(draw(), Rows{"R"});
}

TEST_F(CompositorTest, HiddenNodesAndTheirChildrenDrawNothing) {
    frame(2, 1);
    Sprite* parent = add(rendertest::solidTexture(1, 1, kRed), {0, 0});
    add(rendertest::solidTexture(1, 1, kBlue), {1, 0}, {0, 0}, parent);
    EXPECT_EQ(draw(), Rows{"RB"});
    parent->setVisible(false);
    m_frame->clear(kNone);
    EXPECT_EQ(draw(), Rows{".."});
}

TEST_F(CompositorTest, ColorLayerFillsItsBoxWithItsColourAndOpacity) {
    Compositor& f = frame(4, 2);
    ColorLayer* layer = ColorLayer::create(Color4B{0, 0, 255, 255}, 2, 2);
    layer->setPosition(1, 0);
    m_root->addChild(layer);
    EXPECT_EQ(draw(), (Rows{".BB.", ".BB."}));
    layer->setOpacity(51);
    f.clear(kWhite);
    draw();
    EXPECT_TRUE(rendertest::near(f.pixelAt(1, 0), Color4B{204, 204, 255, 255}));
    EXPECT_EQ(f.pixelAt(0, 0), kWhite);
}

struct ClipCase {
    const char* name;
    float threshold;
    bool inverted;
    Rows expected;
};

class ClippingTest : public CompositorTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClippingTest, ShowsChildrenOnlyWhereTheStencilPasses) {
    const ClipCase& c = GetParam();
    frame(5, 1);
    // Stencil alphas 0, 100, 200, 255 over the first four pixels; the fifth has no stencil.
    Sprite* stencil = Sprite::createWithTexture(rendertest::makeTexture(
        4, 1, {{0, 0, 0, 0}, {9, 9, 9, 100}, {9, 9, 9, 200}, {9, 9, 9, 255}}));
    stencil->setAnchorPoint(Vec2(0, 0));
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(c.threshold);
    clip->setInverted(c.inverted);
    m_root->addChild(clip);
    Sprite* content = Sprite::createWithTexture(rendertest::solidTexture(5, 1, kRed));
    content->setAnchorPoint(Vec2(0, 0));
    clip->addChild(content);
    EXPECT_EQ(draw(), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Stencils, ClippingTest,
                         ::testing::Values(ClipCase{"half", 0.5f, false, {"..RR."}},
                                           ClipCase{"half inverted", 0.5f, true, {"RR..R"}},
                                           ClipCase{"zero", 0, false, {".RRR."}},
                                           ClipCase{"zero inverted", 0, true, {"R...R"}},
                                           // Threshold 1: the stencil's shape, whatever its alpha.
                                           ClipCase{"shape", 1, false, {"RRRR."}},
                                           ClipCase{"shape inverted", 1, true, {"....R"}}),
                         rendertest::caseName<>);

TEST_F(CompositorTest, ScrollViewsShowTheirContentOnlyInsideTheView) {
    frame(6, 2);
    ScrollView* view = ScrollView::create(Size(2, 2));
    view->setPosition(2, 0);
    m_root->addChild(view);
    // Content wider than the view, scrolled one pixel to the left.
    Sprite* content = Sprite::createWithTexture(rendertest::solidTexture(6, 2, kBlue));
    content->setAnchorPoint(Vec2(0, 0));
    content->setPosition(-2, 0);
    view->addChild(content);
    view->getContainer()->setPosition(-1, 0);
    EXPECT_EQ(draw(), (Rows{"..BB..", "..BB.."}));
}

TEST_F(CompositorTest, ClippingGroupsStayIndependentFrameAfterFrameAndNested) {
    // Group frames are reused: what one group drew must not leak into the next, or into the
    // next frame.
    frame(6, 2);
    const auto clipped = [](Vec2 stencilAt, Size stencilSize, Node* content) {
        Sprite* stencil = Sprite::createWithTexture(
            rendertest::solidTexture(int(stencilSize.width), int(stencilSize.height), kWhite));
        stencil->setAnchorPoint(Vec2(0, 0));
        stencil->setPosition(stencilAt);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(0.5f);
        clip->addChild(content);
        return clip;
    };
    const auto fill = [](Color4B colour) {
        Sprite* sprite = Sprite::createWithTexture(rendertest::solidTexture(6, 2, colour));
        sprite->setAnchorPoint(Vec2(0, 0));
        return sprite;
    };
    m_root->addChild(clipped({0, 0}, Size(2, 2), fill(kRed)));
    // Nested: green inside x 2..4, then again inside the lower row only.
    ClippingNode* inner = clipped({0, 0}, Size(6, 1), fill(kGreen));
    m_root->addChild(clipped({2, 0}, Size(2, 2), inner));
    // Last, a stencil over everything and content that is clear but for two blue pixels: any
    // red or green left in the reused frames would show here.
    Sprite* blue = Sprite::createWithTexture(
        rendertest::makeTexture(6, 1, {kNone, kNone, kNone, kNone, kBlue, kBlue}));
    blue->setAnchorPoint(Vec2(0, 0));
    m_root->addChild(clipped({0, 0}, Size(6, 2), blue));
    const Rows expected{"RR....", "RRGGBB"};
    EXPECT_EQ(draw(), expected);
    for (int again = 0; again < 2; ++again) {
        m_frame->clear(kNone);
        EXPECT_EQ(draw(), expected) << again;
    }
}

struct BarCase {
    float percentage;
    Vec2 midpoint;
    Vec2 rate;
    Rows expected;
};

class BarTest : public CompositorTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarTest, ShowsTheFractionGrownFromTheMidpoint) {
    const BarCase& c = GetParam();
    frame(4, 2);
    ProgressTimer* bar =
        ProgressTimer::create(Sprite::createWithTexture(rendertest::solidTexture(4, 2, kGreen)));
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percentage);
    bar->setAnchorPoint(Vec2(0, 0));
    m_root->addChild(bar);
    EXPECT_EQ(draw(), c.expected) << c.percentage << "%";
}

INSTANTIATE_TEST_SUITE_P(
    Bars, BarTest,
    ::testing::Values(
        // Left to right.
        BarCase{0, {0, 0.5f}, {1, 0}, {"....", "...."}},
        BarCase{50, {0, 0.5f}, {1, 0}, {"GG..", "GG.."}},
        BarCase{100, {0, 0.5f}, {1, 0}, {"GGGG", "GGGG"}},
        // Right to left.
        BarCase{50, {1, 0.5f}, {1, 0}, {"..GG", "..GG"}},
        // Bottom to top.
        BarCase{0, {0.5f, 0}, {0, 1}, {"....", "...."}},
        BarCase{50, {0.5f, 0}, {0, 1}, {"....", "GGGG"}},
        BarCase{100, {0.5f, 0}, {0, 1}, {"GGGG", "GGGG"}},
        // From the middle outwards along x.
        BarCase{50, {0.5f, 0.5f}, {1, 0}, {".GG.", ".GG."}},
        // Rate half along x: at 0 percent half the width shows (0.5 * 0 + 0.5).
        BarCase{0, {0, 0.5f}, {0.5f, 0}, {"GG..", "GG.."}}));

TEST_F(CompositorTest, RadialProgressSweepsClockwiseFromTwelve) {
    Compositor& f = frame(4, 4);
    ProgressTimer* timer =
        ProgressTimer::create(Sprite::createWithTexture(rendertest::solidTexture(4, 4, kGreen)));
    timer->setType(ProgressTimer::Type::Radial);
    timer->setAnchorPoint(Vec2(0, 0));
    m_root->addChild(timer);
    timer->setPercentage(25);  // the top-right quarter
    EXPECT_EQ(draw(), (Rows{"..GG", "..GG", "....", "...."}));
    timer->setPercentage(75);  // all but the top-left quarter
    f.clear(kNone);
    EXPECT_EQ(draw(), (Rows{"..GG", "..GG", "GGGG", "GGGG"}));
    timer->setReverseDirection(true);
    timer->setPercentage(25);  // counter-clockwise: the top-left quarter
    f.clear(kNone);
    EXPECT_EQ(draw(), (Rows{"GG..", "GG..", "....", "...."}));
}

TEST_F(CompositorTest, TheAdScaleSqueezesTheSceneAboutItsMiddle) {
    // The harness window is 640 x 1136 at the design resolution: the frame is the same size.
    auto f = Compositor::forVisibleFrame();
    ASSERT_EQ(f->width(), 640);
    ASSERT_EQ(f->height(), 1136);
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B{255, 0, 0, 255}, 640, 1136));
    scene->setScaleY(0.5f);
    f->clear(kBlack);
    f->drawNode(*scene, AffineTransform::identity());
    EXPECT_EQ(f->pixelAt(320, 283), kBlack);  // 1136 / 4 = 284 rows stay black at the top
    EXPECT_EQ(f->pixelAt(320, 284), kRed);
    EXPECT_EQ(f->pixelAt(0, 851), kRed);
    EXPECT_EQ(f->pixelAt(639, 852), kBlack);
}

TEST_F(CompositorTest, FrameCoversTheVisibleFrameOfATallWindow) {
    // A 1080 x 2340 phone at fixed width shows 640 x 1386.7 design units.
    testsupport::Harness tall(Size(1080, 2340), ResolutionPolicy::FixedWidth);
    auto f = Compositor::forVisibleFrame();
    EXPECT_EQ(f->width(), 640);
    EXPECT_EQ(f->height(), 1387);
    auto doubled = Compositor::forVisibleFrame(2);
    EXPECT_EQ(doubled->width(), 1280);
    EXPECT_EQ(doubled->height(), 2773);
}

TEST_F(CompositorTest, DegenerateTransformsDrawNothingAndDoNotCrash) {
    frame(2, 2);
    Sprite* flat = add(rendertest::solidTexture(2, 2, kRed), {0, 0});
    flat->setScaleX(0);
    Sprite* far = add(rendertest::solidTexture(2, 2, kRed), {1e9f, -1e9f});
    far->setRotation(33);
    add(rendertest::solidTexture(2, 2, kRed), {3e10f, 0});  // beyond any whole-pixel offset
    add(rendertest::solidTexture(2, 2, kRed), {100000, 100000})->setScale(1.5f);  // parked
    Sprite* nan = add(rendertest::solidTexture(2, 2, kRed), {0, 0});
    nan->setPosition(Vec2(std::nanf(""), 0));
    EXPECT_EQ(draw(), (Rows{"..", ".."}));
}

// The running scene's frame is black wherever its pictures leave it uncovered, frame after
// frame, also when the frame before was all covered by an opaque background (whose copy
// makes the black needless) and from kept renderings of a scaled background.
struct UncoverCase {
    const char* name;
    float renderScale;
    Vec2 moveBy;           // the background, after it covered the frame
    std::uint8_t opacity;  // the background's, after
    Color4B seenLeftEdge;  // pixel (2, middle row) once changed
    Color4B seenMiddle;
};
const UncoverCase kUncoverCases[] = {
    {"StillCovering", 1, {0, 0}, 255, kGreen, kGreen},
    {"MovedRight", 1, {20, 0}, 255, kBlack, kGreen},
    {"HalfSeeThrough", 1, {0, 0}, 128, Color4B{0, 128, 0, 255}, Color4B{0, 128, 0, 255}},
    {"ScaledFrameStillCovering", 1.5f, {0, 0}, 255, kGreen, kGreen},
    {"ScaledFrameMovedRight", 1.5f, {20, 0}, 255, kBlack, kGreen},
    {"ScaledFrameMovedDown", 1.5f, {0, -300}, 255, kGreen, kGreen},
};

class UncoverTest : public ::testing::TestWithParam<UncoverCase> {};

TEST_P(UncoverTest, UncoveredPixelsOfTheRunningSceneAreBlack) {
    const UncoverCase& c = GetParam();
    testsupport::Harness harness;  // 640 x 1136
    Scene* scene = Scene::create();
    Sprite* background = Sprite::createWithTexture(rendertest::solidTexture(640, 1136, kGreen));
    background->setPosition(320, 568);
    scene->addChild(background);
    harness.run(scene);
    auto frame = Compositor::forVisibleFrame(c.renderScale);
    const int middle = frame->height() / 2;
    for (int i = 0; i < 3; ++i) frame->drawRunningScene();  // the third from a kept rendering
    ASSERT_EQ(frame->pixelAt(2, middle), kGreen);
    background->setPosition(Vec2(320, 568) + c.moveBy);
    background->setOpacity(c.opacity);
    for (int i = 0; i < 3; ++i) {
        frame->drawRunningScene();
        EXPECT_TRUE(rendertest::near(frame->pixelAt(2, middle), c.seenLeftEdge)) << "frame " << i;
        EXPECT_TRUE(rendertest::near(frame->pixelAt(frame->width() / 2, middle), c.seenMiddle))
            << "frame " << i;
        if (c.moveBy.y < 0) {
            // Moved down by 300 units: the top of the frame is uncovered.
            EXPECT_EQ(frame->pixelAt(frame->width() / 2, 2), kBlack) << "frame " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, UncoverTest, ::testing::ValuesIn(kUncoverCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
