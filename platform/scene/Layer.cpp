#include "platform/scene/Layer.hpp"

#include "platform/director/Director.hpp"

namespace platform {

Layer::Layer() {
    // Placed by its origin; scales and turns about its centre.
    m_ignoreAnchor = true;
    m_anchor = Vec2(0.5f, 0.5f);
}

Layer* Layer::create() {
    Layer* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

void Layer::onKeyPressed(KeyCode /*key*/, Event* /*event*/) {}
void Layer::onKeyReleased(KeyCode /*key*/, Event* /*event*/) {}

}  // namespace platform
