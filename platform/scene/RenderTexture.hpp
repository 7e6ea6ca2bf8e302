#pragma once
#include <memory>

#include "platform/render/Texture2D.hpp"
#include "platform/scene/Node.hpp"

namespace platform {

class Compositor;
class Image;
class Sprite;
class Texture2D;

// An off-screen picture: nodes visited between begin() and end() are drawn into it with their
// full transforms. Its sprite shows the result at once, the right way up.
class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    bool initWithSize(int width, int height);
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    void clear(float r, float g, float b, float a);
    Sprite* getSprite() const { return m_sprite; }
    // A copy of the current pixels, straight RGBA, top row first.
    Image* newImage() const;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    // The render texture between begin() and end() (the innermost when nested), or nullptr.
    static RenderTexture* active();
    // Draws a subtree into the texture at once (Node::visit() while this one is active).
    void drawSubtree(Node& node, const AffineTransform& parentToWorld);
    Texture2D* getTexture() const { return m_texture.get(); }

protected:
    RenderTexture() = default;
    ~RenderTexture() override;
    Sprite* m_sprite = nullptr;  // child
    RefPtr<Texture2D> m_texture;
    // The drawing onto the texture's pixels between begin() and end(): made at the first node
    // drawn and kept until end(), so that many stamps cost no set-up each.
    std::unique_ptr<Compositor> m_drawing;
};

}  // namespace platform
