/*
 * Scrolls by moving one container node inside a fixed view: the container's position is the
 * content offset. Touches drag it by the finger's movement since the last event, and
 * setContentOffset() places it at once or through a tagged MoveTo action. The shared tag lets a
 * new scroll or touch stop the action under way. Sizes are split, with the content size going to
 * the container and the view size to this node.
 */
#include "platform/scene/ScrollView.hpp"

#include <algorithm>

#include "platform/actions/Actions.hpp"
#include "platform/director/Director.hpp"
#include "platform/input/EventDispatcher.hpp"
#include "platform/input/EventListener.hpp"
#include "platform/input/Touch.hpp"

namespace platform {

namespace {

// Length of the short scroll of setContentOffset(offset, true), in seconds.
constexpr float kAnimatedScrollSeconds = 0.15f;

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    ScrollView* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

ScrollView::~ScrollView() = default;

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    m_container = container ? container : Node::create();
    m_container->setIgnoreAnchorPointForPosition(false);
    // A zero anchor makes the container's position its bottom-left corner, which the offset
    // arithmetic relies on. Scaling then also grows away from that corner, as minContainerOffset()
    // assumes.
    m_container->setAnchorPoint(Vec2(0, 0));
    m_container->setPosition(Vec2(0, 0));
    // A container that already has a size keeps it; an empty one starts as large as the view,
    // leaving nothing to scroll.
    if (m_container->getContentSize() == Size()) m_container->setContentSize(viewSize);
    Layer::addChild(m_container, 0, -1);
    setViewSize(viewSize);

    m_listener.reset(EventListenerTouchOneByOne::create());
    m_listener->setSwallowTouches(false);
    m_listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    m_listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    m_listener->onTouchEnded = [this](Touch*, Event*) { onTouchEnded(); };
    m_listener->onTouchCancelled = [this](Touch*, Event*) { onTouchEnded(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        m_listener.get(), this);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    m_viewSize = size;
    // The Node:: qualifier matters: the override in this class would resize the container and
    // leave the view's own box alone.
    Node::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size) {
    if (m_container) m_container->setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
    return m_container ? m_container->getContentSize() : m_viewSize;
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedScrollSeconds);
        return;
    }
    if (!m_container) return;
    // A running scroll would otherwise overwrite the position set below on its next step.
    m_container->stopActionByTag(kScrollActionTag);
    m_container->setPosition(m_bounceable ? offset : clampedOffset(offset));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    if (!m_container) return;
    // A new scroll replaces the one under way instead of adding to it.
    m_container->stopActionByTag(kScrollActionTag);
    Action* scroll = MoveTo::create(seconds, offset);
    scroll->setTag(kScrollActionTag);
    m_container->runAction(scroll);
}

Vec2 ScrollView::getContentOffset() const {
    return m_container ? m_container->getPosition() : Vec2();
}

Vec2 ScrollView::minContainerOffset() const {
    if (!m_container) return Vec2();
    const Size content = m_container->getContentSize();
    // A view 300 wide over content 1000 wide gives -700 at scale 1 and -1700 at scale 2.
    return Vec2(m_viewSize.width - content.width * m_container->getScaleX(),
                m_viewSize.height - content.height * m_container->getScaleY());
}

Vec2 ScrollView::maxContainerOffset() const {
    return Vec2(0, 0);
}

Vec2 ScrollView::clampedOffset(Vec2 offset) const {
    // With low at -700 and high at 0, an offset of -900 becomes -700 and 50 becomes 0. When the
    // content is smaller than the view, low is positive, say 100; the inner min then lowers it to
    // 0, so both bounds meet there.
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    // A container smaller than the view rests at its top (the largest offset).
    offset.x = std::min(std::max(offset.x, std::min(low.x, high.x)), high.x);
    offset.y = std::min(std::max(offset.y, std::min(low.y, high.y)), high.y);
    return offset;
}

void ScrollView::setTouchEnabled(bool enabled) {
    m_touchEnabled = enabled;
    if (m_listener) m_listener->setEnabled(enabled);
    // A drag under way ends here, so later moves are ignored until a new touch begins.
    if (!enabled) m_dragging = false;
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!m_touchEnabled || !isVisible() || m_direction == Direction::None) return false;
    for (const Node* p = getParent(); p; p = p->getParent()) {
        if (!p->isVisible()) return false;
    }
    const Vec2 point = convertTouchToNodeSpace(touch);
    const Rect view(0, 0, m_viewSize.width, m_viewSize.height);
    if (!view.containsPoint(point)) return false;
    // The finger takes over from a running scroll, which would otherwise keep moving the container
    // during the drag.
    m_container->stopActionByTag(kScrollActionTag);
    m_lastTouch = point;
    m_dragging = true;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!m_dragging || !m_touchEnabled) return;
    const Vec2 point = convertTouchToNodeSpace(touch);
    Vec2 delta = point - m_lastTouch;
    m_lastTouch = point;
    if (m_direction == Direction::Vertical) delta.x = 0;
    if (m_direction == Direction::Horizontal) delta.y = 0;
    m_container->setPosition(clampedOffset(m_container->getPosition() + delta));
}

void ScrollView::onTouchEnded() {
    m_dragging = false;
}

void ScrollView::addChild(Node* child) {
    addChild(child, child ? child->getLocalZOrder() : 0);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->getTag() : -1);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    // The container itself goes to Layer, since it cannot be its own child.
    if (m_container && child != m_container) {
        m_container->addChild(child, localZOrder, tag);
    } else {
        Layer::addChild(child, localZOrder, tag);
    }
}

}  // namespace platform
