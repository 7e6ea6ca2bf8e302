#include "platform/render/Compositor.hpp"

#include <pixman.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>

#include "platform/core/Log.hpp"
#include "platform/director/Director.hpp"
#include "platform/director/TransitionFade.hpp"
#include "platform/render/Pixels.hpp"
#include "platform/render/Texture2D.hpp"
#include "platform/scene/Node.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {

namespace {

// A texture drawn once through a turning or scaling transform (its fractional offset
// included), kept while the same transform comes back frame after frame. Without an image it
// is a transform seen once (a note), drawn directly.
struct TransformedPicture {
    pixman_image_t* image = nullptr;
    pixman_image_t* source = nullptr;           // the view it was drawn from (plain or tinted)
    AffineTransform local;                      // texel -> pixels, offset within one pixel
    int x0 = 0, y0 = 0, width = 0, height = 0;  // its box relative to the whole-pixel offset
    std::uint64_t lastUse = 0;
    bool opaque = false;  // every pixel of its box is opaque (kept as x8r8g8b8, copied)
    std::size_t bytes() const { return image ? std::size_t(width) * std::size_t(height) * 4 : 0; }
};

// Transforms seen once, kept per texture to recognise the ones that come back; pictures that
// turn every frame leave a note each time, so the oldest go.
constexpr std::size_t kNotesPerTexture = 16;
// The kept renderings of all textures share this much memory; past it the least recently
// used go (a scene of hundreds of turned copies of a few pictures keeps them all).
constexpr std::size_t kKeptRenderingBytes = std::size_t(64) << 20;

// What the compositor keeps beside a texture: pixman's views of its pixels (with alpha, and
// as opaque when every pixel is), a tinted copy for the last tint asked for, and its recent
// transformed renderings.
struct TextureHandle {
    pixman_image_t* argb = nullptr;
    pixman_image_t* xrgb = nullptr;
    std::vector<std::uint32_t> tinted;
    pixman_image_t* tintedImage = nullptr;
    Color3B tint = Color3B::WHITE;
    const std::uint32_t* source = nullptr;  // the pixels the views were made for
    bool opaque = false;
    std::vector<TransformedPicture> transformed;
};

// Every live handle and the bytes their kept renderings hold.
struct KeptRenderings {
    std::vector<TextureHandle*> handles;
    std::size_t bytes = 0;
    std::uint64_t clock = 0;
};

KeptRenderings& keptRenderings() {
    // Never destroyed: textures still cached when the process ends (the texture cache is a
    // static too, possibly destroyed after this) drop their handles through it.
    static KeptRenderings* kept = new KeptRenderings();
    return *kept;
}

// Drops a rendering's pixels; its transform stays as a note.
void dropRendering(TransformedPicture& picture) {
    if (!picture.image) return;
    keptRenderings().bytes -= picture.bytes();
    pixman_image_unref(picture.image);
    picture.image = nullptr;
}

// Makes room for bytes more of kept renderings: the least recently used of any texture go.
void makeRoomFor(std::size_t bytes) {
    KeptRenderings& kept = keptRenderings();
    while (kept.bytes > 0 && kept.bytes + bytes > kKeptRenderingBytes) {
        TransformedPicture* oldest = nullptr;
        for (TextureHandle* handle : kept.handles) {
            for (TransformedPicture& picture : handle->transformed) {
                if (picture.image && (!oldest || picture.lastUse < oldest->lastUse)) {
                    oldest = &picture;
                }
            }
        }
        if (!oldest) break;
        dropRendering(*oldest);
    }
}

void destroyHandle(void* pointer) {
    auto* handle = static_cast<TextureHandle*>(pointer);
    if (handle->argb) pixman_image_unref(handle->argb);
    if (handle->xrgb) pixman_image_unref(handle->xrgb);
    if (handle->tintedImage) pixman_image_unref(handle->tintedImage);
    for (TransformedPicture& picture : handle->transformed) dropRendering(picture);
    auto& handles = keptRenderings().handles;
    handles.erase(std::remove(handles.begin(), handles.end(), handle), handles.end());
    delete handle;
}

TextureHandle& handleOf(const Texture2D& constTexture) {
    // The handle is renderer-side cache; building it does not change the picture.
    auto& texture = const_cast<Texture2D&>(constTexture);
    auto* handle = static_cast<TextureHandle*>(texture.rendererHandle());
    if (handle && handle->source == texture.premultipliedPixels()) return *handle;
    handle = new TextureHandle();
    const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
    handle->source = texture.premultipliedPixels();
    handle->argb =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, texture.premultipliedPixels(), w * 4);
    if (texture.isOpaque()) {
        handle->xrgb =
            pixman_image_create_bits(PIXMAN_x8r8g8b8, w, h, texture.premultipliedPixels(), w * 4);
        handle->opaque = true;
    }
    texture.setRendererHandle(handle, destroyHandle);
    keptRenderings().handles.push_back(handle);
    return *handle;
}

