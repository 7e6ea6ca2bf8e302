/*
 * Checks rectangle hit tests and 2D affine transforms against small tables of hand-worked cases. A
 * Rect is written as x, y, width and height with y pointing up, so its origin is the lower-left
 * corner. The parts meet where a screen point is taken back through an inverted transform and then
 * tested against a box, which is why transforms without an inverse get a test of their own.
 * Everything works on plain values with no shared state, so the order of the tests doesn't matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Geometry.hpp"

namespace {

using platform::AffineTransform;
using platform::Rect;
using platform::Vec2;

struct ContainsCase {
    const char* what;
    Rect rect;
    Vec2 point;
    bool contains;
};

class RectContainsTest : public ::testing::TestWithParam<ContainsCase> {};

// All four edges belong to the box: {10, 20, 30, 40} reaches to (40, 60), and that corner counts.
// A box without width or height holds nothing, not even its own origin.
TEST_P(RectContainsTest, EdgesCountAndEmptyBoxesHoldNothing) {
    const ContainsCase& c = GetParam();
    EXPECT_EQ(c.rect.containsPoint(c.point), c.contains) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectContainsTest,
    ::testing::Values(ContainsCase{"inside", {10, 20, 30, 40}, {25, 35}, true},
                      ContainsCase{"lower-left corner", {10, 20, 30, 40}, {10, 20}, true},
                      ContainsCase{"upper-right corner", {10, 20, 30, 40}, {40, 60}, true},
                      ContainsCase{"on the right edge", {10, 20, 30, 40}, {40, 30}, true},
                      ContainsCase{"just right", {10, 20, 30, 40}, {40.01f, 30}, false},
                      ContainsCase{"just below", {10, 20, 30, 40}, {20, 19.99f}, false},
                      ContainsCase{"zero width", {10, 20, 0, 40}, {10, 30}, false},
                      ContainsCase{"zero size", {10, 20, 0, 0}, {10, 20}, false},
                      ContainsCase{
                          "far point", {-1e6f, -1e6f, 2e6f, 2e6f}, {1e30f, 1e30f}, false}));

struct IntersectCase {
    const char* what;
    Rect a, b;
    bool meets;
};

class RectIntersectTest : public ::testing::TestWithParam<IntersectCase> {};

// Unlike containsPoint, this accepts a box of zero size, which meets any box that holds its
// position. Both orders are tried because the answer must not depend on which box is asked.
TEST_P(RectIntersectTest, TouchingEdgesMeetAndAPointBoxMeetsItsHolder) {
    const IntersectCase& c = GetParam();
    EXPECT_EQ(c.a.intersectsRect(c.b), c.meets) << c.what;
    EXPECT_EQ(c.b.intersectsRect(c.a), c.meets) << c.what << " (reversed)";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectIntersectTest,
    ::testing::Values(IntersectCase{"overlap", {0, 0, 10, 10}, {5, 5, 10, 10}, true},
                      IntersectCase{"shared edge", {0, 0, 10, 10}, {10, 0, 10, 10}, true},
                      IntersectCase{"shared corner", {0, 0, 10, 10}, {10, 10, 5, 5}, true},
                      IntersectCase{"gap", {0, 0, 10, 10}, {10.5f, 0, 10, 10}, false},
                      IntersectCase{"point box inside", {0, 0, 10, 10}, {3, 3, 0, 0}, true},
                      IntersectCase{"point box outside", {0, 0, 10, 10}, {11, 3, 0, 0}, false},
                      IntersectCase{"contained", {0, 0, 10, 10}, {2, 2, 1, 1}, true}));

// The first four numbers turn and scale and the last two shift: new x is first * x + third * y +
// fifth, and new y is second * x + fourth * y + sixth.
struct TransformCase {
    const char* what;
    AffineTransform t;
};

class TransformInverseTest : public ::testing::TestWithParam<TransformCase> {};

// The tolerance is needed because floats near 1136 are about 0.00012 apart, so a round trip need
// not be exact.
TEST_P(TransformInverseTest, InverseUndoesTheTransform) {
    const AffineTransform& t = GetParam().t;
    const AffineTransform inverse = t.inverted();
    for (Vec2 p : {Vec2(0, 0), Vec2(13, -7), Vec2(640, 1136)}) {
        const Vec2 back = inverse.apply(t.apply(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f) << GetParam().what;
        EXPECT_NEAR(back.y, p.y, 1e-3f) << GetParam().what;
    }
}

// Each of these can be inverted, since first * fourth - second * third is not 0: the shear, for
// example, gives 1 * 1 - 0.5 * 0.25 = 0.875.
INSTANTIATE_TEST_SUITE_P(Cases, TransformInverseTest,
                         ::testing::Values(TransformCase{"identity", {}},
                                           TransformCase{"translate", {1, 0, 0, 1, 100, -50}},
                                           TransformCase{"scale", {2, 0, 0, 0.5f, 3, 4}},
                                           TransformCase{"quarter turn", {0, -1, 1, 0, 10, 20}},
                                           TransformCase{"shear", {1, 0.5f, 0.25f, 1, -3, 8}}));

struct SingularCase {
    const char* what;
    AffineTransform t;
};

class SingularTransformTest : public ::testing::TestWithParam<SingularCase> {};

// A node scaled to 0 has no inverse, yet it can still be asked whether a point hits it. Sending
// the point far outside any real box makes the answer a plain miss.
TEST_P(SingularTransformTest, MapsEveryPointFarAwayNeverToNaN) {
    const AffineTransform inverse = GetParam().t.inverted();
    const Rect screen(-10000, -10000, 20000, 20000);
    for (Vec2 p : {Vec2(0, 0), Vec2(320, 568), Vec2(-5, 1e6f)}) {
        const Vec2 q = inverse.apply(p);
        // Checked separately because comparisons with NaN are false, so a NaN point would pass the
        // containment check below unnoticed.
        EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y)) << GetParam().what;
        EXPECT_FALSE(screen.containsPoint(q)) << GetParam().what;
    }
}

// Here first * fourth - second * third is 0 in each row. In the last row this happens without a
// single zero scale: 1 * 4 - 2 * 2 = 0.
INSTANTIATE_TEST_SUITE_P(Cases, SingularTransformTest,
                         ::testing::Values(SingularCase{"scale 0", {0, 0, 0, 0, 50, 60}},
                                           SingularCase{"x scale 0", {0, 0, 0, 1, 50, 60}},
                                           SingularCase{"y scale 0", {1, 0, 0, 0, 0, 0}},
                                           SingularCase{"rank one", {1, 2, 2, 4, 0, 0}}));

TEST(TransformRectTest, BoxOfATurnedRectangleHoldsAllFourCorners) {
    // A quarter turn clockwise (y up): (x, y) -> (y, -x), then moved by (100, 100).
    const AffineTransform quarter{0, -1, 1, 0, 100, 100};
    // The corners land on (100, 100), (100, 70), (110, 100) and (110, 70), so the box starts at
    // (100, 70) and its width and height have changed places.
    EXPECT_EQ(quarter.apply(Rect(0, 0, 30, 10)), Rect(100, 70, 10, 30));
    // Mirroring keeps a positive size.
    const AffineTransform mirror{-1, 0, 0, 1, 0, 0};
    // x from 10 to 30 becomes -10 to -30, so the new origin is the mirrored right edge, -30, and
    // the width stays 20.
    EXPECT_EQ(mirror.apply(Rect(10, 0, 20, 5)), Rect(-30, 0, 20, 5));
}

}  // namespace
