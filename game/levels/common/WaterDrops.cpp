/*
 * Keeps a set of looping drops whose visibility alone records the progress of a step. The touch
 * methods flip drops that meet the hit sprite and return how many changed, so a caller can add the
 * results up without counting a drop twice in one direction. Call build first; calling it again
 * adds more drops.
 */
#include "game/levels/common/WaterDrops.hpp"

namespace levels {

using namespace platform;

namespace {
constexpr float kDripStepSeconds = 0.1f;
constexpr float kDripSeconds = 0.5f;
constexpr float kDripFall = 30;
}  // namespace

void WaterDrops::build(Node* parent, std::span<const Vec2> places, const std::string& picture,
                       int z) {
    for (std::size_t i = 0; i < places.size(); ++i) {
        Sprite* drop = Sprite::create(picture);
        drop->setPosition(places[i]);
        drop->setVisible(false);
        parent->addChild(drop, z);
        drop->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(kDripStepSeconds * float(i + 1)),
                             MoveBy::create(kDripSeconds, Vec2(0, -kDripFall)),
                             MoveBy::create(0, Vec2(0, kDripFall)))));
        m_drops.push_back(drop);
    }
}

int WaterDrops::showTouched(const Node* hit) {
    int shown = 0;
    for (Sprite* drop : m_drops) {
        // The box is tested where the drop has slipped to, up to 30 below its built place.
        if (!drop->isVisible() && hit->getBoundingBox().intersectsRect(drop->getBoundingBox())) {
            drop->setVisible(true);
            ++shown;
        }
    }
    return shown;
}

int WaterDrops::hideTouched(const Node* hit) {
    int hidden = 0;
    for (Sprite* drop : m_drops) {
        if (drop->isVisible() && hit->getBoundingBox().intersectsRect(drop->getBoundingBox())) {
            drop->setVisible(false);
            ++hidden;
        }
    }
    return hidden;
}

void WaterDrops::showAll() {
    for (Sprite* drop : m_drops) drop->setVisible(true);
}

void WaterDrops::hideAll() {
    for (Sprite* drop : m_drops) drop->setVisible(false);
}

int WaterDrops::shownCount() const {
    int shown = 0;
    for (const Sprite* drop : m_drops) shown += drop->isVisible() ? 1 : 0;
    return shown;
}

}  // namespace levels
