#pragma once
#include "platform/actions/ActionEase.hpp"

namespace platform {

// Starts and ends gently along a half sine wave.
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);

protected:
    EaseSineInOut() = default;
    double ease(double progress) const override;
};

}  // namespace platform
