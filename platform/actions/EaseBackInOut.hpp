#pragma once
#include "platform/actions/ActionEase.hpp"

namespace platform {

// Pulls back at the start and overshoots at the end (overshoot 1.70158 * 1.525).
class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* action);

protected:
    EaseBackInOut() = default;
    double ease(double progress) const override;
};

}  // namespace platform
