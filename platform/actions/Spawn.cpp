/*
 * Runs several actions on one node at the same time. The longest duration becomes the spawn's own,
 * and each update gives the actions still running either their own share of the time or the
 * spawn's progress. m_ended runs parallel to m_actions and marks the finished ones, so that update
 * and stop pass over them.
 */
#include "platform/actions/Spawn.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"

namespace platform {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    double longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            log("Spawn: a missing action is skipped");
            continue;
        }
        spawn->m_actions.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    spawn->m_ended.assign(spawn->m_actions.size(), false);
    spawn->setDuration(longest);
    spawn->autorelease();
    return spawn;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Cleared at each start, or a second run would skip the actions that ended in the first.
    std::fill(m_ended.begin(), m_ended.end(), false);
    if (!m_target) return;
    for (const auto& action : m_actions) action->startWithTarget(m_target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_ended[i]) m_actions[i]->stop();
        m_ended[i] = true;
    }
    ActionInterval::stop();
}

void Spawn::update(double progress) {
    if (!m_target) return;
    const std::uint64_t run = runId();
    const double now = progress * m_duration;
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_ended[i]) continue;
        FiniteTimeAction* action = m_actions[i].get();
        const double length = action->getDuration();
        const bool full = length + kTimeEpsilon >= m_duration;
        // In a 2 s spawn, a 0.5 s action ends at progress 0.25. A 2 s action ends only at exactly
        // 1.0, so an overshoot of 1.1 still reaches it as plain progress.
        const bool ends = full ? progress == 1.0 : progress >= 1.0 || now + kTimeEpsilon >= length;
        if (full && !ends) {
            action->update(progress);
        } else if (ends) {
            action->update(1.0);
            if (runId() != run) return;  // a callback stopped or restarted this spawn
            action->stop();
            m_ended[i] = true;
        } else {
            action->update(std::clamp(now / length, 0.0, 1.0));
        }
        // Covers the plain updates and the stop above, after which m_ended may already describe
        // another run.
        if (runId() != run) return;
    }
}

}  // namespace platform
