#pragma once
// Delivers touches and keys to listeners bound to nodes, front-most node first (reverse drawing
// order by local z; global z does not change it). Switched off, nothing is delivered. Listeners
// of paused nodes (a covered scene) hear nothing; during a transition nothing is delivered.
#include "platform/core/Geometry.hpp"
#include "platform/input/KeyCode.hpp"

namespace platform {

class EventListener;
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
};

}  // namespace platform