pixman_image_t* tintedImage(const Texture2D& texture, TextureHandle& handle, const Color3B& tint) {
    if (!handle.tintedImage || !(handle.tint == tint)) {
        const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
        const std::uint32_t* source = texture.premultipliedPixels();
        handle.tinted.resize(std::size_t(w) * std::size_t(h));
        for (std::size_t i = 0; i < handle.tinted.size(); ++i) {
            const std::uint32_t p = source[i];
            handle.tinted[i] = (p & 0xFF000000u) |
                               (std::uint32_t(pixels::mul255((p >> 16) & 0xFF, tint.r)) << 16) |
                               (std::uint32_t(pixels::mul255((p >> 8) & 0xFF, tint.g)) << 8) |
                               std::uint32_t(pixels::mul255(p & 0xFF, tint.b));
        }
        if (handle.tintedImage) {
            // Renderings made from the old tint go with it (a new image may reuse its address).
            auto& kept = handle.transformed;
            for (TransformedPicture& picture : kept) {
                if (picture.source == handle.tintedImage) dropRendering(picture);
            }
            kept.erase(std::remove_if(kept.begin(), kept.end(),
                                      [&handle](const TransformedPicture& picture) {
                                          return picture.source == handle.tintedImage;
                                      }),
                       kept.end());
            pixman_image_unref(handle.tintedImage);
        }
        handle.tintedImage =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, handle.tinted.data(), w * 4);
        handle.tint = tint;
    }
    return handle.tintedImage;
}

pixman_op_t opFor(const BlendFunc& blend) {
    using F = BlendFactor;
    if (blend.dst == F::OneMinusSrcAlpha && (blend.src == F::One || blend.src == F::SrcAlpha)) {
        return PIXMAN_OP_OVER;
    }
    if (blend.dst == F::One && (blend.src == F::One || blend.src == F::SrcAlpha)) {
        return PIXMAN_OP_ADD;
    }
    if (blend.src == F::Zero && blend.dst == F::OneMinusSrcAlpha) return PIXMAN_OP_OUT_REVERSE;
    if (blend.src == F::Zero && blend.dst == F::One) return PIXMAN_OP_DST;
    if (blend.src == F::One && blend.dst == F::Zero) return PIXMAN_OP_SRC;
    if (blend.src == F::Zero && blend.dst == F::Zero) return PIXMAN_OP_CLEAR;
    static std::set<std::pair<int, int>> reported;
    if (reported.insert({int(blend.src), int(blend.dst)}).second) {
        log("Compositor: blend (%d, %d) is drawn as normal alpha", int(blend.src), int(blend.dst));
    }
    return PIXMAN_OP_OVER;
}

pixman_color_t pixmanColor(const Color4B& premultiplied) {
    const auto wide = [](std::uint8_t v) { return std::uint16_t(v * 257); };
    return pixman_color_t{wide(premultiplied.r), wide(premultiplied.g), wide(premultiplied.b),
                          wide(premultiplied.a)};
}

Color4B premultipliedColor(const Color4B& straight) {
    return Color4B{pixels::mul255(straight.r, straight.a), pixels::mul255(straight.g, straight.a),
                   pixels::mul255(straight.b, straight.a), straight.a};
}

bool near(double value, double target) {
    return std::fabs(value - target) < 1e-4;
}

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Bounding pixels of points, widened by margin and clipped to the frame.
PixelBox boxOf(const std::vector<Vec2>& points, int width, int height, int margin) {
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Vec2& p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const auto clampTo = [](float v, int hi) {
        if (!(v > 0)) return 0;  // NaN too
        return v >= float(hi) ? hi : int(v);
    };
    PixelBox box;
    box.x0 = clampTo(std::floor(minX) - float(margin), width);
    box.y0 = clampTo(std::floor(minY) - float(margin), height);
    box.x1 = clampTo(std::ceil(maxX) + float(margin), width);
    box.y1 = clampTo(std::ceil(maxY) + float(margin), height);
    return box;
}

pixman_triangle_t triangle(Vec2 a, Vec2 b, Vec2 c, float dx, float dy) {
    const auto point = [dx, dy](Vec2 p) {
        return pixman_point_fixed_t{pixman_double_to_fixed(double(p.x - dx)),
                                    pixman_double_to_fixed(double(p.y - dy))};
    };
    return pixman_triangle_t{point(a), point(b), point(c)};
}

// Keeps points inside a generous range so that fixed-point coordinates cannot overflow.
Vec2 tame(Vec2 p) {
    const auto one = [](float v) {
        constexpr float kLimit = 30000;
        return std::isfinite(v) ? std::clamp(v, -kLimit, kLimit) : 0.0f;
    };
    return Vec2(one(p.x), one(p.y));
}

// pixman maps destination pixels to source texels: the inverse of m with translation (tx, ty),
// for a destination whose pixel (0, 0) is frame pixel (x0, y0).
pixman_transform_t inverseOf(const AffineTransform& m, double tx, double ty, int x0, int y0) {
    const double det = double(m.a) * double(m.d) - double(m.b) * double(m.c);
    const double ia = double(m.d) / det, ib = -double(m.b) / det;
    const double ic = -double(m.c) / det, id = double(m.a) / det;
    const double itx = -(ia * tx + ic * ty) + ia * x0 + ic * y0;
    const double ity = -(ib * tx + id * ty) + ib * x0 + id * y0;
    pixman_transform_t inverse;
    pixman_transform_init_identity(&inverse);
    inverse.matrix[0][0] = pixman_double_to_fixed(ia);
    inverse.matrix[0][1] = pixman_double_to_fixed(ic);
    inverse.matrix[0][2] = pixman_double_to_fixed(itx);
    inverse.matrix[1][0] = pixman_double_to_fixed(ib);
    inverse.matrix[1][1] = pixman_double_to_fixed(id);
    inverse.matrix[1][2] = pixman_double_to_fixed(ity);
    return inverse;
}

bool sameTransform(const AffineTransform& a, const AffineTransform& b) {
    constexpr float kSame = 1e-4f;
    return std::fabs(a.a - b.a) < kSame && std::fabs(a.b - b.b) < kSame &&
           std::fabs(a.c - b.c) < kSame && std::fabs(a.d - b.d) < kSame &&
           std::fabs(a.tx - b.tx) < 1e-3f && std::fabs(a.ty - b.ty) < 1e-3f;
}

