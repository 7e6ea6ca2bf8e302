/*
 * Turns a fixed table of picture names into an endless frame animation, building a new action on
 * each call so that each caller gets its own.
 */
#include "game/levels/common/ToolAnimations.hpp"

namespace levels {

using namespace platform;

namespace {

constexpr const char* kSprayFrames[] = {"V1_WaterSprey_1.png", "V1_WaterSprey_2.png",
                                        "V1_WaterSprey_3.png"};
// The doubled _4 holds the far end for 0.4 s, and the wrap from the last _1 to the first does the
// same at the near end; one cycle lasts 8 x 0.2 = 1.6 s.
constexpr const char* kVacuumFrames[] = {"V2_FloorDustTool_1_1.png", "V2_FloorDustTool_1_2.png",
                                         "V2_FloorDustTool_1_3.png", "V2_FloorDustTool_1_4.png",
                                         "V2_FloorDustTool_1_4.png", "V2_FloorDustTool_1_3.png",
                                         "V2_FloorDustTool_1_2.png", "V2_FloorDustTool_1_1.png"};

template <std::size_t N>
Action* forever(const char* const (&frames)[N]) {
    Animation* animation = Animation::create();
    for (const char* frame : frames) animation->addSpriteFrameWithFile(frame);
    animation->setDelayPerUnit(kToolFrameSeconds);
    return RepeatForever::create(Animate::create(animation));
}

}  // namespace

Action* sprayAnimation() {
    return forever(kSprayFrames);
}

Action* vacuumAnimation() {
    return forever(kVacuumFrames);
}

}  // namespace levels
