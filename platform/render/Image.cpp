#include "platform/render/Image.hpp"

#include <png.h>

#include <cerrno>
#include <csetjmp>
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
// How pictures are written: see writePng.
constexpr int kPngRowFilter = PNG_FILTER_NONE;
constexpr int kPngDeflateLevel = 1;

// libpng reports errors by long jump; the message is kept for the caller.
void onPngError(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text) *text = message ? message : "unknown error";
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// Writes with libpng's full interface (the simple one cannot choose the filter or level);
// file and error stay outside the jump's reach.
bool writePng(std::FILE* file, const std::uint8_t* rgba, int width, int height, bool opaque,
              std::string& error) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows[std::size_t(y)] =
            const_cast<png_bytep>(rgba + std::size_t(y) * std::size_t(width) * 4);
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // Opaque pictures go without their alpha bytes (a quarter less to pack).
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // One cheap filter for every row instead of trying all five, and a fast deflate level:
    // frames of flat colours still pack well.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kPngRowFilter);
    png_set_compression_level(png, kPngDeflateLevel);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, opaque ? PNG_TRANSFORM_STRIP_FILLER_AFTER : PNG_TRANSFORM_IDENTITY,
                  nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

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
        log("Image: picture \"%s\" %s, using %dx%d placeholder pixels%s", nameOrPath.c_str(),
            path ? "is broken" : "is missing", info.width, info.height,
            Resources::instance().hasPictureRow(nameOrPath) ? ""
                                                            : " (no row in assets/pictures.tsv)");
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
    return writePngFile(path, m_pixels.data(), m_width, m_height, error);
}

bool Image::writePngFile(const std::string& path, const std::uint8_t* rgba, int width, int height,
                         std::string* error) {
    if (!rgba || width <= 0 || height <= 0 || width > kMaxRawSide || height > kMaxRawSide) {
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
    bool opaque = true;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    for (std::size_t i = 0; i < count && opaque; ++i) opaque = rgba[i * 4 + 3] == 0xFF;
    errno = 0;
    std::string encoder = "Write Error";
    bool written = writePng(file, rgba, width, height, opaque, encoder);
    // The system's reason (a full disk) says more than the encoder's "Write Error".
    std::string why = written ? "" : (errno ? std::strerror(errno) : encoder);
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