// The texture's rendering through local (texel -> pixels within one pixel of the origin). A
// transform seen for the first time is only noted (nullptr: draw directly), so that pictures
// turning every frame pay nothing extra; when it comes back it is drawn once and kept. Copies
// of one picture under one transform share the rendering.
TransformedPicture* transformedPicture(TextureHandle& handle, pixman_image_t* source,
                                       const AffineTransform& local, bool unrotated,
                                       pixman_filter_t filter, pixman_repeat_t repeat, int tw,
                                       int th) {
    const std::uint64_t now = ++keptRenderings().clock;
    std::size_t found = handle.transformed.size();
    for (std::size_t i = 0; i < handle.transformed.size(); ++i) {
        TransformedPicture& picture = handle.transformed[i];
        if (picture.source == source && sameTransform(picture.local, local)) {
            picture.lastUse = now;
            if (picture.image) return &picture;
            found = i;
            break;
        }
    }
    if (found == handle.transformed.size()) {
        // A new note, in place of the oldest when there are enough.
        std::size_t notes = 0;
        TransformedPicture* oldestNote = nullptr;
        for (TransformedPicture& picture : handle.transformed) {
            if (picture.image) continue;
            ++notes;
            if (!oldestNote || picture.lastUse < oldestNote->lastUse) oldestNote = &picture;
        }
        TransformedPicture note;
        note.source = source;
        note.local = local;
        note.lastUse = now;
        if (notes >= kNotesPerTexture && oldestNote) {
            *oldestNote = note;
        } else {
            handle.transformed.push_back(note);
        }
        return nullptr;
    }
    std::vector<Vec2> corners = {local.apply(Vec2(0, 0)), local.apply(Vec2(float(tw), 0)),
                                 local.apply(Vec2(float(tw), float(th))),
                                 local.apply(Vec2(0, float(th)))};
    if (unrotated) {
        for (Vec2& p : corners) p = Vec2(std::round(p.x), std::round(p.y));
    }
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const int margin = unrotated ? 0 : 1;
    const int x0 = int(std::floor(minX)) - margin;
    const int y0 = int(std::floor(minY)) - margin;
    const int width = std::max(1, int(std::ceil(maxX)) + margin - x0);
    const int height = std::max(1, int(std::ceil(maxY)) + margin - y0);
    makeRoomFor(std::size_t(width) * std::size_t(height) * 4);
    TransformedPicture& picture = handle.transformed[found];
    picture.x0 = x0, picture.y0 = y0, picture.width = width, picture.height = height;
    // An opaque picture scaled without turning fills its whole box (edge texels clamped).
    picture.opaque = handle.opaque && unrotated && repeat == PIXMAN_REPEAT_PAD;
    picture.image = pixman_image_create_bits(picture.opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8,
                                             width, height, nullptr, 0);
    if (!picture.image) return nullptr;
    keptRenderings().bytes += picture.bytes();
    pixman_transform_t inverse =
        inverseOf(local, double(local.tx), double(local.ty), picture.x0, picture.y0);
    pixman_image_set_transform(source, &inverse);
    pixman_image_set_filter(source, filter, nullptr, 0);
    pixman_image_set_repeat(source, repeat);
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, picture.image, 0, 0, 0, 0, 0, 0,
                             picture.width, picture.height);
    pixman_image_set_transform(source, nullptr);
    pixman_image_set_repeat(source, PIXMAN_REPEAT_NONE);
    return &picture;
}

using Recorded = Compositor::RecordedComposite;

// pixman_image_composite32 onto the frame, also noted in a recording when one is kept.
void compositeOnto(std::vector<Recorded>* record, pixman_op_t op, pixman_image_t* source,
                   pixman_image_t* mask, pixman_image_t* target, int srcX, int srcY, int maskX,
                   int maskY, int dstX, int dstY, int width, int height,
                   const pixman_transform_t* transform = nullptr,
                   pixman_filter_t filter = PIXMAN_FILTER_NEAREST,
                   pixman_repeat_t repeat = PIXMAN_REPEAT_NONE) {
    pixman_image_composite32(op, source, mask, target, srcX, srcY, maskX, maskY, dstX, dstY, width,
                             height);
    if (!record) return;
    Recorded entry;
    entry.op = int(op);
    entry.source = pixman_image_ref(source);
    entry.mask = mask ? pixman_image_ref(mask) : nullptr;
    if (transform) {
        entry.transformed = true;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) entry.transform[r][c] = transform->matrix[r][c];
        }
    }
    entry.filter = int(filter);
    entry.repeat = int(repeat);
    entry.srcX = srcX, entry.srcY = srcY, entry.maskX = maskX, entry.maskY = maskY;
    entry.dstX = dstX, entry.dstY = dstY, entry.width = width, entry.height = height;
    record->push_back(entry);
}

}  // namespace

Compositor::Compositor(int width, int height, const Rect& view) : m_view(view) {
    width = std::max(1, width);
    height = std::max(1, height);
    m_ownPixels.assign(std::size_t(width) * std::size_t(height), 0);
    initTarget(width, height, m_ownPixels.data());
}

Compositor::Compositor(Texture2D& target)
    : m_view(0, 0, float(target.getPixelsWide()), float(target.getPixelsHigh())) {
    initTarget(target.getPixelsWide(), target.getPixelsHigh(), target.premultipliedPixels());
}

Compositor::~Compositor() {
    for (auto& [key, image] : m_solids) pixman_image_unref(static_cast<pixman_image_t*>(image));
    if (m_image) pixman_image_unref(static_cast<pixman_image_t*>(m_image));
}

