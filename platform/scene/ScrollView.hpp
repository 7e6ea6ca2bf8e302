#pragma once
#include "platform/scene/Layer.hpp"

namespace platform {

class EventListenerTouchOneByOne;

// A clipped window (view size) onto a container (content size) that the finger drags along
// its direction. Its touch listener does not swallow touches. Children added to the view go
// into the container.
class ScrollView : public Layer {
public:
    enum class Direction { None, Horizontal, Vertical, Both };
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container);
    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    // The view size is also the scroll view's own content size (its box).
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return m_viewSize; }
    // Content size is the container's size.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;
    Node* getContainer() const { return m_container; }
    // Sets the container's offset; animated runs a short scroll. A new animated offset
    // replaces one that is running.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setBounceable(bool bounceable) { m_bounceable = bounceable; }
    bool isDragging() const { return m_dragging; }
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    // Tag of the animated offset's action on the container.
    static constexpr int kScrollActionTag = 0x5C011;

protected:
    ScrollView() = default;
    ~ScrollView() override;
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded();
    Vec2 clampedOffset(Vec2 offset) const;
    Vec2 m_lastTouch;  // in this view's space
    Direction m_direction = Direction::Both;
    Size m_viewSize;
    Node* m_container = nullptr;
    RefPtr<EventListenerTouchOneByOne> m_listener;
    bool m_touchEnabled = true;
    bool m_bounceable = true;
    bool m_dragging = false;
};

}  // namespace platform
