#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/actions/Action.hpp"
#include "platform/core/Ref.hpp"

namespace platform {

class Node;

// Steps every running action once a tick, in the order they were started. Actions of paused
// targets keep their place and count as running. A target is retained while it has actions,
// and both the target and the action are held for the length of each step, so a callback may
// stop its node's actions or remove the node. An action added during a tick first steps on
// the next tick; removing actions never touches those added after the removal.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target at once (start values are read now). The paused flag
    // applies when the target has no actions yet; otherwise the target keeps its state. An
    // action that is already running is stopped there and starts afresh.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    std::size_t totalActions() const { return m_total; }
    void update(float dt);

private:
    struct TargetState {
        std::size_t actions = 0;
        bool paused = false;
    };
    struct Entry {
        RefPtr<Action> action;
        Node* target = nullptr;
        TargetState* state = nullptr;  // valid while the entry is live
        bool live = true;
    };

    // Ends an entry: stops its action and lets go of the target when it was its last.
    void retire(Entry& entry);
    void collect();

    std::vector<Entry> m_entries;  // in the order the actions were started
    std::unordered_map<const Node*, TargetState> m_targets;
    std::vector<RefPtr<Ref>> m_released;  // let go after the lists are consistent again
    std::size_t m_total = 0;
    bool m_updating = false;
    bool m_dirty = false;  // some entry is no longer live
};

}  // namespace platform
