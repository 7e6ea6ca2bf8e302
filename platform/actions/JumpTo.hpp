#pragma once
#include "platform/actions/JumpBy.hpp"

namespace platform {

// Hops to a position; the delta is taken from where the node is at the start.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float seconds, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;

protected:
    JumpTo() = default;
    Vec2 endFor(const Vec2&) const override { return m_position; }

    Vec2 m_position;
};

}  // namespace platform
