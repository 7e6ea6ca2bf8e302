/*
 * Draws node subtrees into an owned texture, which a child sprite displays. begin() pushes the
 * render texture on a shared stack, active() reports the top, and end() takes it off again.
 * drawSubtree() passes nodes to a Compositor made at first use and dropped by end(), while clear()
 * and newImage() work on the premultiplied pixels directly.
 */
#include "platform/scene/RenderTexture.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/render/Compositor.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/Pixels.hpp"
#include "platform/scene/Sprite.hpp"

namespace platform {

namespace {

// Render textures between begin() and end(), innermost last.
std::vector<RenderTexture*>& activeStack() {
    // A function-local static is built at first use, so it does not depend on the initialisation
    // order of other globals.
    static std::vector<RenderTexture*> stack;
    return stack;
}

// Largest side we allocate; a request beyond it is a caller's mistake.
constexpr int kMaxSide = 8192;

std::uint8_t unitToByte(float v) {
    // The negated test also catches NaN, which must not reach lround. An input of 0.5 gives 127.5,
    // rounded to 128.
    if (!(v > 0)) return 0;
    return v >= 1 ? 255 : std::uint8_t(std::lround(v * 255));
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* texture = new RenderTexture();
    if (!texture->initWithSize(width, height)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

RenderTexture::~RenderTexture() {
    // Removes every entry, as begin() may have pushed this object more than once; a leftover
    // pointer would let active() return a destroyed object.
    auto& stack = activeStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

bool RenderTexture::initWithSize(int width, int height) {
    if (!Node::init()) return false;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        log("RenderTexture: size %dx%d refused", width, height);
        return false;
    }
    auto* texture = new Texture2D();
    texture->initWithData(nullptr, width, height);
    m_texture.reset(texture);
    // m_texture holds its own reference by now, so the one from new is given up and the raw
    // pointer stays usable below.
    texture->release();
    // The picture is centred on the node, the right way up.
    setContentSize(Size(float(width), float(height)));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_sprite = Sprite::createWithTexture(texture);
    m_sprite->setPosition(float(width) / 2, float(height) / 2);
    addChild(m_sprite);
    return true;
}

void RenderTexture::begin() {
    activeStack().push_back(this);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    clear(r, g, b, a);
    begin();
}

void RenderTexture::end() {
    auto& stack = activeStack();
    // Ends this texture's drawing even when an inner one forgot its end().
    const auto it = std::find(stack.rbegin(), stack.rend(), this);
    if (it == stack.rend()) {
        log("RenderTexture: end() without begin()");
        return;
    }
    // it.base() points one past the match, so std::next(it).base() points at the match itself.
    // With A, B and C stacked, ending B erases B and C and leaves A on top.
    stack.erase(std::next(it).base(), stack.end());
    m_drawing.reset();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    if (!m_texture) return;
    const std::uint32_t word =
        pixels::premultiply(unitToByte(r), unitToByte(g), unitToByte(b), unitToByte(a));
    std::uint32_t* p = m_texture->premultipliedPixels();
    std::fill(p,
              p + std::size_t(m_texture->getPixelsWide()) * std::size_t(m_texture->getPixelsHigh()),
              word);
    m_texture->setRendererHandle(nullptr, nullptr);
}

RenderTexture* RenderTexture::active() {
    auto& stack = activeStack();
    return stack.empty() ? nullptr : stack.back();
}

void RenderTexture::drawSubtree(Node& node, const AffineTransform& parentToWorld) {
    if (!m_texture) return;
    // A second reference keeps the texture alive until this call returns, even if m_texture lets
    // go of it while nodes are drawn.
    RefPtr<Texture2D> keep = m_texture;
    if (!m_drawing) m_drawing = std::make_unique<Compositor>(*m_texture);
    m_drawing->drawNode(node, parentToWorld);
    // Cached views of the old pixels (tinted copies) are stale now.
    m_texture->setRendererHandle(nullptr, nullptr);
}

Image* RenderTexture::newImage() const {
    if (!m_texture) return nullptr;
    const int w = m_texture->getPixelsWide(), h = m_texture->getPixelsHigh();
    const std::uint32_t* p = m_texture->premultipliedPixels();
    std::vector<std::uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4);
    for (std::size_t i = 0; i < std::size_t(w) * std::size_t(h); ++i) {
        // Pixel i fills bytes i * 4 to i * 4 + 3, so pixel 2 lands in bytes 8 to 11.
        const Color4B c = pixels::unpremultiply(p[i]);
        rgba[i * 4] = c.r, rgba[i * 4 + 1] = c.g, rgba[i * 4 + 2] = c.b, rgba[i * 4 + 3] = c.a;
    }
    auto* image = new Image();
    image->initWithRawData(rgba.data(), w, h);
    return image;  // the caller owns the one reference
}

}  // namespace platform
