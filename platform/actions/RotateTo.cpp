/*
 * Turns a node to a set angle: startWithTarget picks the shorter signed turn and update blends
 * along it.
 */
#include "platform/actions/RotateTo.hpp"

#include <cmath>

#include "platform/scene/Node.hpp"

namespace platform {

RotateTo* RotateTo::create(float seconds, float degrees) {
    auto* action = new RotateTo();
    action->setDuration(seconds);
    action->m_angle = degrees;
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!m_target) return;
    m_start = m_target->getRotation();
    // From 350 to 10 the difference is -340, and adding 360 below gives a turn of 20.
    double turn = std::fmod(double(m_angle) - double(m_start), 360.0);
    if (turn > 180.0) turn -= 360.0;
    if (turn < -180.0) turn += 360.0;
    m_turn = static_cast<float>(turn);
}

void RotateTo::update(double progress) {
    if (!m_target) return;
    if (progress == 1.0) {
        // Start plus turn can be whole turns away from m_angle: 350 + 20 is 370, yet the node ends
        // on 10.
        m_target->setRotation(m_angle);
        return;
    }
    m_target->setRotation(static_cast<float>(m_start + m_turn * progress));
}

}  // namespace platform
