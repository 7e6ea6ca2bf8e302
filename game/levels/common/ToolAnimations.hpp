#pragma once
// The frame animations of the shared tools, written once: the spray's three frames and the
// vacuum's eight (forward and back), 0.2 s per frame, forever. A released tool gets its first
// frame back with restFrame.
//
//   spray->runAction(levels::sprayAnimation());
//   ...release:  spray->stopAllActions(); spray->setTexture(levels::kSprayRestFrame);
#include "platform/Platform.hpp"

namespace levels {

inline constexpr const char* kSprayRestFrame = "V1_WaterSprey_1.png";
inline constexpr const char* kVacuumRestFrame = "V2_FloorDustTool_1_1.png";
inline constexpr float kToolFrameSeconds = 0.2f;

// "V1_WaterSprey_1.png" to "_3.png", forever.
platform::Action* sprayAnimation();
// "V2_FloorDustTool_1_1.png" to "_4.png" and back ("_4" twice), forever.
platform::Action* vacuumAnimation();

}  // namespace levels
