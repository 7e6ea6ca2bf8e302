#pragma once
#include "platform/actions/FiniteTimeAction.hpp"

namespace platform {

// An action spread over its duration. Timing rule: the first tick after runAction already
// advances by that tick's dt (no step is spent at elapsed 0), so a 1 s action at 60 ticks a
// second ends on exactly the 60th tick, and a 0 s action on the first.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return m_elapsed; }
    // Moves the clock on by seconds and shows the new progress (step in double precision).
    void advance(double seconds);
    // Seconds run past the end (0 while not done); carried into what follows.
    double overrun() const;

protected:
    ActionInterval() = default;
    double progress() const;

    double m_elapsed = 0;
};

}  // namespace platform
