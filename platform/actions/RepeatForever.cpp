/*
 * Loops an inner action without end, driving it from step and not from update. Each pass advances
 * the inner action and, once it is done, stops it, restarts it and feeds it the time it did not
 * use.
 */
#include "platform/actions/RepeatForever.hpp"

#include "platform/actions/DelayTime.hpp"
#include "platform/core/Log.hpp"

namespace platform {

namespace {
// Bounds the cycles run in one tick when a very short action meets a long tick.
constexpr int kMaxCyclesPerStep = 65536;
}  // namespace

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new RepeatForever();
    if (!action) {
        log("RepeatForever: no action given; repeating nothing");
        action = DelayTime::create(0);
    }
    repeat->m_inner.reset(action);
    repeat->autorelease();
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (m_target) m_inner->startWithTarget(m_target);
}

void RepeatForever::stop() {
    // The inner action is started only when there is a target, so it is stopped on the same
    // condition.
    if (m_target) m_inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    if (!m_target) return;
    const std::uint64_t run = runId();
    m_elapsed += dt;
    double remaining = dt;
    for (int cycles = 0; cycles < kMaxCyclesPerStep; ++cycles) {
        m_inner->advance(remaining);
        if (runId() != run) return;  // a callback stopped or restarted this repeat
        if (!m_inner->isDone()) return;
        // Read before the restart begins a new cycle. A fresh 0.3 s action in a 0.7 s tick is
        // advanced by 0.7, 0.4 and then 0.1 s.
        remaining = m_inner->overrun();
        m_inner->stop();
        if (runId() != run) return;
        m_inner->startWithTarget(m_target);
        // An action of 0 s uses up no time, so without the duration test it would loop to the cap.
        if (remaining <= 0 || m_inner->getDuration() <= kTimeEpsilon) return;
    }
}

}  // namespace platform
