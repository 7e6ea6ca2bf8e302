#pragma once
// A tool's life in a level: it waits off screen at 254 pulsing (createTool), enters its home
// slot and becomes ready (bringToolIn), is picked up (pickUpTool), returns home when released
// off target (releaseTool) and leaves after its task (sendToolAway).
//
//   m_tools[k] = levels::createTool(gameLayer, kToolPictures[k], kToolHomes[k], /*z=*/0);
//   levels::bringToolIn(m_tools[0], kToolHomes[0]);
//   levels::sendToolAway(tool, {1000, 0}, [this] { nextTool(); });
#include <functional>
#include <string>

#include "game/levels/common/LevelConstants.hpp"
#include "platform/Platform.hpp"

namespace levels {

// Scale pulse forever around a tool's own scale (the hall's tools): to base + rise in
// `halfSeconds`, back to base in `halfSeconds`.
void pulseAbove(platform::Node* node, float base, float rise = 0.1f,
                float halfSeconds = kPulseSeconds);
// Scale pulse forever: to `scale` in `halfSeconds`, back to 1 in `halfSeconds`.
void pulse(platform::Node* node, float scale, float halfSeconds = kPulseSeconds);

// Tool sprite at home + (offsetX, 0), opacity 254, pulsing between 1.1 and 1.0.
platform::Sprite* createTool(platform::Node* gameLayer, const std::string& picture,
                             platform::Vec2 home, int z, float offsetX = 1000);

// "Tool Entry & Exit 1.mp3"; moves home in `seconds` with an ease back-in-out; then 255 and
// the optional callback.
void bringToolIn(platform::Node* tool, platform::Vec2 home, std::function<void()> arrived = {},
                 float seconds = kToolEntrySeconds);

// "Tap Button.mp3"; drag tag 1; the pulse stops; tool and hit sprite at scale 1.
void pickUpTool(platform::Node* tool, platform::Node* hitSprite);

// Drag tag 0; back home at once; hit sprite parked; pulses between `pulseScale` and 1.0 (0.9
// in the early levels, 1.1 in the outdoor ones).
void releaseTool(platform::Node* tool, platform::Vec2 home, platform::Node* hitSprite,
                 float pulseScale = 0.9f);

// Drag tag 0 and 254; wait 0.5 s; "Panel Exit.mp3"; moves by `delta` in 0.5 s with an ease
// back-in; then the callback.
void sendToolAway(platform::Node* tool, platform::Vec2 delta, std::function<void()> gone);

// The pool net's way out: drag tag 0 and 254; wait 0.5 s; "Panel Entry.mp3"; a 1 s move with
// no ease to x 1500 (its y kept); then the callback.
void sendNetAway(platform::Node* tool, std::function<void()> gone);

// At once: drag tag 0 and 254; "Panel Exit.mp3"; a 0.5 s ease back-in move to x 1500 (its y
// kept); then the callback.
void sendToolOffRight(platform::Node* tool, std::function<void()> gone);

// A tool inside a popup leaves with no sound: its actions stop, drag tag 0 and 254, a 0.5 s
// ease back-in move 1500 units right; then the callback.
void slidePopupToolAway(platform::Node* tool, std::function<void()> gone = {});

// A tool inside a popup comes to its slot: wait `delay`; the clip (none: silent); a 0.5 s ease
// back-out move home; 255; then it pulses between 1.1 and 1.0 with `pulseHalfSeconds` halves.
void bringPopupToolIn(platform::Node* tool, platform::Vec2 home, float delay, const char* clip,
                      float pulseHalfSeconds);

}  // namespace levels