void Compositor::initTarget(int width, int height, std::uint32_t* pixels) {
    m_width = width;
    m_height = height;
    m_target = pixels;
    m_image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, pixels, width * 4);
    m_frameImage = m_image;
    const float sx = m_view.size.width > 0 ? float(width) / m_view.size.width : 1;
    const float sy = m_view.size.height > 0 ? float(height) / m_view.size.height : 1;
    m_worldToFrame = AffineTransform{
        sx, 0, 0, -sy, -sx * m_view.origin.x, sy * (m_view.origin.y + m_view.size.height)};
}

Rect Compositor::visibleRect() {
    Director* director = Director::getInstance();
    return Rect(director->getVisibleOrigin(), director->getVisibleSize());
}

bool Compositor::visibleFrameFits(float renderScale, std::int64_t& width, std::int64_t& height) {
    const Rect visible = visibleRect();
    const double w = std::max(1.0, std::round(double(visible.size.width) * double(renderScale)));
    const double h = std::max(1.0, std::round(double(visible.size.height) * double(renderScale)));
    const double side = double(kMaxFrameSide);
    width = std::int64_t(std::min(w, side * side));
    height = std::int64_t(std::min(h, side * side));
    return w <= side && h <= side && w * h <= double(kMaxFramePixels);
}

std::unique_ptr<Compositor> Compositor::forVisibleFrame(float renderScale) {
    if (!(renderScale > 0) || renderScale > 8) renderScale = 1;
    std::int64_t fitW = 0, fitH = 0;
    while (!visibleFrameFits(renderScale, fitW, fitH) && renderScale > 1.0f / 64) renderScale /= 2;
    const Rect visible = visibleRect();
    const int w = std::max(1, int(std::lround(visible.size.width * renderScale)));
    const int h = std::max(1, int(std::lround(visible.size.height * renderScale)));
    // Whole pixels at exactly renderScale per unit (so that unscaled pictures are copied, not
    // filtered): the view grows or shrinks by the rounding, evenly on both sides.
    const Size size(float(w) / renderScale, float(h) / renderScale);
    const Vec2 origin(visible.getMidX() - size.width / 2, visible.getMidY() - size.height / 2);
    return std::make_unique<Compositor>(w, h, Rect(origin, size));
}

void* Compositor::solidImage(const Color4B& premultiplied, bool componentAlpha) {
    // Opacities and particle tints repeat from frame to frame; past this many, start over.
    constexpr std::size_t kMaxKept = 512;
    const std::uint64_t key =
        (std::uint64_t(componentAlpha) << 32) | (std::uint64_t(premultiplied.a) << 24) |
        (std::uint64_t(premultiplied.r) << 16) | (std::uint64_t(premultiplied.g) << 8) |
        std::uint64_t(premultiplied.b);
    auto it = m_solids.find(key);
    if (it == m_solids.end()) {
        if (m_solids.size() >= kMaxKept) {
            for (auto& [k, image] : m_solids)
                pixman_image_unref(static_cast<pixman_image_t*>(image));
            m_solids.clear();
        }
        pixman_color_t c = pixmanColor(premultiplied);
        pixman_image_t* image = pixman_image_create_solid_fill(&c);
        if (componentAlpha) pixman_image_set_component_alpha(image, 1);
        it = m_solids.emplace(key, image).first;
    }
    return pixman_image_ref(static_cast<pixman_image_t*>(it->second));
}

void Compositor::releaseRecorded(std::vector<RecordedComposite>& list) {
    for (RecordedComposite& entry : list) {
        if (entry.source) pixman_image_unref(static_cast<pixman_image_t*>(entry.source));
        if (entry.mask) pixman_image_unref(static_cast<pixman_image_t*>(entry.mask));
    }
    list.clear();
}

void Compositor::clear(const Color4B& color) {
    const Color4B p = premultipliedColor(color);
    const std::uint32_t word = (std::uint32_t(p.a) << 24) | (std::uint32_t(p.r) << 16) |
                               (std::uint32_t(p.g) << 8) | std::uint32_t(p.b);
    std::fill(m_target, m_target + std::size_t(m_width) * std::size_t(m_height), word);
    touch(0, 0, m_width, m_height);
    if (m_image == m_frameImage) m_clearPending = false;
}

void Compositor::drawNode(Node& node, const AffineTransform& parentToWorld) {
    node.visit(*this, parentToWorld);
    flush();
}

void Compositor::settleClear(int op, bool masked, int x, int y, int w, int h) {
    if (!m_clearPending || m_image != m_frameImage) return;
    m_clearPending = false;
    // A copy replaces what is under it: only the frame around its box needs the clear.
    PixelBox covered;
    if (op == PIXMAN_OP_SRC && !masked) {
        covered = PixelBox{std::max(0, x), std::max(0, y), std::min(m_width, x + w),
                           std::min(m_height, y + h)};
    }
    const std::uint32_t word = m_clearWord;
    pixman_color_t c = pixmanColor(Color4B{std::uint8_t(word >> 16), std::uint8_t(word >> 8),
                                           std::uint8_t(word), std::uint8_t(word >> 24)});
    pixman_image_t* solid = pixman_image_create_solid_fill(&c);
    auto* frame = static_cast<pixman_image_t*>(m_image);
    // As composites, so that a recorded frame replays the same work.
    const auto fill = [&](int x0, int y0, int x1, int y1) {
        if (x1 <= x0 || y1 <= y0) return;
        compositeOnto(m_record, PIXMAN_OP_SRC, solid, nullptr, frame, 0, 0, 0, 0, x0, y0, x1 - x0,
                      y1 - y0);
    };
    if (covered.empty()) {
        fill(0, 0, m_width, m_height);
    } else {
        fill(0, 0, m_width, covered.y0);                    // above
        fill(0, covered.y0, covered.x0, covered.y1);        // left
        fill(covered.x1, covered.y0, m_width, covered.y1);  // right
        fill(0, covered.y1, m_width, m_height);             // below
    }
    pixman_image_unref(solid);
}

