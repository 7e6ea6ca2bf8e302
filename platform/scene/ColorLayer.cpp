/*
 * Makes a layer whose tint, opacity and size come from one colour and a width and height, with the
 * director's visible size as the default.
 */
#include "platform/scene/ColorLayer.hpp"

#include "platform/director/Director.hpp"

namespace platform {

ColorLayer* ColorLayer::create(const Color4B& color) {
    const Size visible = Director::getInstance()->getVisibleSize();
    return create(color, visible.width, visible.height);
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    ColorLayer* layer = new ColorLayer();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    // Has to follow Layer::init, which has just set the full visible size.
    setContentSize(Size(width, height));
    return true;
}

}  // namespace platform
