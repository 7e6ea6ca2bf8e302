#pragma once
#include "platform/actions/ActionEase.hpp"

namespace platform {

// Starts by pulling back a little (overshoot 1.70158), then speeds to the end.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);

protected:
    EaseBackIn() = default;
    double ease(double progress) const override;
};

}  // namespace platform
