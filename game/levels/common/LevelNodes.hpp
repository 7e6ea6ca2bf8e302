#pragma once
// Small steps every level scene takes with its nodes: adding a picture, reading a sprite's
// availability mark and drag tag, hit tests, effects, the dark blink of a silhouette and its
// settling when the right piece lands on it, and pushing a close-up scene that may fail to build.
//
//   Sprite* shadow = levels::addSprite(gameLayer, "V3_MoveItm_1.png", {331, 399}, /*z=*/1);
//   levels::blinkDark(shadow, /*seconds=*/0.5f, /*light=*/100);
//   if (levels::isReady(item) && levels::contains(item, gp)) ...
#include <cstdint>
#include <span>
#include <string>

#include "platform/Platform.hpp"

namespace levels {

// The picture at `place` in `parent`, drawn at `z` (0: with the others, in creation order).
platform::Sprite* addSprite(platform::Node* parent, const std::string& picture,
                            platform::Vec2 place, int z = 0);

// Opacity 255: the sprite may be tapped or picked up.
bool isReady(const platform::Node* node);
// Every sprite of the row is ready (a row of decoration slots or category marks).
bool allReady(std::span<platform::Sprite* const> sprites);
// Drag tag 1: the sprite follows the finger.
bool isDragged(const platform::Node* node);
// The node's box in its parent's space holds the point (edges included).
bool contains(const platform::Node* node, platform::Vec2 point);

// Plays an effect at full pitch, centre pan and full gain; its id.
unsigned play(const char* clip, bool loop = false);

// A silhouette's blink, forever: tint to (10, 10, 10) in `seconds`, then to (light, light,
// light) in `seconds`.
void blinkDark(platform::Node* silhouette, float seconds, std::uint8_t light);
// A blink between two colours, forever, `seconds` each way (the bench close-up's parts).
void blinkBetween(platform::Node* silhouette, float seconds, platform::Color3B dark,
                  platform::Color3B light);
// The right piece has landed: the blink stops, the silhouette shows its own colours and
// swells to 1.05 and back in 0.3 s each.
void settleSilhouette(platform::Node* silhouette);

// Pushes the scene `create` builds over the level. A scene that cannot be built is skipped
// with the log line `skipped` (the level's steps after it still follow); once home has begun
// nothing is pushed.
void pushCloseUp(platform::Scene* (*create)(), const char* skipped);

}  // namespace levels
