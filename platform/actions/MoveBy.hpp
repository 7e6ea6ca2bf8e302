#pragma once
#include "platform/actions/ActionInterval.hpp"
#include "platform/actions/PositionTrack.hpp"
#include "platform/core/Geometry.hpp"

namespace platform {

// Moves its node by delta design units. Position actions stack (see PositionTrack).
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float seconds, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(double progress) override;

protected:
    MoveBy() = default;
    // The end when the node is left to this action alone.
    virtual Vec2 endFor(const Vec2& origin) const { return origin + m_delta; }

    Vec2 m_delta;
    PositionTrack m_track;
};

}  // namespace platform
