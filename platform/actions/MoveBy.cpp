/*
 * Slides a node in a straight line by handing m_track a growing share of m_delta on each update;
 * the track does the actual positioning. MoveTo differs in deriving m_delta at the start and in
 * the end point it gives through endFor.
 */
#include "platform/actions/MoveBy.hpp"

#include "platform/actions/MoveTo.hpp"
#include "platform/scene/Node.hpp"

namespace platform {

MoveBy* MoveBy::create(float seconds, const Vec2& delta) {
    auto* action = new MoveBy();
    action->setDuration(seconds);
    action->m_delta = delta;
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (m_target) m_track.start(*m_target, endFor(m_target->getPosition()));
}

void MoveBy::update(double progress) {
    if (!m_target) return;
    const auto t = static_cast<float>(progress);
    m_track.apply(*m_target, m_delta * t, progress == 1.0);
}

MoveTo* MoveTo::create(float seconds, const Vec2& position) {
    auto* action = new MoveTo();
    action->setDuration(seconds);
    action->m_position = position;
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    // From (10, 0) to (30, 5) the delta is (20, 5), worked out afresh at each start.
    if (target) m_delta = m_position - target->getPosition();
    MoveBy::startWithTarget(target);
}

}  // namespace platform
