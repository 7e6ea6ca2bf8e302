/*
 * Builds a wait that consists of its duration alone; negative seconds become 0.
 */
#include "platform/actions/DelayTime.hpp"

namespace platform {

DelayTime* DelayTime::create(float seconds) {
    auto* action = new DelayTime();
    action->setDuration(seconds);
    action->autorelease();
    return action;
}

}  // namespace platform
