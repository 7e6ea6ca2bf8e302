/*
 * Builds a level's completion key by appending its number, unpadded, so level 3 gives
 * LevelComplate_3.
 */
#include "game/levels/common/LevelKeys.hpp"

namespace levels {

std::string levelCompleteKey(int level) {
    return "LevelComplate_" + std::to_string(level);
}

}  // namespace levels
