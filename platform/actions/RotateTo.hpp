#pragma once
#include "platform/actions/ActionInterval.hpp"

namespace platform {

// Turns its node to an angle (degrees clockwise) the short way round, ending exactly on the
// angle asked for.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float seconds, float degrees);
    void startWithTarget(Node* target) override;
    void update(double progress) override;

protected:
    RotateTo() = default;

    float m_angle = 0;
    float m_start = 0;
    float m_turn = 0;  // signed, at most half a turn
};

}  // namespace platform
