#pragma once
#include "platform/actions/ActionInterval.hpp"

namespace platform {

// Does nothing for its duration (a wait inside a sequence, or a busy lock on its own).
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    void update(double) override {}

protected:
    DelayTime() = default;
};

}  // namespace platform
