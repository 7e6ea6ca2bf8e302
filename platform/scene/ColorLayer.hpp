#pragma once
#include "platform/scene/Layer.hpp"

namespace platform {

// A layer filled with one colour; opacity comes from the colour's alpha.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ColorLayer() = default;
};

}  // namespace platform
