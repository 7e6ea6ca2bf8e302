#pragma once
// Adding the pictures of a level: one sprite, a row of sprites from a table of places, and a
// particle system that waits stopped.
//
//   Sprite* shadow = levels::addSprite(gameLayer, "V3_MoveItm_1.png", {331, 399}, /*z=*/1);
//   levels::addRow(m_wallCracks, gameLayer, "V2_WallCrack_%d.png", kWallCrackPositions, 1);
//   m_sparkle = levels::stoppedParticle(gameLayer, "MirrorStarPart.plist", {104, 807});
#include <array>
#include <cstddef>
#include <string>

#include "game/levels/common/TrashTask.hpp"
#include "platform/Platform.hpp"

namespace levels {

// The picture at `place` in `parent`, drawn at `z` (0: with the others, in creation order).
platform::Sprite* addSprite(platform::Node* parent, const std::string& picture,
                            platform::Vec2 place, int z = 0);

// Sprite k of the row (0-based) is `family` formatted with k + 1 (a name without "%d" serves
// every sprite), at places[k], drawn at `z`.
template <std::size_t N>
void addRow(std::array<platform::Sprite*, N>& row, platform::Node* parent,
            const std::string& family, const platform::Vec2 (&places)[N], int z = 0) {
    for (std::size_t k = 0; k < N; ++k) {
        row[k] = addSprite(parent, pictureName(family, int(k + 1)), places[k], z);
    }
}

// A particle system from `file` at `place`, scale `scale`, drawn at `z`, stopped.
platform::ParticleSystem* stoppedParticle(platform::Node* parent, const std::string& file,
                                          platform::Vec2 place, int z = 0, float scale = 1.0f);

}  // namespace levels
