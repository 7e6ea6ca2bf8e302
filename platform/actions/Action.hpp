#pragma once
#include <cstdint>

#include "platform/core/Ref.hpp"

namespace platform {

class Node;

// Something a node does over time, stepped once a tick by the action manager. Every action is
// made with create(...) and autoreleased; runAction retains it and starts it at once (start
// values such as MoveTo's origin are read then), and the first step comes on the next tick.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // Ends the action early or after its last step; the target is forgotten.
    virtual void stop();
    virtual bool isDone() const;
    // One tick of dt seconds.
    virtual void step(float dt);
    // Shows the action at progress 0 (start) to 1 (end); eased progress may leave that range.
    // Double precision so that a repeat of billions of cycles keeps its place.
    virtual void update(double progress);

    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;
    // Changes on every start and stop. A composite compares it around a child's step: a
    // callback inside the child may stop (or restart) the whole action, and then the composite
    // must not go on with a state that no longer exists.
    std::uint64_t runId() const { return m_runId; }

    Node* m_target = nullptr;
    int m_tag = kInvalidTag;

private:
    std::uint64_t m_runId = 0;
};

}  // namespace platform
