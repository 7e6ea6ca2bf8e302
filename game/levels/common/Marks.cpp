/*
 * Answers whether sprites can be used, are being carried or lie under a point, reading only
 * opacity, tag, visibility and bounding box.
 */
#include "game/levels/common/Marks.hpp"

#include "game/levels/common/LevelConstants.hpp"

namespace levels {

bool isReady(const platform::Node* node) {
    return node->getOpacity() == kReady;
}

// An empty row counts as ready.
bool allReady(std::span<platform::Sprite* const> sprites) {
    for (const platform::Sprite* sprite : sprites) {
        if (!isReady(sprite)) return false;
    }
    return true;
}

bool isDragged(const platform::Node* node) {
    return node->getTag() == kDragged;
}

bool contains(const platform::Node* node, platform::Vec2 point) {
    return node->getBoundingBox().containsPoint(point);
}

// Where sprites overlap, the earlier one in the row wins, whatever its z. Visibility is tested
// separately because a hidden sprite can still have opacity 255.
int firstReadyUnder(std::span<platform::Sprite* const> sprites, platform::Vec2 point) {
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const platform::Sprite* sprite = sprites[i];
        if (sprite->isVisible() && isReady(sprite) && contains(sprite, point)) return int(i + 1);
    }
    return 0;
}

}  // namespace levels
