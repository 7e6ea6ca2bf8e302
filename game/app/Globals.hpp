#pragma once
// Process-wide state of the game: the screen layout fixed once at launch and the globals the
// screens and levels share. Plain variables; everything runs on the main thread.
#include <cstdint>

#include "platform/core/Geometry.hpp"

extern platform::Size screenSize;          // design frame of the start orientation
extern platform::Size CurscreenSize;       // window size in pixels at launch
extern platform::Size ViewResolutionSize;  // visible frame in design units
extern float GameLayerPositionX;           // where every game layer is placed
extern float GameLayerPositionY;
extern float LongdeviceScaleXDiff;  // edge inset: 35 or 0
extern float LongdeviceScaleYDiff;
extern bool isMusicOn;
extern bool isSoundOn;
extern std::int32_t WhichLevel;  // 1 to 14
extern std::int32_t scroll_percentage_store;
extern bool IscomeFromMS;
extern bool isFirstTime;
extern std::int32_t SECOND_AFTER_AD;
extern std::int64_t AdDisplayTime;
extern std::int64_t AdCounter;
extern std::int32_t CountAdd;
extern bool isFailToLoadApplovinIntertialAd;
extern const char* const AppActivityClassName1;

// Resets every global to its value before launch (tests, and a second start hook).
void resetGlobals();
