/*
 * Takes an item through a drag by its tag: picking sets the dragged tag, carrying and dropping do
 * nothing without it, and a placing or a drop takes it off. Item k and silhouette k share an index
 * in their spans, so there must be at least as many silhouettes as items. After a placing, a later
 * drop call answers false and leaves the silhouette shown.
 */
#include "game/levels/common/SilhouetteItems.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/Marks.hpp"
#include "game/levels/common/TrashTask.hpp"
#include "game/levels/common/Wear.hpp"

namespace levels {

namespace {
constexpr int kCarriedZ = 10;  // a carried item is drawn over the room's other objects
}  // namespace

// Two tints in a row make one round, so with seconds at 0.5 a full blink takes 1 s.
void blinkDark(platform::Node* silhouette, float seconds, std::uint8_t light) {
    silhouette->runAction(platform::RepeatForever::create(
        platform::Sequence::create(platform::TintTo::create(seconds, 10, 10, 10),
                                   platform::TintTo::create(seconds, light, light, light))));
}

void blinkBetween(platform::Node* silhouette, float seconds, platform::Color3B dark,
                  platform::Color3B light) {
    silhouette->runAction(platform::RepeatForever::create(
        platform::Sequence::create(platform::TintTo::create(seconds, dark.r, dark.g, dark.b),
                                   platform::TintTo::create(seconds, light.r, light.g, light.b))));
}

void settleSilhouette(platform::Node* silhouette) {
    // The blink never ends by itself and can be at any shade, so it is stopped before white, which
    // means no tint, is set.
    silhouette->stopAllActions();
    silhouette->setColor(platform::Color3B::WHITE);
    silhouette->runAction(platform::Sequence::create(platform::ScaleTo::create(0.3f, 1.05f),
                                                     platform::ScaleTo::create(0.3f, 1.0f)));
}

int pickSilhouetteItem(std::span<platform::Sprite* const> items,
                       std::span<platform::Sprite* const> silhouettes, platform::Vec2 gp,
                       LevelFrame& frame) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        platform::Sprite* item = items[i];
        // An item that is not ready is passed over rather than ending the search, so a ready one
        // under the same point can still be picked.
        if (!contains(item, gp) || !isReady(item)) continue;
        const int k = int(i + 1);
        play(sounds::kTap);
        item->setLocalZOrder(kCarriedZ);
        item->setTag(kDragged);
        silhouettes[i]->setVisible(true);
        frame.hideIndicator(k);
        return k;
    }
    return 0;
}

int pickSilhouetteItem(std::span<platform::Sprite* const> items,
                       std::span<platform::Sprite* const> silhouettes, platform::Vec2 gp,
                       LevelFrame& frame, const SilhouettePick& how) {
    const int count = int(items.size());
    for (int i = 0; i < count; ++i) {
        // With 5 items k runs 5, 4, 3, 2, 1 for highestFirst and 1 to 5 otherwise; the first match
        // ends the search, so it wins where items overlap.
        const int k = how.highestFirst ? count - i : i + 1;
        platform::Sprite* item = items[std::size_t(k - 1)];
        if (!contains(item, gp) || !isReady(item)) continue;
        if (how.hideAllIndicators) frame.hideIndicators();
        play(sounds::kTap);
        item->setLocalZOrder(kCarriedZ);
        item->setTag(kDragged);
        silhouettes[std::size_t(k - 1)]->setVisible(true);
        frame.hideIndicator(k);
        if (how.carriedFamily != nullptr) {
            item->stopAllActions();
            item->setTexture(pictureName(how.carriedFamily, k));
        }
        return k;
    }
    return 0;
}

bool carryToSilhouette(platform::Sprite* item, platform::Vec2 place, platform::Node* hitSprite,
                       const platform::Node* silhouette) {
    if (!isDragged(item)) return false;
    item->setPosition(place);
    hitSprite->setPosition(place);
    // Both nodes have moved by now, so the test is made at this event's place; a miss leaves the
    // item carried.
    if (!overlaps(hitSprite, silhouette)) return false;
    item->setTag(kNotDragged);
    item->setOpacity(kWaiting);
    item->setPosition(kParked);
    return true;
}

bool dropSilhouetteItem(platform::Sprite* item, platform::Vec2 home, platform::Node* silhouette,
                        LevelFrame& frame) {
    if (!isDragged(item)) return false;
    item->setTag(kNotDragged);
    // The 0.5 s lock outlasts the 0.3 s slide, so the item is home before input opens again.
    frame.lockInput(0.5f);
    silhouette->setVisible(false);
    play(sounds::kToolEntry);
    item->runAction(platform::MoveTo::create(0.3f, home));
    return true;
}

}  // namespace levels

namespace levels {

bool dropSilhouetteItem(platform::Sprite* item, platform::Vec2 home, platform::Node* silhouette,
                        LevelFrame& frame, const std::string& restPicture) {
    if (!isDragged(item)) return false;
    item->setTag(kNotDragged);
    frame.lockInput(0.5f);
    silhouette->setVisible(false);
    play(sounds::kToolEntry);
    // The picture changes only after the slide. The lambda copies the name because the caller's
    // string may be gone by then.
    item->runAction(platform::Sequence::create(
        platform::MoveTo::create(0.3f, home),
        platform::CallFunc::create([item, restPicture] { item->setTexture(restPicture); })));
    return true;
}

}  // namespace levels
