#pragma once
// Values every level scene shares: availability marks, tags, the parked place, touch limits,
// z-orders and durations of the level-scene convention. Use these instead of bare numbers.
#include <cstdint>

#include "platform/core/Geometry.hpp"

namespace levels {

// Availability mark: an interactive sprite's opacity is its state (compared as a byte).
constexpr std::uint8_t kReady = 255;    // may be tapped or picked up
constexpr std::uint8_t kWaiting = 254;  // waiting for its turn, or used
constexpr std::uint8_t kCleared = 0;    // worn out or faded away
constexpr std::uint8_t kUsedUp = 150;   // a popup's panel tool whose step is done

// Drag tag: 1 while a sprite follows the finger, 0 otherwise.
constexpr int kDragged = 1;
constexpr int kNotDragged = 0;

// Finished dirt, dropped pieces and the idle hit sprite are moved here instead of removed.
constexpr platform::Vec2 kParked{100000, 100000};

// A moving finger's game-layer y is raised to at least this before any test.
constexpr float kMinTouchY = 100;
// A touch that ends less than this far (level-layer units) from where it began is a tap.
constexpr float kTapDistance = 10;

// The design frame every level is laid out in.
constexpr platform::Vec2 kSceneCentre{320, 568};
// Edge inset multiplier for the right-hand panels (side panel, sub panel, main tool button).
constexpr float kRightEdgeInsets = 3;

// z-orders used by the shared pieces.
constexpr int kSettingPanelZ = 20;
constexpr int kBlackStripZ = 10;
constexpr int kHitSpriteZ = -20;
constexpr int kHintZ = 10;
constexpr int kDustbinZ = 10;
constexpr int kPraiseParticleZ = 30;
constexpr int kPanelZ = 15;

// Number of round indicators a level scene carries.
constexpr int kRoundIndicatorCount = 14;

// Durations in seconds.
constexpr float kStartLockSeconds = 3.0f;  // the first busy lock of every level
constexpr float kViewStartDelay = 1.0f;    // ViewStart runs this long after the build
constexpr float kIndicatorTurnSeconds = 4.5f;
constexpr float kPulseSeconds = 0.5f;  // each half of a tool's or button's pulse
constexpr float kToolEntrySeconds = 1.0f;
constexpr float kToolExitSeconds = 0.5f;

// Repeat count that stands for "forever" where a finite repeat is needed.
constexpr unsigned kRepeatAlmostForever = 4294967295u;

}  // namespace levels
