/*
 * Creates empty, autoreleased animations and grows them frame by frame, asking the shared texture
 * cache for each named picture and holding the result by reference.
 */
#include "platform/scene/Animation.hpp"

#include "platform/render/TextureCache.hpp"

namespace platform {

Animation* Animation::create() {
    Animation* animation = new Animation();
    if (!animation->init()) {
        delete animation;
        return nullptr;
    }
    animation->autorelease();
    return animation;
}

void Animation::addSpriteFrameWithFile(const std::string& pictureName) {
    m_frames.emplace_back(TextureCache::instance().addImage(pictureName));
}

}  // namespace platform
