/*
 * Creates sprites and gives them their texture. The create functions share one helper that runs an
 * init step and hands back an autoreleased sprite, or nullptr on failure. Setting a picture by
 * name or by pointer ends in the same overload, which also sets the size.
 */
#include "platform/scene/Sprite.hpp"

#include "platform/render/TextureCache.hpp"

namespace platform {

namespace {

template <class Init>
Sprite* createSprite(Sprite* sprite, Init init) {
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

// Sprite's constructor is protected; these helpers live in the class's own functions.
Sprite* Sprite::create() {
    return createSprite(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& pictureName) {
    return createSprite(new Sprite(), [&](Sprite* s) { return s->initWithFile(pictureName); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createSprite(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& pictureName) {
    if (!init()) return false;
    setTexture(pictureName);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!init()) return false;
    setTexture(texture);
    return true;
}

void Sprite::setTexture(const std::string& pictureName) {
    // The pointer overload is virtual, so a subclass that overrides it sees pictures set by name
    // as well.
    setTexture(TextureCache::instance().addImage(pictureName));
}

void Sprite::setTexture(Texture2D* texture) {
    m_texture.reset(texture);
    // A null texture resets the size too, rather than keeping the old picture's.
    setContentSize(texture ? texture->getContentSize() : Size());
}

}  // namespace platform
