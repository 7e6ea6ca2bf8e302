/*
 * Runs an inner action m_times over by mapping overall progress onto cycles. An update works out
 * how many cycles should have ended, finishes the outstanding ones in a loop, then places the
 * current cycle part-way. m_completed and m_innerRunning record where the run stands, and stop
 * reads the latter so that an inner action already stopped is left alone.
 */
#include "platform/actions/Repeat.hpp"

#include <algorithm>
#include <cmath>

#include "platform/actions/DelayTime.hpp"
#include "platform/core/Log.hpp"

namespace platform {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* repeat = new Repeat();
    if (!action) {
        log("Repeat: no action given; repeating nothing");
        // A zero-length delay takes its place, so the other methods can use m_inner without a null
        // check.
        action = DelayTime::create(0);
    }
    repeat->m_inner.reset(action);
    repeat->m_times = times;
    repeat->setDuration(action->getDuration() * static_cast<double>(times));
    repeat->autorelease();
    return repeat;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_innerRunning = m_times > 0 && m_target;
    if (m_innerRunning) m_inner->startWithTarget(m_target);
}

void Repeat::stop() {
    if (m_innerRunning) m_inner->stop();
    m_innerRunning = false;
    ActionInterval::stop();
}

void Repeat::update(double progress) {
    if (!m_target || m_times == 0) return;
    const std::uint64_t run = runId();
    const double cycle = m_inner->getDuration();
    const double now = std::clamp(progress, 0.0, 1.0) * m_duration;
    std::uint64_t due = m_times;  // cycles that have ended by now
    if (progress < 1.0 && cycle > kTimeEpsilon) {
        // With cycles of 0.5 s and now at 1.2 s, 2 cycles have ended and the third is 0.2 / 0.5 =
        // 0.4 through. The epsilon counts a cycle whose end was missed only by rounding.
        due =
            std::min(m_times, static_cast<std::uint64_t>(std::floor((now + kTimeEpsilon) / cycle)));
    }
    std::uint64_t ran = 0;
    while (m_completed < due) {
        if (ran++ == kMaxCyclesPerUpdate) {
            log("Repeat: %llu cycles due at once; the rest are skipped",
                static_cast<unsigned long long>(due - m_completed));
            m_completed = due;
            // The inner action was already started for the next cycle, so if skipping ends the
            // repeat it has to be stopped here.
            if (m_completed == m_times) {
                m_inner->stop();
                m_innerRunning = false;
            }
            break;
        }
        m_inner->update(1.0);
        if (runId() != run) return;  // a callback stopped or restarted this repeat
        m_inner->stop();
        m_innerRunning = false;
        // Stopping the inner action may also change the run, and m_completed would then belong to
        // a new one.
        if (runId() != run) return;
        ++m_completed;
        if (m_completed < m_times) {
            m_inner->startWithTarget(m_target);
            m_innerRunning = true;
        }
    }
    if (m_completed < m_times && cycle > kTimeEpsilon) {
        const double into = now - static_cast<double>(m_completed) * cycle;
        m_inner->update(std::clamp(into / cycle, 0.0, 1.0));
    }
}

}  // namespace platform
