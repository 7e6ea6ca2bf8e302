/*
 * Drives a progress timer's percentage between two values. startWithTarget finds the timer and its
 * starting percentage, and update blends from m_from to m_to. ProgressFromTo reuses this path and
 * replaces the starting value.
 */
#include "platform/actions/ProgressTo.hpp"

#include "platform/actions/Interpolate.hpp"
#include "platform/actions/ProgressFromTo.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/ProgressTimer.hpp"

namespace platform {

namespace {

// Gives null for a missing target or another kind of node, which turns update into a no-op.
// s_logged is shared by all actions, so the message is not repeated for each one.
ProgressTimer* progressTimerOf(Node* target) {
    if (!target) return nullptr;
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    if (!timer) {
        static bool s_logged = false;
        if (!s_logged) log("ProgressTo: target is not a ProgressTimer; the action does nothing");
        s_logged = true;
    }
    return timer;
}

}  // namespace

ProgressTo* ProgressTo::create(float seconds, float percentage) {
    auto* action = new ProgressTo();
    action->setDuration(seconds);
    action->m_to = percentage;
    action->autorelease();
    return action;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_timer = progressTimerOf(target);
    if (m_timer) m_from = m_timer->getPercentage();
}

void ProgressTo::update(double progress) {
    // m_target is checked too, since m_timer is assigned only in startWithTarget and nothing here
    // clears it.
    if (m_timer && m_target) m_timer->setPercentage(interpolate(m_from, m_to, progress));
}

ProgressFromTo* ProgressFromTo::create(float seconds, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo();
    action->setDuration(seconds);
    action->m_fixedFrom = fromPercentage;
    action->m_to = toPercentage;
    action->autorelease();
    return action;
}

void ProgressFromTo::startWithTarget(Node* target) {
    ProgressTo::startWithTarget(target);
    // Must follow the base start, which sets m_from to the timer's current percentage.
    m_from = m_fixedFrom;
}

}  // namespace platform
