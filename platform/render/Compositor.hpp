#pragma once
// The renderer on pixman: draws node trees into a premultiplied a8r8g8b8 frame, either the
// visible frame of the window (in design units times a render scale) or a texture's pixels
// (a render texture: one texel per world unit, the origin at its bottom-left corner).
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/render/Renderer.hpp"

namespace platform {

class Node;
class Scene;

class Compositor : public Renderer {
public:
    // One composite onto the frame as handed to pixman, kept for replaying it alone (the
    // benchmark of what our tree walk adds).
    struct RecordedComposite {
        int op = 0;
        void* source = nullptr;  // pixman images, each holding a reference
        void* mask = nullptr;
        bool transformed = false;
        std::int32_t transform[3][3] = {};  // pixman 16.16 fixed point
        int filter = 0;
        int repeat = 0;
        int srcX = 0, srcY = 0, maskX = 0, maskY = 0, dstX = 0, dstY = 0, width = 0, height = 0;
    };

    // A frame of width x height pixels showing the world rectangle view (design units, y up).
    Compositor(int width, int height, const Rect& view);
    // Draws straight into the texture's premultiplied pixels.
    explicit Compositor(Texture2D& target);
    ~Compositor() override;
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    // The director's visible frame at renderScale pixels per design unit.
    static Rect visibleRect();
    // A frame larger than kMaxFrameSide a side or kMaxFramePixels in all is never made: the
    // scale is lowered until it fits (callers that must not shrink ask visibleFrameFits first).
    static std::unique_ptr<Compositor> forVisibleFrame(float renderScale = 1);
    static constexpr std::int64_t kMaxFrameSide = 16384;
    static constexpr std::int64_t kMaxFramePixels = std::int64_t(1) << 26;  // 256 MiB
    // The visible frame's size in pixels at renderScale; false when it is over the bound.
    static bool visibleFrameFits(float renderScale, std::int64_t& width, std::int64_t& height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const Rect& view() const { return m_view; }
    // World (design units, y up) to frame pixels (y down).
    const AffineTransform& worldToFrame() const { return m_worldToFrame; }

    // Fills the whole frame with a straight colour (replacing what was there).
    void clear(const Color4B& color);
    // Visits the subtree with its parent's transform and draws it at once.
    void drawNode(Node& node, const AffineTransform& parentToWorld);
    // Clears to black and draws the director's running scene, or its fade while one runs.
    void drawRunningScene();
    // Draws what was submitted, in global-z order.
    void flush();

    const std::uint32_t* premultipliedPixels() const { return m_target; }
    // Straight RGBA8888, top row first.
    std::vector<std::uint8_t> straightPixels() const;
    // The same into rgba, resized to fit (its storage reused from call to call).
    void straightPixelsInto(std::vector<std::uint8_t>& rgba) const;
    Color4B pixelAt(int x, int y) const;  // straight; transparent black outside

    // From now on every composite onto the frame is also appended to list (nullptr: none).
    void recordInto(std::vector<RecordedComposite>* list) { m_record = list; }
    // Drops the references a recording holds.
    static void releaseRecorded(std::vector<RecordedComposite>& list);

    // Renderer.
    void submit(Node& node, const AffineTransform& nodeToWorld) override;
    void submitDrawing(Node& node, Drawing drawing) override;
    void drawTexture(const Texture2D& texture, const AffineTransform& texelToWorld,
                     const DrawStyle& style, const std::vector<Vec2>* polygon = nullptr) override;
    void fillRect(const Rect& rect, const AffineTransform& nodeToWorld, const Color4B& color,
                  const BlendFunc& blend) override;
    void drawClipped(const Drawing& stencil, const Drawing& content, float alphaThreshold,
                     bool inverted) override;

private:
    struct Entry {
        Node* node = nullptr;
        AffineTransform transform;
        Drawing drawing;  // instead of node->draw when set
        float globalZ = 0;
    };

    // Pixels drawn on the current target since the last reset, as a box (x1, y1 excluded).
    struct Dirty {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    void touch(int x0, int y0, int x1, int y1);

    void initTarget(int width, int height, std::uint32_t* external);
    // Before a composite onto the frame of op over (x, y, w, h) pixels: a clear still owed is
    // done first, or skipped when the composite replaces every pixel of the frame anyway.
    void settleClear(int op, bool masked, int x, int y, int w, int h);
    void fillPolygon(const std::vector<Vec2>& framePoints, const Color4B& premultiplied, int op);
    // A solid-colour pixman image (premultiplied colour), kept between frames; the caller
    // gets its own reference.
    void* solidImage(const Color4B& premultiplied, bool componentAlpha);

    int m_width = 0;
    int m_height = 0;
    Rect m_view;
    AffineTransform m_worldToFrame;
    std::vector<std::uint32_t> m_ownPixels;  // when not drawing into a texture
    std::uint32_t* m_target = nullptr;
    void* m_image = nullptr;       // pixman image of the current target
    void* m_frameImage = nullptr;  // pixman image of the frame (or texture) drawn into
    // drawRunningScene's clear, owed until the first composite onto the frame.
    bool m_clearPending = false;
    std::uint32_t m_clearWord = 0;
    std::vector<Entry> m_list;
    std::vector<Entry> m_drawing;     // the list being drawn (kept for its capacity)
    std::vector<Vec2> m_framePoints;  // drawTexture's corners (kept for its capacity)
    std::vector<Vec2> m_corners;      // and the placed ones
    std::map<std::uint64_t, void*> m_solids;
    Dirty m_dirty;
    // Transparent frames for clipping groups, two per nesting depth (stencil, content); kept
    // between frames and cleared where drawn after each use.
    std::vector<std::vector<std::uint32_t>> m_groupPixels;
    std::vector<std::uint8_t> m_groupMask;
    std::size_t m_groupDepth = 0;  // by colour and component-alpha flag
    bool m_coverageOnly = false;   // stencils of threshold 1: shapes, not alpha
    std::vector<RecordedComposite>* m_record = nullptr;
};

}  // namespace platform
