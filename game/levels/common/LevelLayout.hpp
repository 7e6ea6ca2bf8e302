#pragma once
// Placement helpers for level scenes, computed from the layout globals fixed at launch.
//   gameLayerOrigin(): where a game layer goes; layoutScale(): its scale;
//   panelScale(): the scale of particle systems and panels;
//   rightEdgeX(579): a design x that follows the right visible edge (side panels, buttons);
//   blackStripPosition(): where the level layer's "DDBlack_Part.png" goes.
#include "platform/core/Geometry.hpp"

namespace levels {

float layoutScale();
float panelScale();
platform::Vec2 gameLayerOrigin();
// designX plus 3 edge insets (LongdeviceScaleXDiff): 105 units further right on wide windows.
float rightEdgeX(float designX);
platform::Vec2 blackStripPosition();

}  // namespace levels
