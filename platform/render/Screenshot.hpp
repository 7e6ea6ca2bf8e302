#pragma once
// The composited frame of the running scene as a PNG file.
#include <string>

namespace platform {

// Composites the running scene (or the fade under way) at the visible frame's size in design
// units times renderScale and writes it as a PNG. The same run gives the same bytes. False
// (with a log line) when the file cannot be written.
bool saveScreenshot(const std::string& path, float renderScale = 1);

}  // namespace platform
