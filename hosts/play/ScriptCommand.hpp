#pragma once
// One line of a run script, parsed. Which fields count depends on the kind.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/store/SettingsStore.hpp"

namespace hosts {

enum class CommandKind {
    Frames,          // count frames (wait is turned into frames when read)
    Down,            // touch down at (x1, y1), finger touchId
    Move,            // touch move
    Up,              // touch up
    Tap,             // down, one frame, up
    Moves,           // count moves at (x1, y1), one frame apart
    Path,            // count moves from (x1, y1) to (x2, y2), one frame apart
    Drag,            // down, path, up
    KeyBack,         // the back key
    Background,      // the app goes to the background
    Foreground,      // and comes back
    ClockSet,        // wall clock := seconds
    ClockAdvance,    // wall clock += seconds
    Java,            // name, signature, answer (true, false, void or missing)
    Native,          // name
    AdAvailable,     // name (unit), flag
    AdCallback,      // name (unit), answer (received, failed, present, dismiss, willdismiss)
    AdBannerHeight,  // count (pixels)
    Set,             // name (key), setting (typed value)
    Screenshot,      // name (file)
    ExpectSetting,   // name (key), answer (expected value as written)
    ExpectScene,     // name (class of the running scene's layer)
};

struct ScriptCommand {
    CommandKind kind = CommandKind::Frames;
    int line = 0;                          // 1-based line in the script
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // design units, origin bottom-left
    int touchId = 0;
    std::int64_t count = 0;    // frames, events or pixels
    std::int64_t seconds = 0;  // wall clock
    bool flag = false;
    std::string name;
    std::string signature;
    std::string answer;
    platform::SettingEntry setting;
};

struct Script {
    std::string fileName;  // as given, for "FILE:LINE:" messages
    std::vector<ScriptCommand> commands;
};

}  // namespace hosts
