#pragma once
#include "platform/actions/MoveBy.hpp"

namespace platform {

// Moves its node to a position; the delta is taken from where the node is at the start.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float seconds, const Vec2& position);
    void startWithTarget(Node* target) override;

protected:
    MoveTo() = default;
    Vec2 endFor(const Vec2&) const override { return m_position; }

    Vec2 m_position;
};

}  // namespace platform
