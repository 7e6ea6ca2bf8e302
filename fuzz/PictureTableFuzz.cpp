// Any bytes as the placeholder table (assets/pictures.tsv): bad lines are skipped, and every
// size looked up afterwards is one a picture may have.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzFiles.hpp"
#include "platform/render/PictureLimits.hpp"
#include "platform/render/Resources.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform;
    fuzzfiles::quiet();
    const auto path = fuzzfiles::folder() / "pictures.tsv";
    fuzzfiles::writeFile(path, data, size);
    Resources& resources = Resources::instance();
    resources.clearPictureTable();
    resources.loadPictureTable(path.string());
    // Names from the bytes themselves, and a few of the game's.
    std::string names(reinterpret_cast<const char*>(data), size);
    for (const std::string& name :
         {names.substr(0, names.find('\t')), std::string("V1_Background.png"),
          std::string("V1_WallDirt_3.png"), std::string("Dummy.png"), std::string("%d")}) {
        const PictureInfo info = resources.pictureInfo(name);
        if (!pictureSizeAllowed(info.width, info.height)) std::abort();
    }
    resources.clearPictureTable();
    return 0;
}
