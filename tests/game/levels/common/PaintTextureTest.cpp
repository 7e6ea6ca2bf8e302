// The shared paint texture: stamps along a move, single stamps, captures and the ad-scale lift,
// all checked by reading the texture back.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/levels/common/AdScaleLift.hpp"
#include "game/levels/common/PaintTexture.hpp"
#include "tests/platform/render/RenderTestSupport.hpp"
#include "tests/support/Harness.hpp"

namespace {

using levels::BrushStamp;
using levels::PaintTexture;
using platform::Color4B;
using platform::Vec2;

// Straight pixels of a texture, with the box of the texels that are not fully transparent.
struct ReadBack {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    Color4B at(int x, int yUp) const {  // y counted from the bottom, as stamps are placed
        const std::uint8_t* p =
            rgba.data() + (std::size_t(height - 1 - yUp) * std::size_t(width) + std::size_t(x)) * 4;
        return Color4B{p[0], p[1], p[2], p[3]};
    }
    // Painted box in texture units, y up: left, right, bottom, top (inclusive); -1 when empty.
    std::array<int, 4> paintedBox() const {
        std::array<int, 4> box{width, -1, height, -1};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (at(x, y).a == 0) continue;
                box = {std::min(box[0], x), std::max(box[1], x), std::min(box[2], y),
                       std::max(box[3], y)};
            }
        }
        if (box[1] < 0) return {-1, -1, -1, -1};
        return box;
    }
    int paintedCount() const {
        int n = 0;
        for (std::size_t i = 3; i < rgba.size(); i += 4) n += rgba[i] > 0 ? 1 : 0;
        return n;
    }
};

ReadBack readBack(const PaintTexture& paint) {
    platform::Image* image = paint.texture()->newImage();
    ReadBack r{image->getWidth(), image->getHeight(),
               std::vector<std::uint8_t>(image->getData(), image->getData() + image->getDataLen())};
    image->release();
    return r;
}

class PaintBench : public ::testing::Test {
protected:
    PaintBench() {
        scene = platform::Scene::create();
        layer = platform::Layer::create();
        scene->addChild(layer);
        h.run(scene);
        EXPECT_TRUE(paint.create(layer, {400, 300}, {200, 150}, 1));
    }
    // Painted box of one stamp of the brush at p.
    std::array<int, 4> oneStampBox(Vec2 p, const BrushStamp& brush) {
        PaintTexture single;
        single.create(layer, {400, 300}, {200, 150}, 1);
        single.stampAt(p, brush);
        return readBack(single).paintedBox();
    }
    testsupport::Harness h;
    platform::Scene* scene = nullptr;
    platform::Layer* layer = nullptr;
    PaintTexture paint;
};

struct StrokeCase {
    const char* name;
    Vec2 from, to;
    int stamps;  // drawn by the one move
};
const StrokeCase kStrokeCases[] = {
    {"TwoUnitsPaintNothing", {100, 100}, {102, 100}, 0},
    {"JustOverTwoPaintsTwo", {100, 100}, {102.5f, 100}, 2},
    {"TwoPointSevenPaintsTwo", {100, 100}, {100, 102.7f}, 2},
    {"TenPointSevenPaintsTen", {100, 100}, {110.7f, 100}, 10},
    {"BackwardsAndUp", {200, 100}, {170, 140}, 50},
    {"NoMoveAtAll", {100, 100}, {100, 100}, 0},
};

class StrokeTable : public PaintBench, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(StrokeTable, OneStampAtEveryWholeUnitFromTheLastPoint) {
    const StrokeCase& c = GetParam();
    const BrushStamp brush{.scale = {0.25f, 0.25f}};
    paint.startStroke(c.from);
    EXPECT_EQ(readBack(paint).paintedCount(), 0) << "a stroke's start draws nothing";
    EXPECT_EQ(paint.strokeTo(c.to, brush), c.stamps);
    EXPECT_EQ(paint.lastPoint(), c.to) << "the last point moves on every event";
    const auto box = readBack(paint).paintedBox();
    if (c.stamps == 0) {
        EXPECT_EQ(box[1], -1);
        return;
    }
    // The stroke's box is the box of its first stamp joined with that of its last.
    const float d = c.from.distance(c.to);
    const Vec2 last = c.from + (c.to - c.from) * (float(c.stamps - 1) / d);
    const auto first = oneStampBox(c.from, brush);
    const auto end = oneStampBox(last, brush);
    EXPECT_EQ(box[0], std::min(first[0], end[0]));
    EXPECT_EQ(box[1], std::max(first[1], end[1]));
    EXPECT_EQ(box[2], std::min(first[2], end[2]));
    EXPECT_EQ(box[3], std::max(first[3], end[3]));
}

