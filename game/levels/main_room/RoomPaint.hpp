#pragma once
// A paint texture over a finished surface: at a painting tool's first pick the surface's old
// look is captured into a render texture lying over the finished one; erasing brush stamps
// along the finger's path then cut the capture away. The texture holds a reference of its own
// until the level layer goes.
//
//   m_paint.build(popupLayer, /*z=*/2);
//   first pick:   m_paint.capture({crack2, stand, crack1}, popupLayer);
//   touch moved:  m_paint.stroke(m_previous, m_current, {2.5f, 1}, {0, 150});
//   threshold:    m_paint.clear();
#include <initializer_list>

#include "platform/Platform.hpp"

class RoomPaint {
public:
    static constexpr const char* kBrush = "Sv_Brush.png";
    // A move of this many units or less since the previous event paints nothing.
    static constexpr float kMinStroke = 2;

    // A render texture as large as the layer's content, centred in it at `z`.
    void build(platform::Node* layer, int z);
    // Clears to transparent and draws the nodes (with their children) as they stand in
    // `layer`, the layer moved to (0, 0) and the running scene at vertical scale 1 meanwhile.
    void capture(std::initializer_list<platform::Node*> nodes, platform::Node* layer);
    // Erasing stamps from `from` towards `to` (layer units): int(d) of them, at i / d of the
    // way plus `offset`, scaled by `brushScale`, when d is above 2; none that would fall wholly
    // outside the texture. Returns the stamps drawn.
    int stroke(platform::Vec2 from, platform::Vec2 to, platform::Vec2 brushScale,
               platform::Vec2 offset);
    void clear();

    platform::RenderTexture* texture() const { return m_texture.get(); }

private:
    platform::RefPtr<platform::RenderTexture> m_texture;
    platform::RefPtr<platform::Sprite> m_brush;
};
