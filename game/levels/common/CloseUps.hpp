#pragma once
// Pushing a close-up scene (a popup scene of its own) over the level.
#include "platform/Platform.hpp"

namespace levels {

// Pushes the scene `create` builds over the level. A scene that cannot be built is skipped
// with the log line `skipped` (the level's steps after it still follow); once home has begun
// nothing is pushed.
void pushCloseUp(platform::Scene* (*create)(), const char* skipped);

}  // namespace levels
