/*
 * Holds the state of a partly shown sprite: creation stores the sprite and sizes the node to match
 * it, and the percentage is kept in range.
 */
#include "platform/scene/ProgressTimer.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    ProgressTimer* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    m_sprite.reset(sprite);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(sprite ? sprite->getContentSize() : Size());
    return true;
}

void ProgressTimer::setPercentage(float percentage) {
    // std::clamp would hand NaN straight back, since its comparisons with NaN are false.
    if (std::isnan(percentage)) percentage = 0;
    m_percentage = std::clamp(percentage, 0.0f, 100.0f);
}

}  // namespace platform