INSTANTIATE_TEST_SUITE_P(Moves, StrokeTable, ::testing::ValuesIn(kStrokeCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(PaintBench, SlowDragsPaintNothingBecauseTheLastPointFollowsEveryEvent) {
    paint.startStroke({100, 100});
    for (int i = 1; i <= 40; ++i) EXPECT_EQ(paint.strokeTo({100 + 2.0f * float(i), 100}, {}), 0);
    EXPECT_EQ(readBack(paint).paintedCount(), 0);
}

struct LookCase {
    const char* name;
    BrushStamp brush;
};
const LookCase kLookCases[] = {
    {"ThinPencil", {.tint = {248, 247, 110}, .offset = {-50, -48}, .scale = {0.2f, 0.2f}}},
    {"Glitter", {.picture = "V12_Glitter_1.png", .offset = {-50, -65}, .randomTurn = true}},
    {"WideAndFlat", {.offset = {30, 0}, .scale = {2.0f, 0.5f}}},
};

class StampLookTable : public PaintBench, public ::testing::WithParamInterface<LookCase> {};

TEST_P(StampLookTable, AStampIsCentredAtThePointPlusItsOffsetAtItsScale) {
    const BrushStamp& brush = GetParam().brush;
    const Vec2 p{200, 180};
    paint.stampAt(p, brush);
    const ReadBack r = readBack(paint);
    const auto box = r.paintedBox();
    ASSERT_GE(box[1], 0);
    const float cx = float(box[0] + box[1] + 1) / 2, cy = float(box[2] + box[3] + 1) / 2;
    EXPECT_NEAR(cx, p.x + brush.offset.x, 1.0f);
    EXPECT_NEAR(cy, p.y + brush.offset.y, 1.0f);
    if (!brush.randomTurn) {
        // "Sv_Brush.png" is 64 units across; its soft rim is see-through.
        EXPECT_NEAR(float(box[1] - box[0] + 1), 64 * brush.scale.x, 3.2f * brush.scale.x + 1);
        EXPECT_NEAR(float(box[3] - box[2] + 1), 64 * brush.scale.y, 3.2f * brush.scale.y + 1);
    }
    // A tinted white brush paints its tint.
    const Color4B centre = r.at(int(cx), int(cy));
    if (!(brush.tint == platform::Color3B::WHITE)) {
        EXPECT_NEAR(centre.r, brush.tint.r, 2);
        EXPECT_NEAR(centre.g, brush.tint.g, 2);
        EXPECT_NEAR(centre.b, brush.tint.b, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Brushes, StampLookTable, ::testing::ValuesIn(kLookCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(PaintBench, ErasingStampsCutTheCapturedPictureAwayAlongThePath) {
    // A solid picture in a layer placed elsewhere lands at its own place in the texture.
    platform::Layer* popup = platform::Layer::create();
    layer->addChild(popup);
    popup->setPosition(0, 1500);
    platform::Sprite* picture =
        platform::Sprite::createWithTexture(rendertest::solidTexture(400, 300, rendertest::kRed));
    picture->setPosition(200, 150);
    popup->addChild(picture);
    platform::Sprite* hidden =
        platform::Sprite::createWithTexture(rendertest::solidTexture(400, 300, rendertest::kBlue));
    hidden->setPosition(200, 150);
    hidden->setVisible(false);
    popup->addChild(hidden);
    platform::Node* const nodes[] = {picture, hidden};
    paint.capture(popup, nodes);
    EXPECT_EQ(popup->getPosition(), Vec2(0, 1500)) << "the layer goes back";
    ReadBack r = readBack(paint);
    EXPECT_EQ(r.paintedCount(), 400 * 300);
    EXPECT_EQ(r.at(10, 10), rendertest::kRed) << "a hidden node draws nothing";

    const BrushStamp eraser{.scale = {0.5f, 0.5f}, .erase = true};
    paint.startStroke({100, 150});
    EXPECT_EQ(paint.strokeTo({300, 150}, eraser), 200);
    r = readBack(paint);
    EXPECT_EQ(r.at(200, 150).a, 0) << "cleared on the path";
    EXPECT_EQ(r.at(200, 250), rendertest::kRed) << "kept away from it";
    EXPECT_EQ(r.at(50, 150), rendertest::kRed) << "kept before the path's start";

    // One bite; then a capture starts over from a clear texture.
    paint.stampAt({350, 250}, eraser);
    EXPECT_LT(readBack(paint).at(350, 250).a, 8) << "bitten out at the brush's heart";
    picture->setVisible(false);
    paint.capture(popup, nodes);
    EXPECT_EQ(readBack(paint).paintedCount(), 0);
    paint.capture(popup, {});
    paint.clear();
    EXPECT_EQ(readBack(paint).paintedCount(), 0);
}

// A wild move event (100,000 units) draws only the stamps that touch the texture, and leaves
// the very pixels a move across the texture along the same line leaves.
TEST_F(PaintBench, StampsWhollyOutsideTheTextureAreNotDrawn) {
    const BrushStamp brush{.scale = {2.5f, 2.5f}};
    paint.startStroke({-50000, 150});
    const int wild = paint.strokeTo({50000, 150}, brush);
    PaintTexture across;
    across.create(layer, {400, 300}, {200, 150}, 1);
    across.startStroke({-200, 150});
    across.strokeTo({600, 150}, brush);
    // The brush picture is 64 wide: at 2.5 a stamp reaches 80 units from its centre, so only
    // the stamps from x -80 to 480 are drawn (one either way for the float steps).
    EXPECT_NEAR(wild, 400 + 2 * 80 + 1, 1);
    const ReadBack a = readBack(paint), b = readBack(across);
    EXPECT_GT(a.paintedCount(), 0);
    EXPECT_TRUE(a.rgba == b.rgba);
}

struct LiftCase {
    const char* name;
    float stored;       // "AdScale"
    float sceneBefore;  // the running scene's vertical scale before the lift
    float sceneAfter;   // and after it
};
const LiftCase kLiftCases[] = {
    {"BannerShownRestoresTheStoredScale", 0.91f, 0.91f, 0.91f},
    {"NoBannerLeavesScaleOne", 1.0f, 0.91f, 1.0f},
    {"MidwayScaleBackToTheStoredOne", 0.91f, 0.95f, 0.91f},
    {"StoredZeroIsNotApplied", 0.0f, 0.91f, 1.0f},
    {"StoredBelowZeroIsNotApplied", -0.5f, 0.91f, 1.0f},
    {"StoredAboveOneIsNotApplied", 3.0f, 0.91f, 1.0f},
};

class AdScaleLiftTable : public PaintBench, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(AdScaleLiftTable, SceneAtScaleOneInsideRestoredBelowOneAfter) {
    const LiftCase& c = GetParam();
    platform::SettingsStore::instance().setFloat("AdScale", c.stored);
    scene->setScaleY(c.sceneBefore);
    {
        levels::AdScaleLift lift;
        EXPECT_EQ(scene->getScaleY(), 1.0f);
    }
    EXPECT_EQ(scene->getScaleY(), c.sceneAfter);
    // A capture runs inside the lift: the picture lands unsquashed.
    platform::Sprite* picture =
        platform::Sprite::createWithTexture(rendertest::solidTexture(10, 100, rendertest::kRed));
    picture->setPosition(100, 150);
    layer->addChild(picture);
    scene->setScaleY(c.sceneBefore);
    platform::Node* const nodes[] = {picture};
    paint.capture(layer, nodes);
    const auto box = readBack(paint).paintedBox();
    EXPECT_EQ(box[2], 100);
    EXPECT_EQ(box[3], 199);
    EXPECT_EQ(scene->getScaleY(), c.sceneAfter);
}

INSTANTIATE_TEST_SUITE_P(Scales, AdScaleLiftTable, ::testing::ValuesIn(kLiftCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
