/*
 * Places a node for one position action: start records the origin, and apply, which relies on it,
 * adds the action's offset.
 */
#include "platform/actions/PositionTrack.hpp"

#include "platform/scene/Node.hpp"

namespace platform {

void PositionTrack::start(const Node& node, const Vec2& end) {
    m_origin = node.getPosition();
    m_last = m_origin;
    m_end = end;
    m_shifted = false;
}

void PositionTrack::apply(Node& node, const Vec2& offset, bool atEnd) {
    const Vec2 current = node.getPosition();
    if (!(current == m_last)) {
        // If the track left x at 10 and it now reads 13, the origin moves by 3 and m_end no longer
        // applies.
        m_origin += current - m_last;
        m_shifted = true;
    }
    node.setPosition(atEnd && !m_shifted ? m_end : m_origin + offset);
    // Read back from the node, so the next comparison is with what the node really holds.
    m_last = node.getPosition();
}

}  // namespace platform
