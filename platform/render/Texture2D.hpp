#pragma once
// A picture ready for the compositor. Pixels are stored premultiplied; images stay straight
// and are converted on upload.
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Geometry.hpp"
#include "platform/core/Ref.hpp"

namespace platform {

class Image;

// An allocator whose new elements start unwritten: pixel buffers are filled right after they
// are sized, so zeroing them first is wasted work.
template <class T>
struct UnfilledAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnfilledAllocator<U>;
    };
    UnfilledAllocator() = default;
    template <class U>
    UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

class Texture2D : public Ref {
public:
    Texture2D() = default;
    ~Texture2D() override;
    bool initWithImage(const Image* image);
    // Straight RGBA8888, top row first; nullptr: transparent.
    bool initWithData(const std::uint8_t* rgba, int width, int height);
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return Size(float(m_width), float(m_height)); }
    // Premultiplied pixels in pixman's a8r8g8b8 order, top row first.
    const std::uint32_t* premultipliedPixels() const { return m_pixels.data(); }
    std::uint32_t* premultipliedPixels() { return m_pixels.data(); }
    // True when every pixel is fully opaque (lets the compositor copy instead of blend).
    bool isOpaque() const { return m_opaque; }
    // True when drawn for a picture the resources lack.
    bool isPlaceholder() const { return m_placeholder; }
    void setPlaceholder(bool placeholder) { m_placeholder = placeholder; }
    const std::string& getKey() const { return m_key; }
    void setKey(const std::string& key) { m_key = key; }
    // Opaque renderer-side data (pixman image); owned by the texture.
    void* rendererHandle() const { return m_handle; }
    void setRendererHandle(void* handle, void (*destroy)(void*));

    // Bytes of pixels held by all live textures, and the most they held since resetPeakBytes.
    static std::size_t liveBytes();
    static std::size_t peakBytes();
    static void resetPeakBytes();

protected:
    bool scanOpaque() const;
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t, UnfilledAllocator<std::uint32_t>> m_pixels;
    bool m_placeholder = false;
    bool m_opaque = false;
    std::string m_key;
    void* m_handle = nullptr;
    void (*m_destroyHandle)(void*) = nullptr;
};

}  // namespace platform
