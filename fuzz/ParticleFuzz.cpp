// Any bytes as a particle file: read, two seconds of updates, a draw. Every number is checked
// before use, so the sanitizers see no overflowing cast and the system stays within its limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzFiles.hpp"
#include "platform/core/Ref.hpp"
#include "platform/device/Random.hpp"
#include "platform/render/Compositor.hpp"
#include "platform/render/Resources.hpp"
#include "platform/render/TextureCache.hpp"
#include "platform/scene/ParticleSystem.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform;
    fuzzfiles::quiet();
    seedRandom(1);
    fuzzfiles::writeFile(fuzzfiles::folder() / "fuzz.plist", data, size);
    Resources::instance().setRoot(fuzzfiles::folder().string());
    {
        ParticleSystem* system = ParticleSystem::create("fuzz.plist");
        if (!system) std::abort();
        system->setPosition(32, 32);
        constexpr int kFrames = 120;  // two seconds at 60 a second
        for (int i = 0; i < kFrames; ++i) {
            system->update(1.0f / 60);
            if (system->getParticleCount() > system->getTotalParticles()) std::abort();
        }
        Compositor frame(64, 64, Rect(0, 0, 64, 64));
        frame.drawNode(*system, AffineTransform::identity());
        frame.flush();
    }
    AutoreleasePool::instance().drain();
    TextureCache::instance().reset();
    return 0;
}
