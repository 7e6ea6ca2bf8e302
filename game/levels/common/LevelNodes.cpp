/*
 * Small steps on scene nodes: adding sprites, reading state, animating silhouettes and opening a
 * close-up scene. State is kept on the nodes themselves, availability in the opacity and dragging
 * in the tag, so nothing is stored here. The blink helpers start endless actions that run until
 * something stops them, which settleSilhouette does.
 */
#include "game/levels/common/LevelNodes.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/screens/SceneFlow.hpp"

using platform::Sequence;

namespace levels {

platform::Sprite* addSprite(platform::Node* parent, const std::string& picture,
                            platform::Vec2 place, int z) {
    platform::Sprite* sprite = platform::Sprite::create(picture);
    sprite->setPosition(place);
    parent->addChild(sprite, z);
    return sprite;
}

// The match is exact: a waiting sprite at 254 looks the same as a ready one at 255 but does not
// count as ready.
bool isReady(const platform::Node* node) {
    return node->getOpacity() == kReady;
}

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

unsigned play(const char* clip, bool loop) {
    return platform::AudioEngine::instance().playEffect(clip, loop);
}

// One round lasts twice the given seconds, darkening first. It never ends by itself.
void blinkDark(platform::Node* silhouette, float seconds, std::uint8_t light) {
    silhouette->runAction(platform::RepeatForever::create(
        Sequence::create(platform::TintTo::create(seconds, 10, 10, 10),
                         platform::TintTo::create(seconds, light, light, light))));
}

void blinkBetween(platform::Node* silhouette, float seconds, platform::Color3B dark,
                  platform::Color3B light) {
    silhouette->runAction(platform::RepeatForever::create(
        Sequence::create(platform::TintTo::create(seconds, dark.r, dark.g, dark.b),
                         platform::TintTo::create(seconds, light.r, light.g, light.b))));
}

void settleSilhouette(platform::Node* silhouette) {
    // The endless blink has to stop first, or it would go on tinting over the white set next.
    silhouette->stopAllActions();
    silhouette->setColor(platform::Color3B::WHITE);
    silhouette->runAction(Sequence::create(platform::ScaleTo::create(0.3f, 1.05f),
                                           platform::ScaleTo::create(0.3f, 1.0f)));
}

void pushCloseUp(platform::Scene* (*create)(), const char* skipped) {
    platform::Scene* scene = create != nullptr ? create() : nullptr;
    // A missing creator and a creator that returns null end the same way: the message is logged
    // and the current scene stays.
    if (scene == nullptr) {
        platform::log("%s", skipped);
        return;
    }
    SceneFlow::pushScene(scene);  // does nothing once home has begun
}

}  // namespace levels
