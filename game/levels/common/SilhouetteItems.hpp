#pragma once
// Items a child carries onto their blinking silhouettes (the kitchen's movable items, the
// washroom's set items). Picked up, an item comes to the front and shows its silhouette; it
// is placed when the hit sprite, carried with it, meets the silhouette; let go anywhere else
// it slides home and the silhouette hides again. What follows a placing is the level's own.
//
//   touch began:  if (const int k = levels::pickSilhouetteItem(m_items, m_silhouettes, gp,
//                                                              m_frame)) m_dragged = k;
//   touch moved:  if (levels::carryToSilhouette(item, place, m_hitSprite, shadow)) placed(k);
//   touch ended:  if (levels::dropSilhouetteItem(item, home, shadow, m_frame)) ...
#include <cstdint>
#include <span>
#include <string>

#include "game/levels/common/LevelFrame.hpp"
#include "platform/Platform.hpp"

namespace levels {

// A silhouette's blink, forever: tint to (10, 10, 10) in `seconds`, then to (light, light,
// light) in `seconds`.
void blinkDark(platform::Node* silhouette, float seconds, std::uint8_t light);
// A blink between two colours, forever, `seconds` each way (the bench close-up's parts).
void blinkBetween(platform::Node* silhouette, float seconds, platform::Color3B dark,
                  platform::Color3B light);
// The right piece has landed: the blink stops, the silhouette shows its own colours and
// swells to 1.05 and back in 0.3 s each.
void settleSilhouette(platform::Node* silhouette);

// The first ready item (1-based) whose box holds the game-layer point, picked up: "Tap
// Button.mp3", z 10, carried, its silhouette shown and its round indicator hidden. 0 for none.
int pickSilhouetteItem(std::span<platform::Sprite* const> items,
                       std::span<platform::Sprite* const> silhouettes, platform::Vec2 gp,
                       LevelFrame& frame);

// How a level picks: which of two ready items under the finger wins, what the carried item
// looks like, and whether every round indicator hides (not only the item's own).
struct SilhouettePick {
    bool highestFirst = false;            // test from the last item down to the first
    const char* carriedFamily = nullptr;  // "%d" picture the item shows while carried
    bool hideAllIndicators = false;
};
int pickSilhouetteItem(std::span<platform::Sprite* const> items,
                       std::span<platform::Sprite* const> silhouettes, platform::Vec2 gp,
                       LevelFrame& frame, const SilhouettePick& how);

// A carried item and the hit sprite go to `place`; when the hit sprite meets the silhouette
// the item is placed (254, parked, no longer carried) and the answer is true.
bool carryToSilhouette(platform::Sprite* item, platform::Vec2 place, platform::Node* hitSprite,
                       const platform::Node* silhouette);

// A carried item let go: input locked 0.5 s, the silhouette hidden, "Tool Entry & Exit 1.mp3"
// and a 0.3 s slide home. False when the item was not carried.
bool dropSilhouetteItem(platform::Sprite* item, platform::Vec2 home, platform::Node* silhouette,
                        LevelFrame& frame);

// The same, and once home the item shows `restPicture` again.
bool dropSilhouetteItem(platform::Sprite* item, platform::Vec2 home, platform::Node* silhouette,
                        LevelFrame& frame, const std::string& restPicture);

}  // namespace levels
