#pragma once
// The game in an SDL2 window: the phone's frame scaled to fit the screen, the mouse as one
// finger and touch events as fingers, Escape as the back key, focus as background and
// foreground, 60 frames a second in real time, sound through SDL2_mixer, and visible stand-ins
// for the activity's dialogs and ads.
#include <cstdint>
#include <functional>

#include "hosts/play/RunOptions.hpp"

namespace hosts {

// Lets a test drive the window: called after every frame with the frame's number; returning
// false ends the run as closing the window would.
struct DesktopDriver {
    std::function<bool(std::uint64_t frame, std::uint32_t windowId)> afterFrame;
};

// Exit status: 0 after a clean close, 2 when no window can be opened (one line on standard
// error says so and points at --headless).
int runDesktop(const RunOptions& options);
int runDesktop(const RunOptions& options, const DesktopDriver& driver);

}  // namespace hosts
