/*
 * Creates a sprite or a particle system from a file name, places it, hangs it under the parent and
 * returns the pointer so the level can keep driving it.
 */
#include "game/levels/common/Sprites.hpp"

namespace levels {

platform::Sprite* addSprite(platform::Node* parent, const std::string& picture,
                            platform::Vec2 place, int z) {
    platform::Sprite* sprite = platform::Sprite::create(picture);
    sprite->setPosition(place);
    parent->addChild(sprite, z);
    return sprite;
}

platform::ParticleSystem* stoppedParticle(platform::Node* parent, const std::string& file,
                                          platform::Vec2 place, int z, float scale) {
    platform::ParticleSystem* particle = platform::ParticleSystem::create(file);
    particle->setPosition(place);
    if (scale != 1.0f) particle->setScale(scale);
    parent->addChild(particle, z);
    // Stopped but still attached, so a later resetSystem, as in ToolChain::wear, starts it again.
    particle->stopSystem();
    return particle;
}

}  // namespace levels
