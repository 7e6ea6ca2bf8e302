#pragma once
// A decoded picture: straight (not premultiplied) RGBA8888, top row first.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Ref.hpp"

namespace platform {

class Image : public Ref {
public:
    Image() = default;
    // Decodes a PNG from the resources (a name) or from an absolute path. A picture name the
    // resources lack (or hold broken) gets the placeholder art of its table row instead, with
    // one log line per name, so that code which edits a picture's pixels still has some;
    // an absolute path that is missing or broken gives false (one log line says which).
    bool initWithImageFile(const std::string& nameOrPath);
    // True when the pixels are placeholder art for a missing picture.
    bool isPlaceholder() const { return m_placeholder; }
    // Decodes a PNG file at a path without logging; error says why it failed.
    bool loadPngFile(const std::string& path, std::string& error);
    bool initWithRawData(const std::uint8_t* rgba, int width, int height);
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    const std::uint8_t* getData() const { return m_pixels.data(); }
    std::uint8_t* getData() { return m_pixels.data(); }
    std::size_t getDataLen() const { return m_pixels.size(); }
    // Writes the pixels as a PNG file; false on failure.
    bool saveToFile(const std::string& path) const;
    // Writes straight RGBA8888 pixels (top row first) as a PNG file, quickly: one row filter
    // and a fast deflate level (a valid PNG, a little larger). False (with a log line) on
    // failure.
    static bool writePngFile(const std::string& path, const std::uint8_t* rgba, int width,
                             int height);

private:
    int m_width = 0;
    int m_height = 0;
    bool m_placeholder = false;
    std::vector<std::uint8_t> m_pixels;
};

}  // namespace platform
