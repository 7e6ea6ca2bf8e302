#pragma once
// The composited frame of the running scene as a PNG file.
#include <string>

namespace platform {

// Composites the running scene (or the fade under way) at the visible frame's size in design
// units times renderScale and writes it as a PNG. The same run gives the same bytes. False
// when the frame would be larger than a frame may be or the file cannot be written; error
// (when given) then says which, and nothing is logged.
bool saveScreenshot(const std::string& path, float renderScale = 1, std::string* error = nullptr);

}  // namespace platform
