#pragma once
#include "platform/core/Geometry.hpp"
#include "platform/core/Ref.hpp"

namespace platform {
class Node;

// One finger. Locations are design units of the visible frame: GL (origin bottom-left) or UI
// (origin top-left, "in view").
class Touch : public Ref {
public:
    Touch(int id, const Vec2& uiStart)
        : m_id(id), m_start(uiStart), m_prev(uiStart), m_cur(uiStart) {}
    int getId() const { return m_id; }
    Vec2 getLocation() const;  // GL
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    Vec2 getLocationInView() const { return m_cur; }  // UI
    Vec2 getPreviousLocationInView() const { return m_prev; }
    Vec2 getStartLocationInView() const { return m_start; }
    void moveTo(const Vec2& ui) {
        m_prev = m_cur;
        m_cur = ui;
    }

private:
    int m_id;
    Vec2 m_start, m_prev, m_cur;
};

class Event {
public:
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }
    Node* getCurrentTarget() const { return m_target; }
    void setCurrentTarget(class Node* node) { m_target = node; }

private:
    bool m_stopped = false;
    class Node* m_target = nullptr;
};

}  // namespace platform
