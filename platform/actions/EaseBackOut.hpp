#pragma once
#include "platform/actions/ActionEase.hpp"

namespace platform {

// Shoots a little past the end (overshoot 1.70158) and settles back on it.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);

protected:
    EaseBackOut() = default;
    double ease(double progress) const override;
};

}  // namespace platform
