/*
 * Holds input callbacks as std::function members over a base that stores an enabled flag, a pause
 * flag and a node. The setters only store values, so whatever dispatches events has to consult the
 * flags itself. Constructors are not public, which leaves create() as the way to obtain a
 * listener.
 */
#pragma once
#include <functional>

#include "platform/core/Ref.hpp"
#include "platform/input/KeyCode.hpp"

namespace platform {

class Event;
class Node;
class Touch;

class EventListener : public Ref {
public:
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    Node* getAssociatedNode() const { return m_node; }
    void setAssociatedNode(Node* node) { m_node = node; }
    bool isPaused() const { return m_paused; }
    void setPaused(bool paused) { m_paused = paused; }

protected:
    EventListener() = default;
    // Stored without a retain, so the listener does not keep its node alive.
    Node* m_node = nullptr;
    bool m_enabled = true;
    bool m_paused = true;  // until its node is running
};

// One finger at a time: moved and ended reach the listener only for touches whose began it
// accepted by returning true.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    // Empty until assigned; calling an unset std::function throws std::bad_function_call, so test
    // it first.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }

private:
    EventListenerTouchOneByOne() = default;
    bool m_swallow = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() = default;
};

}  // namespace platform
