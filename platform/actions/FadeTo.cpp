/*
 * Moves a node's opacity from its value at the start to a fixed target byte. The create functions
 * differ in the target they store, and FadeIn and FadeOut take their start and update from FadeTo.
 */
#include "platform/actions/FadeTo.hpp"

#include "platform/actions/FadeIn.hpp"
#include "platform/actions/FadeOut.hpp"
#include "platform/actions/Interpolate.hpp"
#include "platform/scene/Node.hpp"

namespace platform {

namespace {
constexpr std::uint8_t kOpaque = 255;
constexpr std::uint8_t kTransparent = 0;
}  // namespace

FadeTo* FadeTo::create(float seconds, std::uint8_t opacity) {
    auto* action = new FadeTo();
    action->setDuration(seconds);
    action->m_end = opacity;
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start and not in create, so a fade that is run again begins from the opacity
    // the node has by then.
    if (m_target) m_start = m_target->getOpacity();
}

void FadeTo::update(double progress) {
    if (m_target) m_target->setOpacity(interpolate(m_start, m_end, progress));
}

FadeIn* FadeIn::create(float seconds) {
    auto* action = new FadeIn();
    action->setDuration(seconds);
    action->m_end = kOpaque;
    action->autorelease();
    return action;
}

FadeOut* FadeOut::create(float seconds) {
    auto* action = new FadeOut();
    action->setDuration(seconds);
    action->m_end = kTransparent;
    action->autorelease();
    return action;
}

}  // namespace platform
