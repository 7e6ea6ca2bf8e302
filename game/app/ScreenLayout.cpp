/*
 * Turns a window size in pixels into a layout and answers placement questions from it. forWindow
 * computes the layout without touching shared state, and applyToGlobals then publishes it. The
 * static helpers read those globals, not a ScreenLayout object, so they reflect the real window
 * only after applyToGlobals has run; panelScale also asks the Director for the window size.
 */
#include "game/app/ScreenLayout.hpp"

#include "game/app/Globals.hpp"
#include "platform/director/Director.hpp"

namespace {

using platform::Size;
using platform::Vec2;

// The panel-scale divisors: the short and the long side of the frame the panels were drawn for.
constexpr float kPanelShortSide = 768;
constexpr float kPanelLongSide = 1024;
// Beyond this visible height (1136 + 35) a tall window moves edge placements 35 units out.
constexpr float kTallInsetThreshold = ScreenLayout::kDesignFrame.height + ScreenLayout::kEdgeInset;

// A ratio of 1 for a zero or negative denominator leaves points unscaled while screenSize is still
// empty.
float safeRatio(float numerator, float denominator) {
    return denominator > 0 ? numerator / denominator : 1.0f;
}

}  // namespace

ScreenLayout ScreenLayout::forWindow(Size pixels) {
    // Written as negated tests so that a NaN size also falls back to the design frame.
    if (!(pixels.width > 0) || !(pixels.height > 0)) pixels = kDesignFrame;
    const float w = pixels.width;
    const float h = pixels.height;
    const float designW = kDesignFrame.width;
    const float designH = kDesignFrame.height;

    ScreenLayout layout;
    layout.windowPixels = pixels;
    layout.viewResolution = kDesignFrame;
    // At least as tall for its width as the design frame: the width fills, the height follows.
    const bool tall = designW / designH >= w / h;
    if (tall) {
        // A 1080 x 2340 window gives 640 / 1080 * 2340, about 1386.7 units of visible height.
        // gameLayerY then becomes half the surplus over 1136, about 125.3, and insetY becomes 35
        // because 1386.7 exceeds 1171.
        layout.viewResolution.height = (designW / w) * h;
    } else {
        // A 1536 x 2048 window gives 1536 * 1136 / 2048 = 852 units of visible width, so
        // gameLayerX becomes (852 - 640) / 2 = 106.
        layout.viewResolution.width = w * (designH / h);
    }

    if (w < h) {
        layout.screen = kDesignFrame;
        if (tall) {
            layout.policy = platform::ResolutionPolicy::FixedWidth;
            layout.gameLayerY = (layout.viewResolution.height - designH) / 2;
            layout.viewResolution.width = designW;
            if (layout.viewResolution.height > kTallInsetThreshold) layout.insetY = kEdgeInset;
        } else {
            layout.policy = platform::ResolutionPolicy::FixedHeight;
            layout.gameLayerX = (layout.viewResolution.width - designW) / 2;
            layout.viewResolution.height = designH;
            layout.insetX = kEdgeInset;
        }
    } else {
        // Landscape and square windows: the visible width is at least 1136 here.
        layout.screen = Size(designH, designW);
        layout.policy = platform::ResolutionPolicy::FixedHeight;
        layout.gameLayerX = (layout.viewResolution.width - designW) / 2;
        layout.viewResolution.height = designH;
        layout.insetX = kEdgeInset;
    }
    return layout;
}

void ScreenLayout::applyToGlobals() const {
    CurscreenSize = windowPixels;
    screenSize = screen;
    ViewResolutionSize = viewResolution;
    GameLayerPositionX = gameLayerX;
    GameLayerPositionY = gameLayerY;
    LongdeviceScaleXDiff = insetX;
    LongdeviceScaleYDiff = insetY;
}

Size ScreenLayout::orientationFrame() {
    // A square screenSize counts as landscape, matching the w < h test in forWindow.
    if (screenSize.width < screenSize.height) return kDesignFrame;
    return Size(kDesignFrame.height, kDesignFrame.width);
}

float ScreenLayout::layoutScale() {
    const Size frame = orientationFrame();
    if (!(screenSize.width > 0) || !(screenSize.height > 0)) return 1.0f;  // before launch
    return (screenSize.width / frame.width + screenSize.height / frame.height) / 2;
}

float ScreenLayout::panelScale() {
    const Size frame = orientationFrame();
    const Size window = platform::Director::getInstance()->getWinSizeInPixels();
    const float a = window.width < window.height ? kPanelShortSide : kPanelLongSide;
    const float b = window.width > window.height ? kPanelShortSide : kPanelLongSide;
    // In portrait this is (640 / 768 + 1136 / 1024) / 2, about 0.9714; landscape swaps both the
    // frame sides and the divisors and gives the same value.
    return (frame.width / a + frame.height / b) / 2;
}

Vec2 ScreenLayout::visibleFramePoint(Vec2 designPoint) {
    return {designPoint.x * safeRatio(ViewResolutionSize.width, screenSize.width),
            designPoint.y * safeRatio(ViewResolutionSize.height, screenSize.height)};
}

Vec2 ScreenLayout::gameLayerOrigin() {
    return {GameLayerPositionX, GameLayerPositionY};
}

Vec2 ScreenLayout::blackStripPosition() {
    return {kDesignFrame.width / 2 * safeRatio(ViewResolutionSize.width, screenSize.width), 0};
}
