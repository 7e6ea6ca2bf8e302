#include "platform/render/Image.hpp"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/core/Log.hpp"
#include "platform/render/PictureLimits.hpp"
#include "platform/render/PlaceholderArt.hpp"
#include "platform/render/Resources.hpp"

namespace platform {

namespace {

// Largest raw frame (a screenshot) taken in as an image.
constexpr int kMaxRawSide = 16384;

}  // namespace

bool Image::loadPngFile(const std::string& path, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    // Checked on the header, before the pixels are allocated.
    if (!pictureSizeAllowed(png.width, png.height)) {
        error = "its header asks for " + std::to_string(png.width) + "x" +
                std::to_string(png.height) + " pixels, more than a picture may have (" +
                std::to_string(kMaxPictureSide) + " a side, " + std::to_string(kMaxPicturePixels) +
                " in all)";
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;  // straight alpha, top row first
    // Not zeroed: the decoder writes every byte, and a file that ends early leaves the
    // untouched pages unused.
    PixelBuffer pixels;
    pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    m_width = int(png.width);
    m_height = int(png.height);
    m_pixels = std::move(pixels);
    png_image_free(&png);
    return true;
}

bool Image::initWithImageFile(const std::string& nameOrPath) {
    m_placeholder = false;
    const std::optional<std::string> path = Resources::instance().find(nameOrPath);
    std::string error = "not found";
    if (path && loadPngFile(*path, error)) return true;
    if (nameOrPath.empty() || std::filesystem::path(nameOrPath).is_absolute()) {
        log("Image: %s %s", nameOrPath.c_str(),
            path ? ("is not a readable PNG (" + error + ")").c_str() : "not found");
        return false;
    }
    // A picture of the game: its placeholder, as a texture would get.
    const PictureInfo info = Resources::instance().pictureInfo(nameOrPath);
    if (PlaceholderArt::announceOnce(nameOrPath)) {
        log("Image: picture \"%s\" %s, using %dx%d placeholder pixels", nameOrPath.c_str(),
            path ? "is broken" : "is missing", info.width, info.height);
    }
    const std::vector<std::uint8_t> art = PlaceholderArt::draw(nameOrPath, info);
    m_pixels.assign(art.begin(), art.end());
    m_width = info.width;
    m_height = info.height;
    m_placeholder = true;
    return true;
}

bool Image::initWithRawData(const std::uint8_t* rgba, int width, int height) {
    m_placeholder = false;
    if (width <= 0 || height <= 0 || width > kMaxRawSide || height > kMaxRawSide) {
        return false;
    }
    const std::size_t length = std::size_t(width) * std::size_t(height) * 4;
    m_width = width;
    m_height = height;
    if (rgba) {
        m_pixels.assign(rgba, rgba + length);
    } else {
        m_pixels.assign(length, 0);
    }
    return true;
}

bool Image::saveToFile(const std::string& path, std::string* error) const {
    if (m_width <= 0 || m_height <= 0 || m_pixels.empty()) {
        if (error) *error = "no pixels";
        return false;
    }
    // Written through our own stream, so that a short write (a full disk) is seen at the close.
    errno = 0;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        const std::string why = std::strerror(errno);
        if (error)
            *error = why;
        else
            log("Image: cannot write %s (%s)", path.c_str(), why.c_str());
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(m_width);
    png.height = png_uint_32(m_height);
    png.format = PNG_FORMAT_RGBA;
    errno = 0;
    bool written = png_image_write_to_stdio(&png, file, 0, m_pixels.data(), png_int_32(m_width * 4),
                                            nullptr) != 0;
    // The system's reason (a full disk) says more than the encoder's "Write Error".
    std::string why = written ? "" : (errno ? std::strerror(errno) : png.message);
    png_image_free(&png);
    errno = 0;
    if (std::fflush(file) != 0 || std::ferror(file)) {
        if (written) why = std::strerror(errno ? errno : EIO);
        written = false;
    }
    if (std::fclose(file) != 0 && written) {
        why = std::strerror(errno ? errno : EIO);
        written = false;
    }
    if (!written) {
        // No half picture left behind (only a plain file: never a device such as /dev/full).
        std::error_code ignored;
        if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
        if (error)
            *error = why;
        else
            log("Image: cannot write %s (%s)", path.c_str(), why.c_str());
    }
    return written;
}

}  // namespace platform
