#include "platform/actions/RotateTo.hpp"

#include <cmath>

#include "platform/actions/Interpolate.hpp"
#include "platform/actions/RotateBy.hpp"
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
    double turn = std::fmod(double(m_angle) - double(m_start), 360.0);
    if (turn > 180.0) turn -= 360.0;
    if (turn < -180.0) turn += 360.0;
    m_turn = static_cast<float>(turn);
}

void RotateTo::update(double progress) {
    if (!m_target) return;
    if (progress == 1.0) {
        m_target->setRotation(m_angle);
        return;
    }
    m_target->setRotation(static_cast<float>(m_start + m_turn * progress));
}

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
    if (current != m_last) m_origin += double(current) - double(m_last);  // turned elsewhere too
    m_target->setRotation(static_cast<float>(m_origin + double(m_turn) * progress));
    m_last = m_target->getRotation();
}

}  // namespace platform
