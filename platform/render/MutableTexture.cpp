/*
 * Keeps two copies of a picture: straight RGBA bytes that callers read and write, and the
 * premultiplied words in m_pixels that are shown. Single-texel writes change only the straight
 * copy and widen a dirty box, which apply() later converts; bulk writers must report their box
 * through markWritten for the same to happen. fillRun updates both copies at once and needs no
 * box. m_translucent counts shown texels with alpha below 255, and every path that changes
 * m_pixels after creation keeps it in step, so opacity is known without a full scan.
 */
#include "platform/render/MutableTexture.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Image.hpp"
#include "platform/render/Pixels.hpp"

namespace platform {

MutableTexture* MutableTexture::create(const Image* image) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return nullptr;
    return create(image->getData(), image->getDataLen(), image->getWidth(), image->getHeight(),
                  Size(float(image->getWidth()), float(image->getHeight())));
}

MutableTexture* MutableTexture::create(const std::uint8_t* rgba, std::size_t length, int width,
                                       int height, const Size& contentSize) {
    if (width <= 0 || height <= 0) return nullptr;
    // Widened before multiplying, so that the product of two large sides is not computed in int.
    const std::size_t needed = std::size_t(width) * std::size_t(height) * 4;
    auto* texture = new MutableTexture();
    texture->m_straight.assign(needed, 0);
    // A short buffer fills what it has; the rest stays transparent.
    if (rgba) {
        const std::size_t copied = length < needed ? length : needed;
        std::copy(rgba, rgba + copied, texture->m_straight.begin());
    }
    // m_straight must be filled first, because the shown pixels are made from it here. On failure
    // the object is not yet autoreleased, so it is deleted directly.
    if (!texture->initWithData(texture->m_straight.data(), width, height)) {
        delete texture;
        return nullptr;
    }
    (void)contentSize;  // the sprite showing it sets its own content size
    // Needs the pixels that initWithData made; later edits only adjust this count by differences.
    texture->countTranslucent();
    texture->autorelease();
    return texture;
}

Color4B MutableTexture::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color4B{};
    const std::uint8_t* p =
        m_straight.data() + (std::size_t(y) * std::size_t(m_width) + std::size_t(x)) * 4;
    return Color4B{p[0], p[1], p[2], p[3]};
}

Color4B MutableTexture::pixelAt(const Vec2& texel) const {
    // Written as a negated "inside" test so that NaN, which fails every comparison, counts as
    // outside. It also keeps out-of-range floats away from the int conversion, which would be
    // undefined.
    if (!(texel.x >= 0 && texel.y >= 0 && texel.x < float(m_width) && texel.y < float(m_height))) {
        return Color4B{};
    }
    return pixelAt(int(std::floor(texel.x)), int(std::floor(texel.y)));
}

void MutableTexture::setPixelAt(int x, int y, const Color4B& color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    std::uint8_t* p =
        m_straight.data() + (std::size_t(y) * std::size_t(m_width) + std::size_t(x)) * 4;
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
    // The box excludes its far edge, so one texel is x to x + 1. The shown pixel stays old until
    // apply().
    markWritten(x, y, x + 1, y + 1);
}

void MutableTexture::setPixelAt(const Vec2& texel, const Color4B& color) {
    if (!(texel.x >= 0 && texel.y >= 0 && texel.x < float(m_width) && texel.y < float(m_height))) {
        return;
    }
    setPixelAt(int(std::floor(texel.x)), int(std::floor(texel.y)), color);
}

void MutableTexture::markWritten(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, m_width), y1 = std::min(y1, m_height);
    if (x1 <= x0 || y1 <= y0) return;
    // An empty box is replaced, not merged: its zeros would otherwise stretch the new box to the
    // top left corner.
    if (m_dirtyX1 <= m_dirtyX0) {
        m_dirtyX0 = x0, m_dirtyY0 = y0, m_dirtyX1 = x1, m_dirtyY1 = y1;
        return;
    }
    // One box covers all writes: columns 2 to 5 and then 10 to 12 give 2 to 12. The unwritten
    // texels between are converted again to the same value, which costs time only.
    m_dirtyX0 = std::min(m_dirtyX0, x0), m_dirtyY0 = std::min(m_dirtyY0, y0);
    m_dirtyX1 = std::max(m_dirtyX1, x1), m_dirtyY1 = std::max(m_dirtyY1, y1);
}

