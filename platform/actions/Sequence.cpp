#include "platform/actions/Sequence.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"

namespace platform {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    double end = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            log("Sequence: a missing step is skipped");
            continue;
        }
        sequence->m_actions.emplace_back(action);
        end += action->getDuration();
        sequence->m_ends.push_back(end);
    }
    sequence->setDuration(end);
    sequence->autorelease();
    return sequence;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
    // The first step starts with the sequence, so that it reads its start values (MoveTo's
    // origin) when runAction is called, as it would on its own.
    if (!m_actions.empty() && m_target) {
        m_actions.front()->startWithTarget(m_target);
        m_currentStarted = true;
    }
}

void Sequence::stop() {
    if (m_currentStarted && m_current < m_actions.size()) m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(double progress) {
    if (!m_target) return;
    const std::uint64_t run = runId();
    const bool atEnd = progress >= 1.0;
    const double now = progress * m_duration;
    while (m_current < m_actions.size()) {
        FiniteTimeAction* step = m_actions[m_current].get();
        if (!m_currentStarted) {
            step->startWithTarget(m_target);
            m_currentStarted = true;
        }
        if (atEnd || now + kTimeEpsilon >= m_ends[m_current]) {
            // The step is over: show its end, stop it, and go on with the time left.
            step->update(1.0);
            if (runId() != run) return;  // a callback stopped or restarted this sequence
            step->stop();
            m_currentStarted = false;
            ++m_current;
            continue;
        }
        const double begin = m_current == 0 ? 0.0 : m_ends[m_current - 1];
        const double length = step->getDuration();
        step->update(std::clamp((now - begin) / length, 0.0, 1.0));
        return;
    }
}

}  // namespace platform
