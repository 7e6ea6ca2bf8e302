#include "game/levels/common/LevelLayout.hpp"

#include "game/app/Globals.hpp"
#include "game/levels/common/LevelConstants.hpp"
#include "platform/director/Director.hpp"

namespace levels {
namespace {

constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 1136;

bool portraitFrame() {
    return screenSize.width < screenSize.height;
}

}  // namespace

float layoutScale() {
    // Before launch has fixed the layout the frame is the design frame itself.
    if (screenSize.width <= 0 || screenSize.height <= 0) return 1.0f;
    const float dw = portraitFrame() ? kDesignWidth : kDesignHeight;
    const float dh = portraitFrame() ? kDesignHeight : kDesignWidth;
    return (screenSize.width / dw + screenSize.height / dh) / 2;
}

float panelScale() {
    const bool portrait = screenSize.width <= 0 || portraitFrame();
    const float dw = portrait ? kDesignWidth : kDesignHeight;
    const float dh = portrait ? kDesignHeight : kDesignWidth;
    const platform::Size window = platform::Director::getInstance()->getWinSizeInPixels();
    const float a = window.width < window.height ? 768.0f : 1024.0f;
    const float b = window.width > window.height ? 768.0f : 1024.0f;
    return (dw / a + dh / b) / 2;
}

platform::Vec2 gameLayerOrigin() {
    return {GameLayerPositionX, GameLayerPositionY};
}

float rightEdgeX(float designX) {
    return designX + kRightEdgeInsets * LongdeviceScaleXDiff;
}

platform::Vec2 blackStripPosition() {
    const float frameWidth = screenSize.width > 0 ? screenSize.width : kDesignWidth;
    return {kSceneCentre.x * ViewResolutionSize.width / frameWidth, 0};
}

}  // namespace levels
