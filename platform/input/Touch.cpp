/*
 * Converts the stored UI points to GL through the Director on every call; the converted result is
 * not cached.
 */
#include "platform/input/Touch.hpp"

#include "platform/director/Director.hpp"

namespace platform {

Vec2 Touch::getLocation() const {
    return Director::getInstance()->convertToGL(m_cur);
}

Vec2 Touch::getPreviousLocation() const {
    return Director::getInstance()->convertToGL(m_prev);
}

Vec2 Touch::getStartLocation() const {
    return Director::getInstance()->convertToGL(m_start);
}

}  // namespace platform
