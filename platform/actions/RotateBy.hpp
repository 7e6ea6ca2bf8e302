#pragma once
#include "platform/actions/ActionInterval.hpp"

namespace platform {

// Turns its node by an angle (degrees, clockwise when positive). Like the position actions it
// adds only its own increment, so it stacks with other turns.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float seconds, float degrees);
    void startWithTarget(Node* target) override;
    void update(double progress) override;

protected:
    RotateBy() = default;

    float m_turn = 0;
    double m_origin = 0;
    float m_last = 0;  // the rotation this action last set
};

}  // namespace platform
