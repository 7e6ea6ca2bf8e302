#pragma once
#include "platform/core/Geometry.hpp"

namespace platform {

class Node;

// The path of one position action on its node. Each update moves the node only by the change
// of this action's own offset, so two moves, or a jump and a move, on one node add up and each
// reaches its end. Motion from elsewhere (another action, the game) shifts the path's origin.
class PositionTrack {
public:
    // Starts at the node's current position; end is where the path ends when nothing else
    // moves the node (kept exactly, without rounding from origin + offset).
    void start(const Node& node, const Vec2& end);
    void apply(Node& node, const Vec2& offset, bool atEnd);
    const Vec2& origin() const { return m_origin; }

private:
    Vec2 m_origin;
    Vec2 m_end;
    Vec2 m_last;  // where this track last put the node
    bool m_shifted = false;
};

}  // namespace platform
