/*
 * Defines the storage behind the shared globals and a function that puts them back to their
 * starting values. ScreenLayout::applyToGlobals fills the layout ones at launch, and
 * GameApplication restores the sound flags and the ad spacing from the settings store.
 */
#include "game/app/Globals.hpp"

#include "BuildSettings.hpp"

namespace {
// The visible frame before launch measures the window: the portrait design frame.
constexpr platform::Size kInitialViewResolution{640, 1136};
}  // namespace

platform::Size screenSize;
platform::Size CurscreenSize;
platform::Size ViewResolutionSize = kInitialViewResolution;
float GameLayerPositionX = 0;
float GameLayerPositionY = 0;
float LongdeviceScaleXDiff = 0;
float LongdeviceScaleYDiff = 0;
bool isMusicOn = true;
bool isSoundOn = true;
std::int32_t WhichLevel = 1;
std::int32_t scroll_percentage_store = 0;
bool IscomeFromMS = false;
bool isFirstTime = false;
std::int32_t SECOND_AFTER_AD = 0;
std::int64_t AdDisplayTime = 0;
std::int64_t AdCounter = 0;
std::int32_t CountAdd = 0;
bool isFailToLoadApplovinIntertialAd = false;
const char* const AppActivityClassName1 = build::kActivityClassPath;

// Repeats the initialisers above by hand, so a changed or new starting value has to be entered in
// both places. AppActivityClassName1 is left out because it is a constant.
void resetGlobals() {
    screenSize = {};
    CurscreenSize = {};
    ViewResolutionSize = kInitialViewResolution;
    GameLayerPositionX = 0;
    GameLayerPositionY = 0;
    LongdeviceScaleXDiff = 0;
    LongdeviceScaleYDiff = 0;
    isMusicOn = true;
    isSoundOn = true;
    WhichLevel = 1;
    scroll_percentage_store = 0;
    IscomeFromMS = false;
    isFirstTime = false;
    SECOND_AFTER_AD = 0;
    AdDisplayTime = 0;
    AdCounter = 0;
    CountAdd = 0;
    isFailToLoadApplovinIntertialAd = false;
}