void Compositor::drawRunningScene() {
    // Black under everything, written when the first picture is drawn: where that is a copy
    // (an opaque background), only around it.
    m_clearPending = true;
    m_clearWord = 0xFF000000u;
    touch(0, 0, m_width, m_height);
    Director* director = Director::getInstance();
    if (TransitionFade* fade = director->getTransition()) {
        if (Scene* shown = fade->getShownScene()) drawNode(*shown, AffineTransform::identity());
        const float alpha = std::clamp(fade->getFadeAlpha(), 0.0f, 1.0f);
        const Color3B colour = fade->getFadeColor();
        const Color4B cover{colour.r, colour.g, colour.b, std::uint8_t(std::lround(alpha * 255))};
        if (cover.a > 0) {
            const Color4B p = premultipliedColor(cover);
            pixman_color_t c = pixmanColor(p);
            pixman_image_t* solid = pixman_image_create_solid_fill(&c);
            const pixman_op_t op = cover.a == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
            settleClear(op, false, 0, 0, m_width, m_height);
            compositeOnto(m_record, op, solid, nullptr, static_cast<pixman_image_t*>(m_image), 0, 0,
                          0, 0, 0, 0, m_width, m_height);
            touch(0, 0, m_width, m_height);
            pixman_image_unref(solid);
        }
    } else if (Scene* scene = director->getRunningScene()) {
        drawNode(*scene, AffineTransform::identity());
    }
    settleClear(PIXMAN_OP_OVER, false, 0, 0, 0, 0);
}

void Compositor::submit(Node& node, const AffineTransform& nodeToWorld) {
    m_list.push_back(Entry{&node, nodeToWorld, {}, node.getGlobalZOrder()});
}

void Compositor::submitDrawing(Node& node, Drawing drawing) {
    m_list.push_back(Entry{&node, AffineTransform{}, std::move(drawing), node.getGlobalZOrder()});
}

void Compositor::flush() {
    // Drawing may submit again (groups start their own list), so the list is moved aside.
    std::vector<Entry> list;
    list.swap(m_drawing);
    list.swap(m_list);  // m_list takes the spare capacity
    const auto byGlobalZ = [](const Entry& a, const Entry& b) { return a.globalZ < b.globalZ; };
    // Most scenes leave global z at 0: nothing to sort then.
    if (!std::is_sorted(list.begin(), list.end(), byGlobalZ)) {
        std::stable_sort(list.begin(), list.end(), byGlobalZ);
    }
    for (Entry& entry : list) {
        if (entry.drawing) {
            entry.drawing(*this);
        } else {
            entry.node->draw(*this, entry.transform);
        }
    }
    list.clear();
    m_drawing.swap(list);
}

std::vector<std::uint8_t> Compositor::straightPixels() const {
    std::vector<std::uint8_t> rgba;
    straightPixelsInto(rgba);
    return rgba;
}

void Compositor::straightPixelsInto(std::vector<std::uint8_t>& rgba) const {
    const std::size_t count = std::size_t(m_width) * std::size_t(m_height);
    rgba.resize(count * 4);
    // First as if every pixel were opaque (premultiplied and straight then agree: only the
    // byte order changes), which the compiler turns into wide moves; frames usually are.
    std::uint8_t* out = rgba.data();
    std::uint32_t allAlpha = 0xFF000000u;
    if constexpr (std::endian::native == std::endian::little) {
        // Bytes R, G, B, A in memory are the word A B G R: red and blue trade places.
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t p = m_target[i];
            allAlpha &= p;
            const std::uint32_t word =
                (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
            std::memcpy(out + i * 4, &word, 4);
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t p = m_target[i];
            allAlpha &= p;
            out[i * 4 + 0] = std::uint8_t(p >> 16);
            out[i * 4 + 1] = std::uint8_t(p >> 8);
            out[i * 4 + 2] = std::uint8_t(p);
            out[i * 4 + 3] = std::uint8_t(p >> 24);
        }
    }
    if ((allAlpha & 0xFF000000u) == 0xFF000000u) return;
    // Then the see-through pixels, divided by their alpha.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = m_target[i];
        if ((p >> 24) == 0xFF) continue;
        const Color4B c = pixels::unpremultiply(p);
        out[i * 4 + 0] = c.r;
        out[i * 4 + 1] = c.g;
        out[i * 4 + 2] = c.b;
        out[i * 4 + 3] = c.a;
    }
}

Color4B Compositor::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color4B{};
    return pixels::unpremultiply(m_target[std::size_t(y) * std::size_t(m_width) + std::size_t(x)]);
}

