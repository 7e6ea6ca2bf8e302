#pragma once
#include <cstddef>

namespace platform {

class Action;
class Node;

// Steps every running action once a tick, in the order they were started. Actions of paused
// targets keep their place and count as running.
class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    std::size_t totalActions() const;
    void update(float dt);
};

}  // namespace platform
