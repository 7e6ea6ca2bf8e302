#pragma once
// A decoded picture: straight (not premultiplied) RGBA8888, top row first.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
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
    // Writes the pixels as a PNG file; false on failure, with why in error when given (then
    // nothing is logged).
    bool saveToFile(const std::string& path, std::string* error = nullptr) const;
    // Writes straight RGBA8888 pixels (top row first) as a PNG file, quickly: one row filter,
    // a fast deflate level, no alpha bytes when every pixel is opaque (a valid PNG, a little
    // larger than the smallest). False on failure, with why as saveToFile says.
    static bool writePngFile(const std::string& path, const std::uint8_t* rgba, int width,
                             int height, std::string* error = nullptr);

private:
    int m_width = 0;
    int m_height = 0;
    bool m_placeholder = false;
    // Bytes that are left as they are when the buffer grows: a decoder fills them.
    template <class T>
    struct UninitializedAllocator : std::allocator<T> {
        template <class U>
        struct rebind {
            using other = UninitializedAllocator<U>;
        };
        UninitializedAllocator() = default;
        template <class U>
        UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
        template <class U>
        void construct(U* p) noexcept {
            ::new (static_cast<void*>(p)) U;
        }
        template <class U, class... Args>
        void construct(U* p, Args&&... args) {
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
        }
    };
    using PixelBuffer = std::vector<std::uint8_t, UninitializedAllocator<std::uint8_t>>;
    PixelBuffer m_pixels;
};

}  // namespace platform
