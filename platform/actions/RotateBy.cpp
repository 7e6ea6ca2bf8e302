/*
 * Turns a node by m_turn, added to an origin taken at the start. Each update compares the node's
 * rotation with m_last to find turns made elsewhere and carries them into the origin.
 */
#include "platform/actions/RotateBy.hpp"

#include "platform/scene/Node.hpp"

namespace platform {

RotateBy* RotateBy::create(float seconds, float degrees) {
    auto* action = new RotateBy();
    action->setDuration(seconds);
    action->m_turn = degrees;
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!m_target) return;
    m_last = m_target->getRotation();
    m_origin = m_last;
}

void RotateBy::update(double progress) {
    if (!m_target) return;
    const float current = m_target->getRotation();
    // If this action left 30 and the node now reads 45, the origin moves by 15.
    if (current != m_last) m_origin += double(current) - double(m_last);  // turned elsewhere too
    m_target->setRotation(static_cast<float>(m_origin + double(m_turn) * progress));
    m_last = m_target->getRotation();
}

}  // namespace platform
