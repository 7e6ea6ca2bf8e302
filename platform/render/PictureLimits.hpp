#pragma once
// The largest picture the platform decodes from a file or draws as a placeholder: a side and a
// pixel budget (64 MiB of RGBA). A PNG header asking for more is refused before anything is
// allocated, so a few bytes cannot make the game reserve gigabytes.
#include <cstdint>

namespace platform {

constexpr std::int64_t kMaxPictureSide = 8192;
constexpr std::int64_t kMaxPicturePixels = 16LL * 1024 * 1024;

constexpr bool pictureSizeAllowed(std::int64_t width, std::int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

}  // namespace platform