void Compositor::fillPolygon(const std::vector<Vec2>& points, const Color4B& premultiplied,
                             int op) {
    if (points.size() < 3) return;
    std::vector<pixman_triangle_t> triangles;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        triangles.push_back(triangle(tame(points[0]), tame(points[i]), tame(points[i + 1]), 0, 0));
    }
    settleClear(op, true, 0, 0, 0, 0);
    pixman_color_t c = pixmanColor(premultiplied);
    pixman_image_t* solid = pixman_image_create_solid_fill(&c);
    pixman_composite_triangles(pixman_op_t(op), solid, static_cast<pixman_image_t*>(m_image),
                               PIXMAN_a8, 0, 0, 0, 0, int(triangles.size()), triangles.data());
    pixman_image_unref(solid);
    std::vector<Vec2> tamed;
    for (const Vec2& p : points) tamed.push_back(tame(p));
    const PixelBox box = boxOf(tamed, m_width, m_height, 1);
    touch(box.x0, box.y0, box.x1, box.y1);
}

void Compositor::touch(int x0, int y0, int x1, int y1) {
    if (x1 <= x0 || y1 <= y0) return;
    if (m_dirty.empty()) {
        m_dirty = Dirty{x0, y0, x1, y1};
        return;
    }
    m_dirty.x0 = std::min(m_dirty.x0, x0), m_dirty.y0 = std::min(m_dirty.y0, y0);
    m_dirty.x1 = std::max(m_dirty.x1, x1), m_dirty.y1 = std::max(m_dirty.y1, y1);
}

