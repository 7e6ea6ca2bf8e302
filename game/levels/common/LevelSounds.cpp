/*
 * Starts an effect on the shared audio engine and returns the id it gives.
 */
#include "game/levels/common/LevelSounds.hpp"

#include "platform/Platform.hpp"

namespace levels {

unsigned play(const char* clip, bool loop) {
    return platform::AudioEngine::instance().playEffect(clip, loop);
}

}  // namespace levels
