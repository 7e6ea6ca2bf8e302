// How each kind of node draws itself: the visit order of a subtree and the pictures a node
// hands to the renderer.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Texture2D.hpp"
#include "platform/scene/ClippingNode.hpp"
#include "platform/scene/ColorLayer.hpp"
#include "platform/scene/Node.hpp"
#include "platform/scene/ProgressTimer.hpp"
#include "platform/scene/RenderTexture.hpp"
#include "platform/scene/ScrollView.hpp"
#include "platform/scene/Sprite.hpp"

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;

// Children below zero first, then the node itself, then the rest.
void visitInOrder(Node& node, Renderer& renderer, const AffineTransform& nodeToWorld) {
    // A local list, so a change to the node's child order during the visits does not disturb the
    // loops. It must be sorted by ascending z: the first loop stops at the first child at zero or
    // above, and the second goes on from the same index.
    const std::vector<Node*> children = node.sortedChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        children[i]->visit(renderer, nodeToWorld);
    }
    renderer.submit(node, nodeToWorld);
    for (; i < children.size(); ++i) children[i]->visit(renderer, nodeToWorld);
}

// Leaves out the node's own drawing, unlike visitInOrder; ScrollView uses it for its clipped
// content.
void visitChildren(const Node& node, Renderer& renderer, const AffineTransform& nodeToWorld) {
    for (Node* child : node.sortedChildren()) child->visit(renderer, nodeToWorld);
}

// Texel (x right, y down) to node space for a texture shown at a content size, with flips.
AffineTransform texelToNode(const Texture2D& texture, const Size& content, bool flipX, bool flipY) {
    // The texture's sides must be above zero, which both callers check first. A 100 x 50 texture
    // shown at 200 x 100 gives a scale of 2 on both axes: texel (0, 0) lands at (0, 100), the top
    // left in node space, and texel (100, 50) at (200, 0).
    const float sx = content.width / float(texture.getPixelsWide());
    const float sy = content.height / float(texture.getPixelsHigh());
    AffineTransform t;
    t.a = flipX ? -sx : sx;
    // A flip negates the scale and moves the origin to the opposite side, so the picture still
    // covers the same content rectangle. Vertically the unflipped case is the negated one, since
    // texel rows run down and node space runs up.
    t.tx = flipX ? content.width : 0;
    t.d = flipY ? sy : -sy;
    t.ty = flipY ? 0 : content.height;
    return t;
}

DrawStyle styleOf(const Node& node, const BlendFunc& blend) {
    return DrawStyle{node.getOpacity(), node.getColor(), blend};
}

}  // namespace

// Entry for drawing a node by hand into the render texture that is currently active. Only the
// parent's transform is handed on, without the node's own; a node with no parent is placed as if
// its parent were the world.
void Node::visit() {
    RenderTexture* target = RenderTexture::active();
    if (!target) {
        log("Node::visit: no render texture between begin() and end(); nothing drawn");
        return;
    }
    const AffineTransform parentToWorld =
        m_parent ? m_parent->getNodeToWorldTransform() : AffineTransform::identity();
    target->drawSubtree(*this, parentToWorld);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Returns before the children are reached, so hiding a node hides its whole subtree.
    if (!m_visible) return;
    visitInOrder(*this, renderer, parentToWorld.concat(getNodeToParentTransform()));
}

// A plain node shows nothing itself but still takes its place in the visit order; subclasses
// override this.
void Node::draw(Renderer&, const AffineTransform&) {}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Also guards the division by the texture's sides in texelToNode.
    if (!m_texture || m_texture->getPixelsWide() <= 0 || m_texture->getPixelsHigh() <= 0) return;
    if (m_contentSize.width <= 0 || m_contentSize.height <= 0) return;
    const AffineTransform texelToWorld =
        nodeToWorld.concat(texelToNode(*m_texture, m_contentSize, m_flipX, m_flipY));
    renderer.drawTexture(*m_texture, texelToWorld, styleOf(*this, m_blend));
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // The layer's opacity becomes the rectangle's alpha.
    const Color4B color{m_color.r, m_color.g, m_color.b, m_opacity};
    renderer.fillRect(Rect(0, 0, m_contentSize.width, m_contentSize.height), nodeToWorld, color,
                      BlendFunc::ALPHA_PREMULTIPLIED);
}

