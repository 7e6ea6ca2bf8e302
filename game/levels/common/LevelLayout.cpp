/*
 * Forwards scale and placement queries to ScreenLayout and works out the right-edge shift itself
 * from a layout global.
 */
#include "game/levels/common/LevelLayout.hpp"

#include "game/app/Globals.hpp"
#include "game/app/ScreenLayout.hpp"
#include "game/levels/common/LevelConstants.hpp"

namespace levels {

float layoutScale() {
    return ScreenLayout::layoutScale();
}

float panelScale() {
    return ScreenLayout::panelScale();
}

platform::Vec2 gameLayerOrigin() {
    return ScreenLayout::gameLayerOrigin();
}

// With an inset of 35, a design x of 579 becomes 579 + 3 * 35 = 684.
float rightEdgeX(float designX) {
    return designX + kRightEdgeInsets * LongdeviceScaleXDiff;
}

platform::Vec2 blackStripPosition() {
    return ScreenLayout::blackStripPosition();
}

}  // namespace levels
