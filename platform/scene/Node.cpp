/*
 * Implements the scene tree: ownership of children, the spread of enter and exit through a
 * subtree, and the transforms between node, parent and world space. A parent retains its children,
 * while they point back without retaining. The lifecycle walks go over a retained snapshot, so
 * handlers may change the tree meanwhile. Actions, timers and listeners live in the director's
 * managers under the node as target, and the node only forwards to them.
 */
#include "platform/scene/Node.hpp"

#include <algorithm>
#include <cmath>

#include "platform/actions/ActionManager.hpp"
#include "platform/director/Director.hpp"
#include "platform/director/Scheduler.hpp"
#include "platform/input/EventDispatcher.hpp"
#include "platform/input/Touch.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {

namespace {

// Order in which nodes joined a parent (or last changed their z); breaks ties of local z.
std::uint64_t g_nextArrival = 1;

// Cosine and sine of a clockwise angle, exact at multiples of 90 degrees so that boxes of
// quarter-turned nodes keep exact edges.
void cosSinDegrees(float degrees, float& cosine, float& sine) {
    const float turns = degrees / 90.0f;
    if (turns == std::floor(turns)) {
        static constexpr float kCos[4] = {1, 0, -1, 0};
        static constexpr float kSin[4] = {0, 1, 0, -1};
        // The remainder keeps the sign of a negative operand, hence the added 4: -90 degrees gives
        // -1 turns, then (-1 + 4) % 4 = 3, so cosine 0 and sine -1.
        const long quarter = ((static_cast<long>(turns) % 4) + 4) % 4;
        cosine = kCos[quarter];
        sine = kSin[quarter];
        return;
    }
    const double radians = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    cosine = static_cast<float>(std::cos(radians));
    sine = static_cast<float>(std::sin(radians));
}

Director& director() {
    return *Director::getInstance();
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // Timers and listeners hold plain pointers to this node: drop them with it.
    director().getScheduler()->unscheduleAllForTarget(this);
    director().getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* child : m_children) {
        // A child may outlive this node through other references, so its back pointer is cleared
        // before the reference is given up.
        child->m_parent = nullptr;
        child->release();
    }
}

Node* Node::create() {
    Node* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool Node::init() {
    return true;
}

void Node::setPosition(const Vec2& position) {
    m_position = position;
}
void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchor = anchor;
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchor = ignore;
}
void Node::setContentSize(const Size& size) {
    m_contentSize = size;
}
void Node::setScaleX(float sx) {
    m_scaleX = sx;
}
void Node::setScaleY(float sy) {
    m_scaleY = sy;
}
void Node::setRotation(float degreesClockwise) {
    m_rotation = degreesClockwise;
}

// Tree.

void Node::addChild(Node* child) {
    // A null child has no z to read, so 0 stands in until the three-argument overload, where the
    // chain ends, rejects it.
    addChild(child, child ? child->m_localZ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->m_tag : -1);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    assert(child && "addChild: no child");
    assert(child != this && "addChild: a node cannot hold itself");
    assert(!child->m_parent && "addChild: the child already has a parent");
    // Repeats the asserts for builds that compile them out: a bad call then leaves the tree
    // unchanged.
    if (!child || child == this || child->m_parent) return;
    child->retain();
    child->m_parent = this;
    child->m_localZ = localZOrder;
    child->m_tag = tag;
    child->m_arrival = g_nextArrival++;
    m_children.push_back(child);
    // The child is fully linked by now, so its enter handlers can reach the parent and siblings.
    // Under a parent that is not running it waits for the parent's own onEnter.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->m_parent != this) return;
    // Keep the child alive through its exit and clean-up even if the tree held its last
    // reference.
    RefPtr<Node> keep(child);
    if (child->m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child keeps its actions and timers, which onExit has only paused, so
    // adding it to a running parent again lets them go on.
    if (cleanupChild) child->cleanup();
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;  // removed meanwhile by its own exit handlers
    m_children.erase(it);
    child->m_parent = nullptr;
    child->release();
}

void Node::removeFromParentAndCleanup(bool cleanupThis) {
    if (m_parent) m_parent->removeChild(this, cleanupThis);
}

void Node::removeAllChildrenWithCleanup(bool cleanupChildren) {
    // A copy is walked because removeChild erases from m_children.
    const std::vector<Node*> children = m_children;
    for (Node* child : children) removeChild(child, cleanupChildren);
}

// Looks at direct children only, in the order they were added, so the first of several with the
// same tag wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children) {
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

// Climbs to the topmost ancestor and gives null when that is not a Scene, as in a subtree that is
// not attached to one.
Scene* Node::getScene() const {
    const Node* root = this;
    while (root->m_parent) root = root->m_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::setLocalZOrder(int z) {
    if (z == m_localZ) return;
    m_localZ = z;
    // A node moved to another z comes after the nodes already there.
    if (m_parent) m_arrival = g_nextArrival++;
}

// Sorts a copy and leaves m_children in the order of adding. Children with z 1, 0, 0 and arrivals
// 5, 6, 7 come out as arrivals 6, 7, 5.
std::vector<Node*> Node::sortedChildren() const {
    std::vector<Node*> sorted = m_children;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Node* l, const Node* r) {
        if (l->m_localZ != r->m_localZ) return l->m_localZ < r->m_localZ;
        return l->m_arrival < r->m_arrival;
    });
    return sorted;
}

