#include "platform/actions/ActionManager.hpp"

#include <cassert>
#include <utility>

#include "platform/actions/Action.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Node.hpp"

namespace platform {

ActionManager::~ActionManager() {
    // Let go of everything outside the lists, so that destructors that call back find an
    // empty, consistent manager.
    std::vector<RefPtr<Ref>> targets;
    for (const Entry& entry : m_entries) {
        if (entry.live && --entry.state->actions == 0) {
            targets.emplace_back(entry.target);
            entry.target->release();  // the reference taken in addAction
        }
    }
    std::vector<Entry> entries;
    entries.swap(m_entries);
    m_targets.clear();
    m_released.clear();
    m_total = 0;
    entries.clear();
    targets.clear();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    assert(action && target && "addAction needs an action and a target");
    if (!action || !target) return;
    // An action runs on one node at a time: running it again restarts it (on the new node).
    for (Entry& entry : m_entries) {
        if (entry.live && entry.action == action) {
            retire(entry);
            break;
        }
    }
    auto [it, added] = m_targets.try_emplace(target);
    if (added) {
        it->second.paused = paused;
        target->retain();
    }
    ++it->second.actions;
    ++m_total;
    m_entries.push_back(Entry{RefPtr<Action>(action), target, &it->second, true});
    action->startWithTarget(target);
    collect();
}

void ActionManager::retire(Entry& entry) {
    if (!entry.live) return;
    entry.live = false;
    m_dirty = true;
    --m_total;
    Node* target = entry.target;
    if (--entry.state->actions == 0) {
        m_targets.erase(target);
        m_released.emplace_back(target);  // holds the node until the lists are tidy
        target->release();                // the reference taken in addAction
    }
    entry.state = nullptr;
    entry.action->stop();
}

void ActionManager::collect() {
    if (m_updating) return;
    std::vector<RefPtr<Ref>> released;
    std::vector<RefPtr<Action>> finished;
    if (m_dirty) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].live) {
                if (kept != i) m_entries[kept] = std::move(m_entries[i]);
                ++kept;
            } else {
                finished.push_back(std::move(m_entries[i].action));
            }
        }
        m_entries.resize(kept);
        m_dirty = false;
    }
    released.swap(m_released);
    // finished, then released, go out of scope here: destructors may call back safely.
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (Entry& entry : m_entries) {
        if (entry.live && entry.action == action) {
            retire(entry);
            break;
        }
    }
    collect();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!m_targets.contains(target)) return;
    for (Entry& entry : m_entries) {
        if (entry.live && entry.target == target && entry.action->getTag() == tag) {
            retire(entry);
            break;
        }
    }
    collect();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!m_targets.contains(target)) return;
    // Only the entries that exist now: a callback that stops all and starts again keeps what
    // it starts afterwards.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_entries[i].live && m_entries[i].target == target) retire(m_entries[i]);
    }
    collect();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!m_targets.contains(target)) return nullptr;
    for (const Entry& entry : m_entries) {
        if (entry.live && entry.target == target && entry.action->getTag() == tag) {
            return entry.action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const auto it = m_targets.find(target);
    return it == m_targets.end() ? 0 : it->second.actions;
}

void ActionManager::pauseTarget(Node* target) {
    const auto it = m_targets.find(target);
    if (it != m_targets.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    const auto it = m_targets.find(target);
    if (it != m_targets.end()) it->second.paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const auto it = m_targets.find(target);
    return it != m_targets.end() && it->second.paused;
}

void ActionManager::update(float dt) {
    if (m_updating) return;  // no tick inside a tick
    m_updating = true;
    // Actions added by this tick's steps start stepping on the next tick.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!m_entries[i].live || m_entries[i].state->paused) continue;
        const RefPtr<Action> action(m_entries[i].action.get());
        const RefPtr<Ref> target(m_entries[i].target);
        action->step(dt);
        Entry& entry = m_entries[i];  // the list may have grown during the step
        if (entry.live && action->isDone()) retire(entry);
    }
    m_updating = false;
    collect();
}

}  // namespace platform
