#pragma once
#include "platform/actions/ActionInterval.hpp"

namespace platform {

class ProgressTimer;

// Drives a ProgressTimer's percentage (0 to 100) from its value at the start to a target.
// On any other node it does nothing (and says so once in the log).
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float seconds, float percentage);
    void startWithTarget(Node* target) override;
    void update(double progress) override;

protected:
    ProgressTo() = default;

    ProgressTimer* m_timer = nullptr;
    float m_from = 0;
    float m_to = 0;
};

}  // namespace platform