// Lifecycle.

namespace {

// The children as they are now, kept alive while the caller walks them.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    std::vector<RefPtr<Node>> copy;
    copy.reserve(children.size());
    for (Node* child : children) copy.emplace_back(child);
    return copy;
}

}  // namespace

void Node::onEnter() {
    // Set before the walk, since addChild reads it to decide whether a child added by a handler
    // has to enter at once.
    m_running = true;
    resume();
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        // A sibling's handler may have removed this child since the snapshot, or removed and added
        // it again, in which case addChild has already entered it.
        if (child->m_parent == this && !child->m_running) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        if (child->m_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        if (child->m_parent == this) child->onExitTransitionDidStart();
    }
}

// The reverse of onEnter: children leave first, while this node still counts as running. Its own
// actions and timers are then paused, not dropped, so that the node can enter again.
void Node::onExit() {
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        if (child->m_parent == this && child->m_running) child->onExit();
    }
    pause();
    m_running = false;
}

// Reaches the whole subtree whether or not it is running, so it also works on nodes that have
// already exited.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    director().getEventDispatcher()->removeEventListenersForTarget(this);
    for (const RefPtr<Node>& child : snapshot(m_children)) child->cleanup();
}

// Actions.

Action* Node::runAction(Action* action) {
    assert(action && "runAction: no action");
    if (!action) return nullptr;
    // The last argument makes the action start paused; the resume in onEnter releases it.
    director().getActionManager()->addAction(action, this, !m_running || m_paused);
    return action;
}

void Node::stopAllActions() {
    director().getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action) director().getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    director().getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return director().getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return director().getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// Schedules.

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    director().getScheduler()->schedule(callback, this, interval, repeat, delay,
                                        !m_running || m_paused, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
    schedule(callback, interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key) {
    schedule(callback, 0.0f, /*repeat=*/0, delay, key);
}

void Node::unschedule(const std::string& key) {
    director().getScheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    director().getScheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return director().getScheduler()->isScheduled(key, this);
}

void Node::scheduleUpdate() {
    // The callback goes through the virtual update, so an override receives the frame time. It
    // captures a plain this and relies on the destructor's unscheduling.
    director().getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this,
                                              /*priority=*/0, !m_running || m_paused);
}

void Node::unscheduleUpdate() {
    director().getScheduler()->unscheduleUpdate(this);
}

void Node::update(float /*dt*/) {}

void Node::pause() {
    m_paused = true;
    director().getActionManager()->pauseTarget(this);
    director().getScheduler()->pauseTarget(this);
    director().getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    m_paused = false;
    director().getActionManager()->resumeTarget(this);
    director().getScheduler()->resumeTarget(this);
    director().getEventDispatcher()->resumeEventListenersForTarget(this);
}

// Transforms.

AffineTransform Node::getNodeToParentTransform() const {
    float cosine = 1, sine = 0;
    cosSinDegrees(m_rotation, cosine, sine);
    AffineTransform t;
    // (a, b) is where the x axis goes and (c, d) where the y axis goes, with y upwards. At 90
    // degrees clockwise and scale 1, a is 0 and b is -1, so right turns to down.
    t.a = cosine * m_scaleX;
    t.b = -sine * m_scaleX;
    t.c = sine * m_scaleY;
    t.d = cosine * m_scaleY;
    const Vec2 pivot(m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height);
    // Layers put their origin at the position but still scale and turn about the anchor.
    const Vec2 at = m_ignoreAnchor ? m_position + pivot : m_position;
    // Chosen so that the pivot lands on at. With size 100 x 50, anchor (0.5, 0.5), position (200,
    // 100) and scale 2, the pivot is (50, 25) and the offset (100, 50); with the anchor ignored,
    // it is (150, 75).
    t.tx = at.x - (t.a * pivot.x + t.c * pivot.y);
    t.ty = at.y - (t.b * pivot.x + t.d * pivot.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the outside, so a point passes through the nearest parent first and
    // the root last. Nothing is cached: setters need no invalidation, but each call costs a walk
    // to the root.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    // Needs non-zero scales on this node and its ancestors, since a zero scale has no inverse.
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // With size 100 x 50 and anchor (0.5, 0.5), the node point (60, 25) becomes (10, 0).
    return convertToNodeSpace(worldPoint) -
           Vec2(m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    assert(touch && "convertTouchToNodeSpace: no touch");
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
    // Only this node's own content size counts; children that stick out do not widen the box.
    return getNodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

}  // namespace platform