void MutableTexture::countTranslucent() {
    m_translucent = 0;
    for (const std::uint32_t p : m_pixels) m_translucent += (p >> 24) != 0xFF ? 1 : 0;
}

void MutableTexture::fillRun(int y, int x0, int x1, const Color4B& color) {
    if (y < 0 || y >= m_height) return;
    // x1 is included here, unlike in markWritten, so the last valid column is m_width - 1 and the
    // length below adds 1.
    x0 = std::max(x0, 0), x1 = std::min(x1, m_width - 1);
    if (x1 < x0) return;
    const std::size_t first = std::size_t(y) * std::size_t(m_width) + std::size_t(x0);
    const std::size_t count = std::size_t(x1 - x0 + 1);
    const std::uint8_t bytes[4] = {color.r, color.g, color.b, color.a};
    std::uint32_t straight = 0;
    // Copying the bytes keeps the order r, g, b, a in memory on any byte order; the shown word is
    // built by shifts instead.
    std::memcpy(&straight, bytes, 4);
    std::uint32_t* row = reinterpret_cast<std::uint32_t*>(m_straight.data()) + first;
    std::fill_n(row, count, straight);
    const std::uint32_t uploaded = pixels::premultiply(color.r, color.g, color.b, color.a);
    std::uint32_t* shown = m_pixels.data() + first;
    const bool opaque = (uploaded >> 24) == 0xFF;
    if (!(opaque && m_translucent == 0)) {  // an opaque run on an opaque picture changes no count
        std::size_t wasTranslucent = 0;
        for (std::size_t i = 0; i < count; ++i) wasTranslucent += (shown[i] >> 24) != 0xFF ? 1 : 0;
        // Swaps the run's old share for its new one: 10 texels of which 4 were translucent, filled
        // with a translucent colour, add 6.
        m_translucent = m_translucent - wasTranslucent + (opaque ? 0 : count);
    }
    std::fill_n(shown, count, uploaded);
}

void MutableTexture::apply() {
    // Renderings made from the old pixels go, whether or not anything was written.
    setRendererHandle(nullptr, nullptr);
    // Set before the early return because fillRun can change the count while the dirty box is
    // still empty.
    m_opaque = m_translucent == 0 && !m_pixels.empty();
    if (m_dirtyX1 <= m_dirtyX0) return;
    // Same size, so the renderer's view of the pixel buffer stays valid.
    for (int y = m_dirtyY0; y < m_dirtyY1; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(m_width);
        for (int x = m_dirtyX0; x < m_dirtyX1; ++x) {
            const std::size_t i = row + std::size_t(x);
            const std::uint8_t* p = m_straight.data() + i * 4;
            const std::uint32_t before = m_pixels[i];
            // Opaque texels (most of a coloured page) need no multiplication.
            const std::uint32_t after = p[3] == 255
                                            ? 0xFF000000u | (std::uint32_t(p[0]) << 16) |
                                                  (std::uint32_t(p[1]) << 8) | std::uint32_t(p[2])
                                            : pixels::premultiply(p[0], p[1], p[2], p[3]);
            // The old state is taken off before the new one is added; an old translucent texel is
            // already in the count, so the unsigned value does not wrap.
            m_translucent -= (before >> 24) != 0xFF ? 1 : 0;
            m_translucent += (after >> 24) != 0xFF ? 1 : 0;
            m_pixels[i] = after;
        }
    }
    m_opaque = m_translucent == 0 && !m_pixels.empty();
    m_dirtyX0 = m_dirtyY0 = m_dirtyX1 = m_dirtyY1 = 0;
}

}  // namespace platform