// Draws the sprite's texture cut to a polygon. Size and position come from the timer, while flips,
// tint and blending come from the sprite. The polygon is in texel space, so a flipped sprite
// mirrors the visible part together with the picture.
void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!m_sprite) return;
    Texture2D* texture = m_sprite->getTexture();
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
    if (m_contentSize.width <= 0 || m_contentSize.height <= 0) return;
    const float w = float(texture->getPixelsWide());
    const float h = float(texture->getPixelsHigh());
    const float fraction = m_percentage / 100;
    std::vector<Vec2> polygon;  // texel space, y down
    if (m_type == Type::Bar) {
        // Visible share per axis, grown from the midpoint's side.
        const float fx =
            std::clamp(m_barChangeRate.x * fraction + (1 - m_barChangeRate.x), 0.0f, 1.0f);
        // A change rate of 0 keeps the axis full at any percentage, and a rate of 1 makes it
        // follow the percentage. At 25 percent, rates (1, 0) give fx = 0.25 and fy = 1.
        const float fy =
            std::clamp(m_barChangeRate.y * fraction + (1 - m_barChangeRate.y), 0.0f, 1.0f);
        if (fx <= 0 || fy <= 0) return;
        const float mx = std::clamp(m_midpoint.x, 0.0f, 1.0f);
        const float my = std::clamp(m_midpoint.y, 0.0f, 1.0f);  // 0 is the bottom
        // The hidden share is split by the midpoint. With fx = 0.25, midpoint 0 shows 0 to 0.25,
        // midpoint 1 shows 0.75 to 1, and 0.5 shows 0.375 to 0.625.
        const float left = mx * (1 - fx), right = left + fx;
        const float bottom = my * (1 - fy), top = bottom + fy;
        polygon = {Vec2(left * w, (1 - top) * h), Vec2(right * w, (1 - top) * h),
                   Vec2(right * w, (1 - bottom) * h), Vec2(left * w, (1 - bottom) * h)};
    } else {
        if (fraction <= 0) return;
        // Sweep clockwise from 12 o'clock about the midpoint (counter-clockwise reversed): a
        // fan from the midpoint through points on the picture's edge, its corners included.
        const Vec2 centre(std::clamp(m_midpoint.x, 0.0f, 1.0f) * w,
                          (1 - std::clamp(m_midpoint.y, 0.0f, 1.0f)) * h);
        // Mirrors x both when corner angles are measured and when directions are built; the two
        // must agree, or corners would land on the wrong side.
        const float side = m_reverse ? -1.0f : 1.0f;
        const float sweep = fraction * 2 * kPi;
        std::vector<float> angles;
        constexpr int kSteps = 64;
        // Both ends are included, so the fan starts exactly at 12 o'clock and stops exactly at the
        // sweep: 25 percent ends at a quarter turn.
        for (int i = 0; i <= kSteps; ++i) angles.push_back(sweep * float(i) / float(kSteps));
        for (const Vec2 corner : {Vec2(0, 0), Vec2(w, 0), Vec2(w, h), Vec2(0, h)}) {
            // y grows downwards in texel space, so 12 o'clock is -y.
            float angle = std::atan2(side * (corner.x - centre.x), centre.y - corner.y);
            // atan2 gives negative angles for the left half; a full turn is added so that they
            // compare with the sweep.
            if (angle < 0) angle += 2 * kPi;
            // Without the corners, the straight line between two neighbouring steps would cut off
            // the picture's corner.
            if (angle < sweep) angles.push_back(angle);
        }
        // The corners were appended last, and the outline needs its points in sweep order to avoid
        // crossing itself.
        std::sort(angles.begin(), angles.end());
        polygon.push_back(centre);
        for (const float angle : angles) {
            const Vec2 direction(side * std::sin(angle), -std::cos(angle));
            // Distance along the ray to the picture's edge.
            float reach = std::numeric_limits<float>::max();
            // The nearest edge the ray meets wins. Components close to zero are skipped to avoid a
            // huge or undefined quotient. In a 100 x 100 picture with a central midpoint, angle 0
            // points up and reaches 50, giving (50, 0). A midpoint on an edge gives 0 for rays
            // leaving through that edge.
            if (direction.x > 1e-6f) reach = std::min(reach, (w - centre.x) / direction.x);
            if (direction.x < -1e-6f) reach = std::min(reach, -centre.x / direction.x);
            if (direction.y > 1e-6f) reach = std::min(reach, (h - centre.y) / direction.y);
            if (direction.y < -1e-6f) reach = std::min(reach, -centre.y / direction.y);
            polygon.push_back(centre + direction * reach);
        }
    }
    const AffineTransform texelToWorld = nodeToWorld.concat(
        texelToNode(*texture, m_contentSize, m_sprite->isFlippedX(), m_sprite->isFlippedY()));
    DrawStyle style = styleOf(*m_sprite, m_sprite->getBlendFunc());
    // Multiplies the sprite's opacity by the timer's, rounded to nearest: 128 and 128 give 64.
    style.opacity = std::uint8_t((unsigned(style.opacity) * m_opacity + 127) / 255);
    renderer.drawTexture(*texture, texelToWorld, style, &polygon);
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!m_visible) return;
    const AffineTransform nodeToWorld = parentToWorld.concat(getNodeToParentTransform());
    if (!m_stencil) {
        // Nothing to clip by: the children are hidden, or shown everywhere when inverted.
        if (m_inverted) visitInOrder(*this, renderer, nodeToWorld);
        return;
    }
    // The drawing handed over below owns these references, so stencil and node stay alive for as
    // long as it exists. Transform, threshold and inversion are copied now, but the subtrees are
    // walked when it runs.
    RefPtr<Node> stencil = m_stencil;
    RefPtr<Node> self(this);
    const float threshold = m_alphaThreshold;
    const bool inverted = m_inverted;
    // The stencil is visited with this node's transform as its parent's, so it is placed in this
    // node's space. The clipped content is the node itself together with its children.
    renderer.submitDrawing(
        *this, [stencil, self, nodeToWorld, threshold, inverted](Renderer& group) {
            group.drawClipped([&](Renderer& r) { stencil->visit(r, nodeToWorld); },
                              [&](Renderer& r) { visitInOrder(*self, r, nodeToWorld); }, threshold,
                              inverted);
        });
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!m_visible) return;
    const AffineTransform nodeToWorld = parentToWorld.concat(getNodeToParentTransform());
    RefPtr<Node> self(this);
    const Size view = m_viewSize;
    renderer.submitDrawing(*this, [self, nodeToWorld, view](Renderer& group) {
        group.drawClipped(
            [&](Renderer& r) {
                // The clip shape is an opaque rectangle of the view's size, put through the node's
                // transform, so it scales and turns with the node.
                r.fillRect(Rect(0, 0, view.width, view.height), nodeToWorld,
                           Color4B{255, 255, 255, 255}, BlendFunc::ALPHA_PREMULTIPLIED);
            },
            [&](Renderer& r) { visitChildren(*self, r, nodeToWorld); }, 0, false);
    });
}

void RenderTexture::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Naming Node makes this a direct call; an unqualified one would come back here without end.
    Node::visit(renderer, parentToWorld);
}

}  // namespace platform
