#pragma once
// The screen layout fixed once at launch from the window size in pixels, and the placement
// rules every screen and level derives from it.
//
//   ScreenLayout::forWindow({1080, 2340}).applyToGlobals();   // launch does this once
//   sprite->setPosition(ScreenLayout::visibleFramePoint({65, 1073}));  // same fraction of the
//                                                              // visible frame as of the design
//   sprite->setScale(ScreenLayout::panelScale());              // about 0.9714 on phones
#include "platform/core/Geometry.hpp"
#include "platform/director/GLView.hpp"

struct ScreenLayout {
    // Portrait design frame and the edge inset, in design units.
    static constexpr platform::Size kDesignFrame{640, 1136};
    static constexpr float kEdgeInset = 35;

    platform::Size windowPixels;
    platform::Size screen;          // screenSize
    platform::Size viewResolution;  // ViewResolutionSize
    float gameLayerX = 0;
    float gameLayerY = 0;
    float insetX = 0;
    float insetY = 0;
    platform::ResolutionPolicy policy = platform::ResolutionPolicy::FixedWidth;

    // The layout for a window of the given size in pixels. A window without area (a host
    // that reports 0) is measured as the design frame.
    static ScreenLayout forWindow(platform::Size pixels);
    // Writes the layout globals (screenSize, CurscreenSize, ViewResolutionSize, the game-layer
    // position and the insets).
    void applyToGlobals() const;

    // From the globals: the frame of screenSize's orientation, (640, 1136) or (1136, 640).
    static platform::Size orientationFrame();
    // Mean of the two design factors of screenSize (1 once launched).
    static float layoutScale();
    // Mean of (dw / a) and (dh / b) with a, b = 768 or 1024 by the window's orientation.
    static float panelScale();
    // A design point placed at the same fraction of the visible frame.
    static platform::Vec2 visibleFramePoint(platform::Vec2 designPoint);
    // Where a game layer goes: (GameLayerPositionX, GameLayerPositionY).
    static platform::Vec2 gameLayerOrigin();
    // Where the black strip "DDBlack_Part.png" goes (anchor (0.5, 1)).
    static platform::Vec2 blackStripPosition();
};
