// The bases: Action, ActionInterval and ActionInstant.
#include "platform/actions/Action.hpp"

#include "platform/actions/ActionInstant.hpp"
#include "platform/actions/ActionInterval.hpp"

namespace platform {

void Action::startWithTarget(Node* target) {
    m_target = target;
    ++m_runId;
}

void Action::stop() {
    m_target = nullptr;
    ++m_runId;
}

// A plain action counts as finished at once; timed and instant actions replace this.
bool Action::isDone() const {
    return true;
}

void Action::step(float) {}

void Action::update(double) {}

void ActionInterval::startWithTarget(Node* target) {
    m_elapsed = 0;
    Action::startWithTarget(target);
}

void ActionInterval::step(float dt) {
    advance(dt);
}

void ActionInterval::advance(double seconds) {
    m_elapsed += seconds;
    update(progress());
}

bool ActionInterval::isDone() const {
    return m_elapsed + kTimeEpsilon >= m_duration;
}

// Time left after the end: a 1 second action at 1.25 gives 0.25.
double ActionInterval::overrun() const {
    return isDone() && m_elapsed > m_duration ? m_elapsed - m_duration : 0.0;
}

double ActionInterval::progress() const {
    // Testing this first also avoids dividing by a zero duration, which counts as done.
    if (isDone()) return 1.0;
    return m_elapsed > 0 ? m_elapsed / m_duration : 0.0;
}

void ActionInstant::startWithTarget(Node* target) {
    m_done = false;
    Action::startWithTarget(target);
}

void ActionInstant::step(float) {
    update(1.0);
}

bool ActionInstant::isDone() const {
    return m_done;
}

void ActionInstant::update(double) {
    if (m_done) return;
    // Set before execute(), so an update from inside it cannot run it twice, and a restart from
    // inside it keeps its cleared flag.
    m_done = true;
    execute();
}

}  // namespace platform
