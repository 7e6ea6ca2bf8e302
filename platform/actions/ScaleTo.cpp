/*
 * Scales a node on x and y separately, blending from the scales read at the start to m_endX and
 * m_endY. ScaleBy shares that update but works out its end scales at the start, not at creation.
 */
#include "platform/actions/ScaleTo.hpp"

#include "platform/actions/Interpolate.hpp"
#include "platform/actions/ScaleBy.hpp"
#include "platform/scene/Node.hpp"

namespace platform {

ScaleTo* ScaleTo::create(float seconds, float scale) {
    return create(seconds, scale, scale);
}

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->setDuration(seconds);
    action->m_endX = scaleX;
    action->m_endY = scaleY;
    action->autorelease();
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!m_target) return;
    m_startX = m_target->getScaleX();
    m_startY = m_target->getScaleY();
}

void ScaleTo::update(double progress) {
    if (!m_target) return;
    // Progress is not clamped here: from 1 to 2, a progress of 1.1 gives 2.1.
    m_target->setScale(interpolate(m_startX, m_endX, progress),
                       interpolate(m_startY, m_endY, progress));
}

ScaleBy* ScaleBy::create(float seconds, float scale) {
    return create(seconds, scale, scale);
}

ScaleBy* ScaleBy::create(float seconds, float scaleX, float scaleY) {
    auto* action = new ScaleBy();
    action->setDuration(seconds);
    action->m_factorX = scaleX;
    action->m_factorY = scaleY;
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the base start first, which reads the current scales. A scale of 2 with factor 1.5
    // ends at 3, and starting again from there aims at 4.5.
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

}  // namespace platform
