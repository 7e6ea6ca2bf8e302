#pragma once
// Reading a sprite's availability mark and drag tag, and hit tests:
//
//   if (levels::isReady(item) && levels::contains(item, gp)) ...
//   if (const int k = levels::firstReadyUnder(m_toys, gp)) pickUp(k);   // 1-based, 0: none
#include <span>

#include "platform/Platform.hpp"

namespace levels {

// Opacity 255: the sprite may be tapped or picked up.
bool isReady(const platform::Node* node);
// Every sprite of the row is ready (a row of decoration slots or category marks).
bool allReady(std::span<platform::Sprite* const> sprites);
// Drag tag 1: the sprite follows the finger.
bool isDragged(const platform::Node* node);
// The node's box in its parent's space holds the point (edges included).
bool contains(const platform::Node* node, platform::Vec2 point);
// The first sprite of the row (1-based) that is visible, ready and under the point; 0 for none.
int firstReadyUnder(std::span<platform::Sprite* const> sprites, platform::Vec2 point);

}  // namespace levels
