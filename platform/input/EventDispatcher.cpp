/*
 * Turns finger and key input into calls on listeners whose nodes are in the running scene's tree.
 * Window pixels and bottom-left points are first converted to top-left design units; touchDownUI
 * then offers the touch to listeners from front to back, and those that accept it are stored as
 * its claimants, the only ones to get its moves and its end. Handlers may remove listeners or
 * nodes and end touches, so each dispatch walks its own list of references, tests isLive before a
 * call and keeps the node alive during it.
 */
#include "platform/input/EventDispatcher.hpp"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/director/Director.hpp"
#include "platform/director/GLView.hpp"
#include "platform/input/EventListener.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {

namespace {

// The subtree in reverse drawing order: children in front of the node (z >= 0) first, the
// node, then the children behind it.
void collectFrontToBack(Node* node, std::vector<Node*>& out) {
    // Relies on sortedChildren ascending by z: children at -1, 0 and 2 give 2, 0, the node, then
    // -1, each with its own subtree.
    const std::vector<Node*> sorted = node->sortedChildren();
    auto it = sorted.rbegin();
    for (; it != sorted.rend() && (*it)->getLocalZOrder() >= 0; ++it) collectFrontToBack(*it, out);
    out.push_back(node);
    for (; it != sorted.rend(); ++it) collectFrontToBack(*it, out);
}

// Registered (still bound to a node), switched on, not paused, and its node is in the tree.
bool isLive(const EventListener& listener) {
    const Node* node = listener.getAssociatedNode();
    return node && listener.isEnabled() && !listener.isPaused() && node->isRunning();
}

template <class T>
RefPtr<T> adopt(T* fresh) {
    // Taken before the release below; the other way round the count could reach zero and destroy
    // the object.
    RefPtr<T> held(fresh);
    fresh->release();  // the creator's reference
    return held;
}

// Scans the whole listener list for each node visited: 100 nodes and 50 listeners cost 5000
// comparisons.
void setPausedFor(const std::vector<RefPtr<EventListener>>& listeners, Node* node, bool recursive,
                  bool paused) {
    for (const RefPtr<EventListener>& listener : listeners) {
        if (listener->getAssociatedNode() == node) listener->setPaused(paused);
    }
    if (!recursive) return;
    for (Node* child : node->getChildren()) setPausedFor(listeners, child, true, paused);
}

}  // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    assert(listener && node && "a listener needs a node");
    if (!listener || !node) return;
    if (listener->getAssociatedNode()) {
        log("EventDispatcher: a listener was added twice; the second time was ignored");
        return;
    }
    listener->setAssociatedNode(node);
    // A listener added before its node runs starts paused and hears nothing until it is resumed.
    listener->setPaused(!node->isRunning() || node->isPaused());
    m_listeners.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end()) return;
    // The list may hold the last reference; without this one the erase could destroy the listener
    // before it is unbound.
    RefPtr<EventListener> keep = *it;
    m_listeners.erase(it);
    keep->setAssociatedNode(nullptr);  // marks it unregistered for dispatches under way
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    std::vector<RefPtr<EventListener>> kept;
    std::vector<RefPtr<EventListener>> removed;
    for (RefPtr<EventListener>& listener : m_listeners) {
        (listener->getAssociatedNode() == node ? removed : kept).push_back(std::move(listener));
    }
    // The list is whole again before the removed listeners are unbound and later released; both
    // halves keep registration order.
    m_listeners.swap(kept);
    for (const RefPtr<EventListener>& listener : removed) listener->setAssociatedNode(nullptr);
    if (!recursive) return;
    for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    if (node) setPausedFor(m_listeners, node, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    if (node) setPausedFor(m_listeners, node, recursive, false);
}

void EventDispatcher::setEnabled(bool enabled) {
    m_enabled = enabled;
    trace().dispatchEnabled(enabled);
}

bool EventDispatcher::isEnabled() const {
    return m_enabled;
}

bool EventDispatcher::canDeliver() const {
    const Director* director = Director::getInstance();
    return m_enabled && !director->isInTransition() && director->getRunningScene();
}

template <class Listener>
std::vector<RefPtr<Listener>> EventDispatcher::listenersInOrder() const {
    std::vector<RefPtr<Listener>> ordered;
    Scene* running = Director::getInstance()->getRunningScene();
    if (!running) return ordered;
    // Grouping by node lets one walk of the tree order everything: nodes come front to back,
    // listeners of one node in registration order, and those on nodes outside the running scene
    // are never looked up.
    std::unordered_map<const Node*, std::vector<Listener*>> byNode;
    for (const RefPtr<EventListener>& listener : m_listeners) {
        if (auto* typed = dynamic_cast<Listener*>(listener.get()); typed && isLive(*typed)) {
            byNode[typed->getAssociatedNode()].push_back(typed);
        }
    }
    if (byNode.empty()) return ordered;
    std::vector<Node*> nodes;
    collectFrontToBack(running, nodes);
    for (Node* node : nodes) {
        auto found = byNode.find(node);
        if (found == byNode.end()) continue;
        for (Listener* listener : found->second) ordered.emplace_back(listener);
    }
    return ordered;
}

// Touches.

void EventDispatcher::touchDown(int id, const Vec2& windowPixels) {
    // Without a view the pixels pass through unchanged as design units.
    const GLView* view = Director::getInstance()->getOpenGLView();
    touchDownUI(id, view ? view->pixelsToDesignUI(windowPixels) : windowPixels);
}

void EventDispatcher::touchMove(int id, const Vec2& windowPixels) {
    const GLView* view = Director::getInstance()->getOpenGLView();
    touchMoveUI(id, view ? view->pixelsToDesignUI(windowPixels) : windowPixels);
}

