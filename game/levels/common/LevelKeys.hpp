#pragma once
// Stored-setting keys of the levels.
#include <string>

namespace levels {

// "LevelComplate_%d" for level n (1 to 14): true once the level has been completed.
std::string levelCompleteKey(int level);

}  // namespace levels
