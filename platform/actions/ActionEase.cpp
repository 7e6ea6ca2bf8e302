// ActionEase and its curves.
#include "platform/actions/ActionEase.hpp"

#include "platform/actions/DelayTime.hpp"
#include "platform/actions/EaseBackIn.hpp"
#include "platform/actions/EaseBackInOut.hpp"
#include "platform/actions/EaseBackOut.hpp"
#include "platform/actions/EaseElasticInOut.hpp"
#include "platform/actions/EaseSineInOut.hpp"
#include "platform/actions/Easing.hpp"
#include "platform/core/Log.hpp"

namespace platform {

// Every create in this file passes through here, so m_inner is set before the action is handed
// out; the methods below rely on that and test only m_target.
void ActionEase::setInner(ActionInterval* action) {
    if (!action) {
        log("Ease: no action given; easing nothing");
        action = DelayTime::create(0);
    }
    m_inner.reset(action);
    // The length is copied once: calling setDuration on the inner action afterwards does not
    // change how long the ease runs.
    setDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action is started but not stepped. Its own clock stays out of play, and it moves
    // only through the progress that update passes on.
    if (m_target) m_inner->startWithTarget(m_target);
}

void ActionEase::stop() {
    // Undoes startWithTarget in reverse order, inner action first and base last.
    if (m_target) m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(double progress) {
    // Eased progress may leave the range 0 to 1, and the inner action has to cope: backIn(0.5) is
    // about -0.088, so a move would first go backwards.
    if (m_target) m_inner->update(ease(progress));
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    auto* ease = new EaseBackIn();
    ease->setInner(action);
    ease->autorelease();
    return ease;
}

double EaseBackIn::ease(double progress) const {
    return easing::backIn(progress);
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    auto* ease = new EaseBackOut();
    ease->setInner(action);
    ease->autorelease();
    return ease;
}

double EaseBackOut::ease(double progress) const {
    return easing::backOut(progress);
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    auto* ease = new EaseBackInOut();
    ease->setInner(action);
    ease->autorelease();
    return ease;
}

double EaseBackInOut::ease(double progress) const {
    return easing::backInOut(progress);
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    auto* ease = new EaseSineInOut();
    ease->setInner(action);
    ease->autorelease();
    return ease;
}

double EaseSineInOut::ease(double progress) const {
    return easing::sineInOut(progress);
}

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
    auto* ease = new EaseElasticInOut();
    ease->setInner(action);
    // Stored unchecked; easing::elasticInOut replaces a period of 0 or less.
    ease->m_period = period;
    ease->autorelease();
    return ease;
}

double EaseElasticInOut::ease(double progress) const {
    return easing::elasticInOut(progress, m_period);
}

}  // namespace platform
