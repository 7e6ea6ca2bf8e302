/*
 * Moves a node along a straight line with parabolic hops added to y. The settings are stored at
 * creation, startWithTarget fixes where the path begins and ends, and each update turns progress
 * into an offset that m_track applies to the node. JumpTo reuses this path with a delta of its own
 * and a fixed end point.
 */
#include "platform/actions/JumpBy.hpp"

#include <cmath>

#include "platform/actions/JumpTo.hpp"
#include "platform/scene/Node.hpp"

namespace platform {

JumpBy* JumpBy::create(float seconds, const Vec2& delta, float height, int jumps) {
    auto* action = new JumpBy();
    action->setDuration(seconds);
    action->m_delta = delta;
    action->m_height = height;
    action->m_jumps = jumps > 0 ? jumps : 1;
    action->autorelease();
    return action;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (m_target) m_track.start(*m_target, endFor(m_target->getPosition()));
}

void JumpBy::update(double progress) {
    if (!m_target) return;
    // Each hop is a parabola over its share of the time, 0 at both ends and height at its top.
    const double hop = std::fmod(progress * m_jumps, 1.0);
    // With 2 jumps and height 40, progress 0.25 gives hop 0.5 and a lift of 4 * 40 * 0.5 * 0.5 =
    // 40, the top of the first hop.
    const double lift = progress == 1.0 ? 0.0 : 4.0 * m_height * hop * (1.0 - hop);
    const auto t = static_cast<float>(progress);
    const Vec2 offset(m_delta.x * t, m_delta.y * t + static_cast<float>(lift));
    m_track.apply(*m_target, offset, progress == 1.0);
}

JumpTo* JumpTo::create(float seconds, const Vec2& position, float height, int jumps) {
    auto* action = new JumpTo();
    action->setDuration(seconds);
    action->m_position = position;
    action->m_height = height;
    action->m_jumps = jumps > 0 ? jumps : 1;
    action->autorelease();
    return action;
}

void JumpTo::startWithTarget(Node* target) {
    // Recomputed at each start, so a reused action hops from wherever the node is then.
    if (target) m_delta = m_position - target->getPosition();
    JumpBy::startWithTarget(target);
}

}  // namespace platform
