/*
 * Fades a node's colour from the one read at the start to m_end, blending red, green and blue
 * separately.
 */
#include "platform/actions/TintTo.hpp"

#include "platform/actions/Interpolate.hpp"
#include "platform/scene/Node.hpp"

namespace platform {

TintTo* TintTo::create(float seconds, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto* action = new TintTo();
    action->setDuration(seconds);
    action->m_end = Color3B{r, g, b};
    action->autorelease();
    return action;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (m_target) m_start = m_target->getColor();
}

void TintTo::update(double progress) {
    if (!m_target) return;
    // The channels are bytes, so interpolate rounds and limits them: 0 to 200 at progress 1.5
    // gives 255, not a wrapped 300.
    m_target->setColor(Color3B{interpolate(m_start.r, m_end.r, progress),
                               interpolate(m_start.g, m_end.g, progress),
                               interpolate(m_start.b, m_end.b, progress)});
}

}  // namespace platform
