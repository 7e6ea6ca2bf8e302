// Any bytes as a picture file of the resources: loaded through the texture cache, put on a
// sprite and drawn. A file that is not a PNG we take gets the placeholder; nothing else may
// happen (no crash, no allocation the header alone asks for).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzFiles.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Compositor.hpp"
#include "platform/render/PictureLimits.hpp"
#include "platform/render/Resources.hpp"
#include "platform/render/TextureCache.hpp"
#include "platform/scene/Sprite.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform;
    fuzzfiles::quiet();
    fuzzfiles::writeFile(fuzzfiles::folder() / "Fuzz.png", data, size);
    Resources::instance().setRoot(fuzzfiles::folder().string());
    TextureCache::instance().reset();
    {
        Sprite* sprite = Sprite::create("Fuzz.png");
        if (!sprite) std::abort();
        const Size size2 = sprite->getContentSize();
        if (!pictureSizeAllowed(std::int64_t(size2.width), std::int64_t(size2.height)))
            std::abort();
        sprite->setPosition(32, 32);
        Compositor frame(64, 64, Rect(0, 0, 64, 64));
        frame.drawNode(*sprite, AffineTransform::identity());
        frame.flush();
    }
    AutoreleasePool::instance().drain();
    TextureCache::instance().reset();
    return 0;
}