void EventDispatcher::touchUp(int id, const Vec2& windowPixels) {
    const GLView* view = Director::getInstance()->getOpenGLView();
    touchUpUI(id, view ? view->pixelsToDesignUI(windowPixels) : windowPixels);
}

void EventDispatcher::touchDownDesign(int id, const Vec2& glPoint) {
    touchDownUI(id, Director::getInstance()->convertToUI(glPoint));
}

void EventDispatcher::touchMoveDesign(int id, const Vec2& glPoint) {
    touchMoveUI(id, Director::getInstance()->convertToUI(glPoint));
}

void EventDispatcher::touchUpDesign(int id, const Vec2& glPoint) {
    touchUpUI(id, Director::getInstance()->convertToUI(glPoint));
}

void EventDispatcher::touchDownUI(int id, const Vec2& uiPoint) {
    // A second down for a finger already down ends the first one.
    if (m_touches.count(id)) touchCancel(id);
    // A down refused here leaves no entry, so the later moves and the up of that finger are
    // ignored too.
    if (!canDeliver()) return;
    ActiveTouch& active = m_touches[id];
    active.touch = adopt(new Touch(id, uiPoint));
    // A separate reference, as a handler may end the touch and erase the entry that active refers
    // to.
    const RefPtr<Touch> touch = active.touch;
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimed;
    for (const RefPtr<EventListenerTouchOneByOne>& listener :
         listenersInOrder<EventListenerTouchOneByOne>()) {
        // The list was built before the first call, and an earlier handler may have removed or
        // paused this listener.
        if (!isLive(*listener) || !listener->onTouchBegan) continue;
        const RefPtr<Node> keep(listener->getAssociatedNode());  // a handler may remove it
        Event event;
        event.setCurrentTarget(listener->getAssociatedNode());
        const bool accepted = listener->onTouchBegan(touch.get(), &event);
        if (accepted) claimed.push_back(listener);
        // Swallowing needs acceptance, while a stopped event ends the round even if the listener
        // declined.
        if ((accepted && listener->isSwallowTouches()) || event.isStopped()) break;
    }
    // A handler may have ended the touch (another down, a cancel); keep what it decided.
    auto found = m_touches.find(id);
    // Comparing the touch as well as the id keeps an outdated claim list from landing on a newer
    // touch with the same id.
    if (found != m_touches.end() && found->second.touch == touch) {
        found->second.claimed = std::move(claimed);
    }
}

void EventDispatcher::touchMoveUI(int id, const Vec2& uiPoint) {
    auto found = m_touches.find(id);
    if (found == m_touches.end()) return;
    const RefPtr<Touch> touch = found->second.touch;
    // The position is kept current even while delivery is off.
    touch->moveTo(uiPoint);
    if (!canDeliver()) return;
    // Every move is delivered, even one that does not change the point.
    const auto claimed = found->second.claimed;
    // Walks a copy, since a handler may end the touch and erase its entry.
    for (const RefPtr<EventListenerTouchOneByOne>& listener : claimed) {
        if (!isLive(*listener) || !listener->onTouchMoved) continue;
        const RefPtr<Node> keep(listener->getAssociatedNode());
        Event event;
        event.setCurrentTarget(listener->getAssociatedNode());
        listener->onTouchMoved(touch.get(), &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::touchUpUI(int id, const Vec2& uiPoint) {
    finishTouch(id, &uiPoint, Phase::Ended);
}

void EventDispatcher::touchCancel(int id) {
    finishTouch(id, nullptr, Phase::Cancelled);
}

void EventDispatcher::finishTouch(int id, const Vec2* uiPoint, Phase phase) {
    auto found = m_touches.find(id);
    if (found == m_touches.end()) return;
    ActiveTouch active = std::move(found->second);
    // Erased before any handler runs, so a handler that presses or cancels the same id does not
    // meet the old entry.
    m_touches.erase(found);
    // A cancel passes no point, so the touch keeps its last position.
    if (uiPoint) active.touch->moveTo(*uiPoint);
    // While delivery is off the finger is still forgotten, but its claimants are not called.
    if (!canDeliver()) return;
    for (const RefPtr<EventListenerTouchOneByOne>& listener : active.claimed) {
        if (!isLive(*listener)) continue;
        const auto& handler =
            phase == Phase::Cancelled ? listener->onTouchCancelled : listener->onTouchEnded;
        if (!handler) continue;
        const RefPtr<Node> keep(listener->getAssociatedNode());
        Event event;
        event.setCurrentTarget(listener->getAssociatedNode());
        handler(active.touch.get(), &event);
        if (event.isStopped()) break;
    }
}

// Keys.

void EventDispatcher::keyPressed(KeyCode key) {
    if (!canDeliver()) return;
    // Keys have no claimants: a press goes front to back through the live listeners until one
    // stops the event.
    for (const RefPtr<EventListenerKeyboard>& listener :
         listenersInOrder<EventListenerKeyboard>()) {
        if (!isLive(*listener) || !listener->onKeyPressed) continue;
        const RefPtr<Node> keep(listener->getAssociatedNode());
        Event event;
        event.setCurrentTarget(listener->getAssociatedNode());
        listener->onKeyPressed(key, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::keyReleased(KeyCode key) {
    // Presses are not recorded, so a release goes to the listeners live now, whether or not they
    // had the press.
    if (!canDeliver()) return;
    for (const RefPtr<EventListenerKeyboard>& listener :
         listenersInOrder<EventListenerKeyboard>()) {
        if (!isLive(*listener) || !listener->onKeyReleased) continue;
        const RefPtr<Node> keep(listener->getAssociatedNode());
        Event event;
        event.setCurrentTarget(listener->getAssociatedNode());
        listener->onKeyReleased(key, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace platform
