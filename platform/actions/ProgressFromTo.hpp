#pragma once
#include "platform/actions/ProgressTo.hpp"

namespace platform {

// Drives a ProgressTimer's percentage from one value to another, whatever it showed before.
class ProgressFromTo : public ProgressTo {
public:
    static ProgressFromTo* create(float seconds, float fromPercentage, float toPercentage);
    void startWithTarget(Node* target) override;

protected:
    ProgressFromTo() = default;

    float m_fixedFrom = 0;
};

}  // namespace platform
