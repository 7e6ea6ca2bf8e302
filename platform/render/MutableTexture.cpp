#include "platform/render/MutableTexture.hpp"

#include <cmath>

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
    const std::size_t needed = std::size_t(width) * std::size_t(height) * 4;
    auto* texture = new MutableTexture();
    texture->m_straight.assign(needed, 0);
    // A short buffer fills what it has; the rest stays transparent.
    if (rgba) {
        const std::size_t copied = length < needed ? length : needed;
        std::copy(rgba, rgba + copied, texture->m_straight.begin());
    }
    if (!texture->initWithData(texture->m_straight.data(), width, height)) {
        delete texture;
        return nullptr;
    }
    (void)contentSize;  // the sprite showing it sets its own content size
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
}

void MutableTexture::setPixelAt(const Vec2& texel, const Color4B& color) {
    if (!(texel.x >= 0 && texel.y >= 0 && texel.x < float(m_width) && texel.y < float(m_height))) {
        return;
    }
    setPixelAt(int(std::floor(texel.x)), int(std::floor(texel.y)), color);
}

void MutableTexture::apply() {
    // Same size, so the renderer's view of the pixel buffer stays valid.
    const std::size_t count = std::size_t(m_width) * std::size_t(m_height);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = m_straight.data() + i * 4;
        m_pixels[i] = pixels::premultiply(p[0], p[1], p[2], p[3]);
    }
    m_opaque = scanOpaque();
    setRendererHandle(nullptr, nullptr);  // the renderer rebuilds its view on the next draw
}

}  // namespace platform
