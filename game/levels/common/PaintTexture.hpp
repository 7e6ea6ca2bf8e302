#pragma once
// A render texture painted by brush stamps along the finger's path, or cut away by them from a
// picture captured into it (the colouring page's strokes, the hall chimney's glue and paint, the
// main room's ironing and wall colour, the cooking scenes' bites).
//
//   levels::PaintTexture paint;
//   paint.create(gameLayer, {640, 1136}, {320, 568}, /*z=*/1);
//   paint.startStroke(p);                                  // touch began: no stamp
//   paint.strokeTo(q, {.tint = yellow, .offset = {-50, -48}, .scale = {0.2f, 0.2f}});
//   paint.capture(popupLayer, {{closeUp, crack}});         // the picture to erase from
//   paint.strokeTo(q, {.erase = true, .scale = {0.5f, 0.5f}});
//   paint.stampAt(bite, {.erase = true});                  // one bite
//
// Stamp points are in the texture's own units (one unit a texel, origin at its bottom-left),
// which are the parent's units when the texture fills the parent from its origin.
#include <span>

#include "platform/Platform.hpp"

namespace levels {

// One brush stamp's look.
struct BrushStamp {
    const char* picture = "Sv_Brush.png";
    platform::Color3B tint = platform::Color3B::WHITE;
    platform::Vec2 offset{0, 0};  // from the path point to the stamp's centre
    platform::Vec2 scale{1, 1};
    bool erase = false;       // blend (zero, one minus source alpha): clears under the brush
    bool randomTurn = false;  // each stamp turned by whole degrees drawn from 0 to 360
};

class PaintTexture {
public:
    // A path move must cover more than this (units) to paint.
    static constexpr float kMinStrokeStep = 2.0f;

    // A transparent RGBA8888 render texture of `size` (whole units) centred at `at` in
    // `parent`; false (nothing added) when it cannot be made.
    bool create(platform::Node* parent, platform::Size size, platform::Vec2 at, int z);
    platform::RenderTexture* texture() const { return m_texture; }

    // Last point = current point = p (a stroke begins; nothing is drawn).
    void startStroke(platform::Vec2 p);
    // One move event: when the way from the last point to p is longer than 2 units, a stamp at
    // every unit along it (int(d) stamps: last + (p - last) * i / d + offset for i = 0 ..
    // int(d) - 1); the last point becomes p on every event, so slow drags paint nothing.
    // Stamps wholly outside the texture are not drawn. Returns the number of stamps drawn.
    int strokeTo(platform::Vec2 p, const BrushStamp& brush);
    // One stamp at p + offset.
    void stampAt(platform::Vec2 p, const BrushStamp& brush);
    // The picture to erase from: the texture is cleared and the nodes are drawn into it in
    // order (a hidden node draws nothing), with the running scene at vertical scale 1 and
    // `layer` (the nodes' layer, may be null) at (0, 0) so that they land at their own
    // places; the layer goes back and the ad scale is restored afterwards.
    void capture(platform::Node* layer, std::span<platform::Node* const> nodes);
    // Transparent everywhere.
    void clear();

    platform::Vec2 lastPoint() const { return m_last; }
    platform::Vec2 currentPoint() const { return m_current; }

private:
    int drawStamps(platform::Vec2 from, platform::Vec2 to, float distance, int count,
                   const BrushStamp& brush);
    platform::RenderTexture* m_texture = nullptr;  // child of the parent, kept by the tree
    platform::Vec2 m_last;
    platform::Vec2 m_current;
};

}  // namespace levels