void Compositor::drawTexture(const Texture2D& texture, const AffineTransform& texelToWorld,
                             const DrawStyle& style, const std::vector<Vec2>* polygon) {
    const int tw = texture.getPixelsWide(), th = texture.getPixelsHigh();
    if (tw <= 0 || th <= 0) return;
    if (style.opacity == 0 && !m_coverageOnly) return;
    const AffineTransform m = m_worldToFrame.concat(texelToWorld);  // texel -> frame pixel
    if (polygon && polygon->size() < 3) return;
    // The corners in frame pixels, in a list kept for its capacity (many small stamps draw
    // without an allocation each).
    std::vector<Vec2>& framePoints = m_framePoints;
    framePoints.clear();
    if (polygon) {
        for (const Vec2& p : *polygon) framePoints.push_back(m.apply(p));
    } else {
        for (const Vec2& p :
             {Vec2(0, 0), Vec2(float(tw), 0), Vec2(float(tw), float(th)), Vec2(0, float(th))}) {
            framePoints.push_back(m.apply(p));
        }
    }

    if (m_coverageOnly) {
        // A stencil of threshold 1 counts the shape drawn, whatever the picture's alpha.
        fillPolygon(framePoints, Color4B{255, 255, 255, 255}, PIXMAN_OP_OVER);
        return;
    }
    const double det = double(m.a) * double(m.d) - double(m.b) * double(m.c);
    // Pictures parked far away (100000 units is the game's usual spot) are not drawn; past
    // ten million pixels whole-pixel offsets would no longer fit an int.
    constexpr float kFar = 1e7f;
    if (!std::isfinite(det) || std::fabs(det) < 1e-9 || !(std::fabs(m.tx) < kFar) ||
        !(std::fabs(m.ty) < kFar)) {
        return;
    }

    // An unrotated, unscaled picture (flips allowed) lands on whole pixels: copy it texel for
    // texel, snapped to the nearest pixel, instead of filtering.
    const bool axisAligned =
        near(m.b, 0) && near(m.c, 0) && near(std::fabs(m.a), 1) && near(std::fabs(m.d), 1);
    const bool unrotated = near(m.b, 0) && near(m.c, 0);
    TextureHandle& handle = handleOf(texture);
    const bool tinted = !(style.tint == Color3B::WHITE);
    pixman_op_t op = opFor(style.blend);
    // Additive light takes its tint per channel from the mask; other blends need a tinted copy.
    const bool tintByMask = tinted && op == PIXMAN_OP_ADD && !polygon;
    pixman_image_t* source =
        tinted && !tintByMask ? tintedImage(texture, handle, style.tint) : handle.argb;
    auto* target = static_cast<pixman_image_t*>(m_image);

    // The mask: the polygon's coverage, or the opacity (and the additive tint) as a colour.
    pixman_image_t* mask = nullptr;
    PixelBox box;
    if (polygon) {
        box = boxOf(framePoints, m_width, m_height, 1);
        if (box.empty()) return;
        const int mw = box.x1 - box.x0, mh = box.y1 - box.y0;
        mask = pixman_image_create_bits(PIXMAN_a8, mw, mh, nullptr, 0);
        std::vector<pixman_triangle_t> triangles;
        for (std::size_t i = 1; i + 1 < framePoints.size(); ++i) {
            triangles.push_back(triangle(tame(framePoints[0]), tame(framePoints[i]),
                                         tame(framePoints[i + 1]), float(box.x0), float(box.y0)));
        }
        pixman_add_triangles(mask, 0, 0, int(triangles.size()), triangles.data());
        if (style.opacity < 255) {
            pixman_color_t c = pixmanColor(Color4B{0, 0, 0, style.opacity});
            pixman_image_t* solid = pixman_image_create_solid_fill(&c);
            pixman_image_composite32(PIXMAN_OP_IN, solid, nullptr, mask, 0, 0, 0, 0, 0, 0, mw, mh);
            pixman_image_unref(solid);
        }
    } else if (tintByMask) {
        const std::uint8_t o = style.opacity;
        mask = static_cast<pixman_image_t*>(
            solidImage(Color4B{pixels::mul255(style.tint.r, o), pixels::mul255(style.tint.g, o),
                               pixels::mul255(style.tint.b, o), o},
                       true));
    } else if (style.opacity < 255) {
        mask = static_cast<pixman_image_t*>(solidImage(Color4B{0, 0, 0, style.opacity}, false));
    }
    // Box and mask coordinates: a polygon's mask starts at its box's corner.
    const auto maskX = [&](int x) { return polygon ? x - box.x0 : 0; };
    const auto maskY = [&](int y) { return polygon ? y - box.y0 : 0; };

    if (axisAligned && near(m.a, 1) && near(m.d, 1)) {
        // Straight copy at a whole-pixel offset: pixman's fastest paths, no transform.
        const int ox = int(std::lround(m.tx)), oy = int(std::lround(m.ty));
        if (!polygon) {
            std::vector<Vec2> snapped = {Vec2(float(ox), float(oy)),
                                         Vec2(float(ox + tw), float(oy + th))};
            box = boxOf(snapped, m_width, m_height, 0);
            if (box.empty()) {
                if (mask) pixman_image_unref(mask);
                return;
            }
        }
        if (!tinted && !mask && handle.xrgb && op == PIXMAN_OP_OVER) {
            source = handle.xrgb;  // opaque over anything is a copy
            op = PIXMAN_OP_SRC;
        }
        settleClear(op, mask != nullptr, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        compositeOnto(m_record, op, source, mask, target, box.x0 - ox, box.y0 - oy, maskX(box.x0),
                      maskY(box.y0), box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        touch(box.x0, box.y0, box.x1, box.y1);
        if (mask) pixman_image_unref(mask);
        return;
    }

    double tx = double(m.tx), ty = double(m.ty);
    if (unrotated && !polygon) {
        // Unturned pictures sit on whole pixels (half a pixel at most off), so that copies of
        // one picture at one scale share a single kept rendering wherever they are.
        tx = std::round(tx);
        ty = std::round(ty);
    }
    const pixman_filter_t filter = axisAligned ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR;
    // Scaled but unrotated pictures fill whole pixels of their rounded box, their edge texels
    // clamped; turned ones sample outside the picture as transparent, which smooths their
    // edges without a mask.
    const pixman_repeat_t repeat =
        unrotated && !axisAligned ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE;

    // Static turned or scaled pictures keep their filtered rendering between frames; additive
    // particles change every frame and are drawn directly.
    const bool cacheable = !polygon && op != PIXMAN_OP_ADD && !axisAligned;
    if (cacheable) {
        const int ix = int(std::floor(tx)), iy = int(std::floor(ty));
        const AffineTransform local{m.a, m.b, m.c, m.d, float(tx - ix), float(ty - iy)};
        if (TransformedPicture* picture =
                transformedPicture(handle, source, local, unrotated, filter, repeat, tw, th)) {
            std::vector<Vec2>& placed = m_corners;
            placed.assign({Vec2(float(ix + picture->x0), float(iy + picture->y0)),
                           Vec2(float(ix + picture->x0 + picture->width),
                                float(iy + picture->y0 + picture->height))});
            box = boxOf(placed, m_width, m_height, 0);
            if (picture->opaque && !mask && op == PIXMAN_OP_OVER) op = PIXMAN_OP_SRC;
            if (!box.empty()) {
                settleClear(op, mask != nullptr, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
                compositeOnto(m_record, op, picture->image, mask, target, box.x0 - ix - picture->x0,
                              box.y0 - iy - picture->y0, 0, 0, box.x0, box.y0, box.x1 - box.x0,
                              box.y1 - box.y0);
                touch(box.x0, box.y0, box.x1, box.y1);
            }
            if (mask) pixman_image_unref(mask);
            return;
        }
    }

    if (!polygon) {
        AffineTransform placed = m;
        placed.tx = float(tx);
        placed.ty = float(ty);
        std::vector<Vec2>& corners = m_corners;
        corners.clear();
        for (const Vec2& p :
             {Vec2(0, 0), Vec2(float(tw), 0), Vec2(float(tw), float(th)), Vec2(0, float(th))}) {
            corners.push_back(placed.apply(p));
        }
        if (unrotated) {
            for (Vec2& p : corners) p = Vec2(std::round(p.x), std::round(p.y));
        }
        box = boxOf(corners, m_width, m_height, unrotated ? 0 : 1);
        if (box.empty()) {
            if (mask) pixman_image_unref(mask);
            return;
        }
    }
    pixman_transform_t inverse = inverseOf(m, tx, ty, 0, 0);
    pixman_image_set_transform(source, &inverse);
    pixman_image_set_filter(source, filter, nullptr, 0);
    pixman_image_set_repeat(source, repeat);
    settleClear(op, mask != nullptr, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    compositeOnto(m_record, op, source, mask, target, box.x0, box.y0, maskX(box.x0), maskY(box.y0),
                  box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0, &inverse, filter, repeat);
    touch(box.x0, box.y0, box.x1, box.y1);
    pixman_image_set_transform(source, nullptr);
    if (mask) pixman_image_unref(mask);
}

void Compositor::fillRect(const Rect& rect, const AffineTransform& nodeToWorld,
                          const Color4B& color, const BlendFunc& blend) {
    if (rect.size.width <= 0 || rect.size.height <= 0) return;
    const Color4B straight = m_coverageOnly ? Color4B{255, 255, 255, 255} : color;
    if (straight.a == 0 && opFor(blend) != PIXMAN_OP_SRC) return;
    const AffineTransform m = m_worldToFrame.concat(nodeToWorld);
    std::vector<Vec2> points = {m.apply(rect.origin), m.apply(Vec2(rect.getMaxX(), rect.getMinY())),
                                m.apply(Vec2(rect.getMaxX(), rect.getMaxY())),
                                m.apply(Vec2(rect.getMinX(), rect.getMaxY()))};
    const Color4B p = premultipliedColor(straight);
    const pixman_op_t op = m_coverageOnly ? PIXMAN_OP_OVER : opFor(blend);
    if (near(m.b, 0) && near(m.c, 0)) {
        // Unrotated: whole pixels, edges rounded to the nearest pixel boundary.
        for (Vec2& point : points) point = Vec2(std::round(point.x), std::round(point.y));
        const PixelBox box = boxOf(points, m_width, m_height, 0);
        if (box.empty()) return;
        pixman_color_t c = pixmanColor(p);
        pixman_image_t* solid = pixman_image_create_solid_fill(&c);
        settleClear(op, false, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        compositeOnto(m_record, op, solid, nullptr, static_cast<pixman_image_t*>(m_image), 0, 0, 0,
                      0, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        touch(box.x0, box.y0, box.x1, box.y1);
        pixman_image_unref(solid);
        return;
    }
    fillPolygon(points, p, op);
}

void Compositor::drawClipped(const Drawing& stencil, const Drawing& content, float alphaThreshold,
                             bool inverted) {
    const std::size_t count = std::size_t(m_width) * std::size_t(m_height);
    const std::size_t depth = m_groupDepth++;
    while (m_groupPixels.size() < 2 * (depth + 1)) m_groupPixels.emplace_back(count, 0u);

    // Draws one part into its own transparent frame, with its own draw list; returns the box
    // it drew in.
    const auto drawInto = [&](std::size_t slot, const Drawing& drawing, bool coverage) {
        std::vector<Entry> outer;
        outer.swap(m_list);
        void* outerImage = m_image;
        std::uint32_t* outerTarget = m_target;
        const bool outerCoverage = m_coverageOnly;
        const Dirty outerDirty = std::exchange(m_dirty, Dirty{});
        std::vector<RecordedComposite>* outerRecord = std::exchange(m_record, nullptr);
        m_target = m_groupPixels[slot].data();
        m_image =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, m_width, m_height, m_target, m_width * 4);
        m_coverageOnly = coverage;
        drawing(*this);
        flush();
        pixman_image_unref(static_cast<pixman_image_t*>(m_image));
        const Dirty drawn = m_dirty;
        m_image = outerImage;
        m_target = outerTarget;
        m_coverageOnly = outerCoverage;
        m_record = outerRecord;
        m_dirty = outerDirty;
        m_list.swap(outer);
        return drawn;
    };
    const bool shapeOnly = !(alphaThreshold < 1);
    const std::size_t stencilSlot = 2 * depth, contentSlot = 2 * depth + 1;
    const Dirty stencilBox = drawInto(stencilSlot, stencil, shapeOnly || m_coverageOnly);
    const Dirty contentBox = drawInto(contentSlot, content, m_coverageOnly);
    --m_groupDepth;

    // Content shows inside the stencil's box only, unless inverted.
    Dirty region = contentBox;
    if (!inverted) {
        region.x0 = std::max(region.x0, stencilBox.x0),
        region.y0 = std::max(region.y0, stencilBox.y0);
        region.x1 = std::min(region.x1, stencilBox.x1),
        region.y1 = std::min(region.y1, stencilBox.y1);
    }
    const std::vector<std::uint32_t>& stencilPixels = m_groupPixels[stencilSlot];
    if (!region.empty()) {
        // The mask over the region: full where the stencil passes (a8 rows padded to 4 bytes).
        const int rw = region.x1 - region.x0, rh = region.y1 - region.y0;
        const int stride = (rw + 3) & ~3;
        m_groupMask.resize(std::size_t(stride) * std::size_t(rh) + 4);
        const float threshold = std::max(0.0f, alphaThreshold) * 255;
        for (int y = 0; y < rh; ++y) {
            const std::uint32_t* row =
                stencilPixels.data() + std::size_t(region.y0 + y) * std::size_t(m_width);
            std::uint8_t* out = m_groupMask.data() + std::size_t(y) * std::size_t(stride);
            for (int x = 0; x < rw; ++x) {
                const float alpha = float(row[region.x0 + x] >> 24);
                const bool inside = shapeOnly ? alpha > 0 : alpha > threshold;
                out[x] = inside != inverted ? 255 : 0;
            }
        }
        // pixman wants word-aligned mask rows; the vector's storage is suitably aligned.
        pixman_image_t* maskImage = pixman_image_create_bits(
            PIXMAN_a8, rw, rh, reinterpret_cast<std::uint32_t*>(m_groupMask.data()), stride);
        pixman_image_t* contentImage = pixman_image_create_bits(
            PIXMAN_a8r8g8b8, m_width, m_height, m_groupPixels[contentSlot].data(), m_width * 4);
        settleClear(PIXMAN_OP_OVER, true, 0, 0, 0, 0);
        // Not recorded: the group's pixels are reused by the next group.
        compositeOnto(nullptr, PIXMAN_OP_OVER, contentImage, maskImage,
                      static_cast<pixman_image_t*>(m_image), region.x0, region.y0, 0, 0, region.x0,
                      region.y0, rw, rh);
        pixman_image_unref(contentImage);
        pixman_image_unref(maskImage);
        touch(region.x0, region.y0, region.x1, region.y1);
    }
    // Leave both frames transparent again for the next group.
    for (const auto& [slot, box] :
         {std::pair{stencilSlot, stencilBox}, std::pair{contentSlot, contentBox}}) {
        if (box.empty()) continue;
        std::vector<std::uint32_t>& pixels = m_groupPixels[slot];
        for (int y = box.y0; y < box.y1; ++y) {
            std::fill_n(pixels.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(m_width) +
                                                        std::size_t(box.x0)),
                        box.x1 - box.x0, 0u);
        }
    }
}

}  // namespace platform
