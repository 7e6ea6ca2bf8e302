#pragma once
#include "platform/actions/FiniteTimeAction.hpp"

namespace platform {

// An action of no duration: it acts once, on its first step (never inside runAction).
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Acts the first time it is called after a start; later calls do nothing.
    void update(double progress) override;

protected:
    ActionInstant() = default;
    virtual void execute() = 0;

    bool m_done = false;
};

}  // namespace platform
