#include "platform/render/Texture2D.hpp"

#include <algorithm>

#include "platform/render/Image.hpp"
#include "platform/render/Pixels.hpp"

namespace platform {

namespace {

std::size_t g_liveBytes = 0;
std::size_t g_peakBytes = 0;

void account(std::size_t before, std::size_t after) {
    g_liveBytes = g_liveBytes - before + after;
    g_peakBytes = std::max(g_peakBytes, g_liveBytes);
}

}  // namespace

std::size_t Texture2D::liveBytes() {
    return g_liveBytes;
}
std::size_t Texture2D::peakBytes() {
    return g_peakBytes;
}
void Texture2D::resetPeakBytes() {
    g_peakBytes = g_liveBytes;
}

Texture2D::~Texture2D() {
    setRendererHandle(nullptr, nullptr);
    account(m_pixels.size() * sizeof(std::uint32_t), 0);
}

bool Texture2D::initWithImage(const Image* image) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
    return initWithData(image->getData(), image->getWidth(), image->getHeight());
}

bool Texture2D::initWithData(const std::uint8_t* rgba, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // The renderer's view of the old pixels goes before the pixels do.
    setRendererHandle(nullptr, nullptr);
    m_width = width;
    m_height = height;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    account(m_pixels.size() * sizeof(std::uint32_t), count * sizeof(std::uint32_t));
    if (!rgba) {
        m_pixels.assign(count, 0);
        m_opaque = false;
        return true;
    }
    m_pixels.resize(count);  // not zeroed: every pixel is written below
    std::uint32_t* out = m_pixels.data();
    // First every pixel as if opaque (premultiplied and straight then agree: red and blue
    // only trade places), in a loop the compiler makes wide, noting whether all are.
    std::uint32_t allAlpha = 0xFF000000u;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = rgba + i * 4;
        const std::uint32_t word = 0xFF000000u & (std::uint32_t(p[3]) << 24);
        allAlpha &= word;
        out[i] =
            word | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | std::uint32_t(p[2]);
    }
    m_opaque = allAlpha == 0xFF000000u;
    if (m_opaque) return true;
    // Then the see-through pixels, multiplied by their alpha.
    for (std::size_t i = 0; i < count; ++i) {
        if ((out[i] >> 24) == 0xFF) continue;
        const std::uint8_t* p = rgba + i * 4;
        out[i] = pixels::premultiply(p[0], p[1], p[2], p[3]);
    }
    return true;
}

bool Texture2D::scanOpaque() const {
    for (std::uint32_t p : m_pixels) {
        if ((p >> 24) != 0xFF) return false;
    }
    return !m_pixels.empty();
}

void Texture2D::setRendererHandle(void* handle, void (*destroy)(void*)) {
    if (m_handle && m_destroyHandle) m_destroyHandle(m_handle);
    m_handle = handle;
    m_destroyHandle = destroy;
}

}  // namespace platform
