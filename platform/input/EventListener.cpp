/*
 * Both factories allocate a listener and autorelease it before returning, so the caller receives a
 * pointer it has not retained.
 */
#include "platform/input/EventListener.hpp"

namespace platform {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

}  // namespace platform
