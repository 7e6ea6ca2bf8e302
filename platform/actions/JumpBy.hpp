#pragma once
#include "platform/actions/ActionInterval.hpp"
#include "platform/actions/PositionTrack.hpp"
#include "platform/core/Geometry.hpp"

namespace platform {

// Moves its node by delta in a number of hops, each rising height design units above the
// straight line. Stacks with other position actions.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float seconds, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(double progress) override;

protected:
    JumpBy() = default;
    virtual Vec2 endFor(const Vec2& origin) const { return origin + m_delta; }

    Vec2 m_delta;
    float m_height = 0;
    int m_jumps = 1;
    PositionTrack m_track;
};

}  // namespace platform
