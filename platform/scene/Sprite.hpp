#pragma once
// A node that shows a picture (texture) at its content size, with flip and blend function.
#include <string>

#include "platform/render/BlendFunc.hpp"
#include "platform/scene/Node.hpp"

namespace platform {

class Texture2D;

class Sprite : public Node {
public:
    static Sprite* create();                                // no picture, content size 0
    static Sprite* create(const std::string& pictureName);  // placeholder when missing
    static Sprite* createWithTexture(Texture2D* texture);
    bool init() override;
    virtual bool initWithFile(const std::string& pictureName);
    virtual bool initWithTexture(Texture2D* texture);

    // Retexturing also resets the content size to the new picture's size.
    void setTexture(const std::string& pictureName);
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }
    void setFlippedX(bool flipped) { m_flipX = flipped; }
    void setFlippedY(bool flipped) { m_flipY = flipped; }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Sprite() = default;
    RefPtr<Texture2D> m_texture;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendFunc m_blend = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace platform
