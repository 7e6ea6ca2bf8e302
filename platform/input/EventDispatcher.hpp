#pragma once
// Delivers touches and keys to listeners bound to nodes, front-most node first (reverse drawing
// order by local z; global z does not change it). Switched off, nothing is delivered. Listeners
// of paused nodes (a covered scene) hear nothing; during a transition nothing is delivered.
#include <map>
#include <vector>

#include "platform/core/Geometry.hpp"
#include "platform/core/Ref.hpp"
#include "platform/input/EventListener.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/input/Touch.hpp"

namespace platform {

class EventListener;
class EventListenerTouchOneByOne;
class Node;

class EventDispatcher {
public:
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    void setEnabled(bool enabled);  // reported to the trace
    bool isEnabled() const;

    // Host side: a finger in window pixels (origin top-left), a key.
    void touchDown(int id, const Vec2& windowPixels);
    void touchMove(int id, const Vec2& windowPixels);
    void touchUp(int id, const Vec2& windowPixels);
    void touchCancel(int id);
    // The same with points already in design units of the visible frame (origin bottom-left).
    void touchDownDesign(int id, const Vec2& glPoint);
    void touchMoveDesign(int id, const Vec2& glPoint);
    void touchUpDesign(int id, const Vec2& glPoint);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    // The same with points in design units of the visible frame, origin top-left.
    void touchDownUI(int id, const Vec2& uiPoint);
    void touchMoveUI(int id, const Vec2& uiPoint);
    void touchUpUI(int id, const Vec2& uiPoint);

    std::size_t listenerCount() const { return m_listeners.size(); }
    // Fingers down whose began was delivered (claimed or not).
    std::size_t activeTouchCount() const { return m_touches.size(); }

private:
    enum class Phase { Moved, Ended, Cancelled };
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimed;  // accepted the began, in order
    };

    bool canDeliver() const;
    // Live listeners of the running scene's tree, front-most node first.
    template <class Listener>
    std::vector<RefPtr<Listener>> listenersInOrder() const;
    void finishTouch(int id, const Vec2* uiPoint, Phase phase);

    std::vector<RefPtr<EventListener>> m_listeners;  // in registration order
    std::map<int, ActiveTouch> m_touches;
    bool m_enabled = true;
};

}  // namespace platform
