#pragma once
// Draws node trees. Node::visit walks a subtree (children by local z, creation order breaking
// ties) and submits each visible node; the renderer then draws the submitted nodes in global-z
// order (stable), calling Node::draw with the node's full transform. Implemented by the
// compositor (pixman).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Geometry.hpp"
#include "platform/render/BlendFunc.hpp"

namespace platform {

class Node;
class Texture2D;

// How a picture is laid over what is drawn: the node's own opacity, tint and blend.
struct DrawStyle {
    std::uint8_t opacity = 255;
    Color3B tint = Color3B::WHITE;  // multiplies the picture's colour
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
};

class Renderer {
public:
    using Drawing = std::function<void(Renderer&)>;

    virtual ~Renderer() = default;
    virtual void submit(Node& node, const AffineTransform& nodeToWorld) = 0;
    // A drawing that takes the node's place in the order (clipping groups and views).
    virtual void submitDrawing(Node& node, Drawing drawing) = 0;

    // Draws a texture; texelToWorld maps texel coordinates (x right, y down, in texels, the
    // texture's top-left corner at 0, 0) to the world. With a polygon (texel coordinates,
    // convex or a fan about its first point), only its inside is drawn.
    virtual void drawTexture(const Texture2D& texture, const AffineTransform& texelToWorld,
                             const DrawStyle& style,
                             const std::vector<Vec2>* polygon = nullptr) = 0;
    // Fills a rectangle of node space with a straight colour (alpha included).
    virtual void fillRect(const Rect& rect, const AffineTransform& nodeToWorld,
                          const Color4B& color, const BlendFunc& blend) = 0;
    // Draws content only where the stencil's alpha is above the threshold (0 to 1), or only
    // where it is not when inverted. A threshold of 1 or more uses the stencil's shape: every
    // pixel its pictures cover, whatever their alpha.
    virtual void drawClipped(const Drawing& stencil, const Drawing& content, float alphaThreshold,
                             bool inverted) = 0;
};

}  // namespace platform
