#pragma once
// The scene-graph node: position in the parent's space, anchor, content size, separate x and y
// scale, rotation in degrees clockwise, visibility, opacity (own byte, not cascaded), tint,
// tag, local z (creation order breaks ties), global z, children and space conversions.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Geometry.hpp"
#include "platform/core/Ref.hpp"

namespace platform {

class Action;
class Scene;
class Touch;
class Renderer;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init();
    ~Node() override;

    // Geometry.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchor; }
    // Layers and scenes place their origin, not their anchor, at the position.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    void setScale(float scale) {
        setScaleX(scale);
        setScaleY(scale);
    }
    void setScale(float sx, float sy) {
        setScaleX(sx);
        setScaleY(sy);
    }
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScale() const { return m_scaleX; }  // meaningful when both scales agree
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    virtual void setRotation(float degreesClockwise);
    float getRotation() const { return m_rotation; }

    // Appearance.
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    std::uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(const Color3B& color) { m_color = color; }
    const Color3B& getColor() const { return m_color; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }

    // Tree.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    const std::vector<Node*>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getChildByTag(int tag) const;
    Node* getParent() const { return m_parent; }
    Scene* getScene() const;
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZ; }
    void setGlobalZOrder(float z) { m_globalZ = z; }
    float getGlobalZOrder() const { return m_globalZ; }
    std::uint64_t getOrderOfArrival() const { return m_arrival; }
    // Children sorted by local z, ties in the order they were added (the drawing order).
    std::vector<Node*> sortedChildren() const;

    // Lifecycle: a node is running while it is part of the running scene's tree.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, schedules and listeners of this node and its subtree for good.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Running plus paused actions, from runAction's return to the tick on which one finishes.
    std::size_t getNumberOfRunningActions() const;

    // Schedules: callbacks are keyed per node; a node that is not running holds them paused.
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay,
                      const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    void scheduleUpdate();  // calls update(dt) every frame
    void unscheduleUpdate();
    virtual void update(float dt);

    // Pauses or resumes this node's actions, schedules and touch and key listeners.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return m_paused; }  // by pause(), until resume() or onEnter

    // Transforms and spaces.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;  // relative to the anchor point
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // Axis-aligned box of the content rectangle in the parent's space; flip and visibility do
    // not change it.
    Rect getBoundingBox() const;

    // Drawing (the compositor). visit() draws the subtree into the render texture that is
    // between begin() and end(); the compositor calls the renderer form.
    void visit();
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

protected:
    Node();
    void setParent(Node* parent) { m_parent = parent; }

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    bool m_visible = true;
    std::uint8_t m_opacity = 255;
    Color3B m_color;
    int m_tag = -1;
    std::string m_name;
    int m_localZ = 0;
    float m_globalZ = 0;
    std::uint64_t m_arrival = 0;
    bool m_ignoreAnchor = false;
    bool m_running = false;
    bool m_paused = false;  // by pause(); new actions and schedules then start paused too
    Node* m_parent = nullptr;
    std::vector<Node*> m_children;  // retained
};

}  // namespace platform
