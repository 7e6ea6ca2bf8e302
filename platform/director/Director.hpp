#pragma once
// The director: the scene stack, the frame loop and the process-wide services. Scene changes
// asked for during a frame take effect between frames.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Geometry.hpp"
#include "platform/core/Ref.hpp"

namespace platform {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;
class TransitionFade;

class Director {
public:
    static Director* getInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const;
    Size getWinSize() const;          // design resolution
    Size getWinSizeInPixels() const;  // the window's frame in pixels
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // UI design point (origin top-left) to GL design point (origin bottom-left) and back.
    Vec2 convertToGL(const Vec2& uiPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // Replaces the whole scene stack by one scene.
    void replaceAllScenes(Scene* scene);
    // The scene on top of the stack; during a transition, the incoming one.
    Scene* getRunningScene() const;
    std::size_t getSceneStackDepth() const;
    bool isInTransition() const;
    // The fade under way (what the compositor draws instead of the running scene), or nullptr.
    TransitionFade* getTransition() const;

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const;
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const;
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const;

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

    // One frame of 1/60 s: pending scene change, scheduler and actions, autorelease drain.
    // Does nothing while the frame loop is stopped.
    void mainLoop();
    std::uint64_t getTotalFrames() const;
    double getTotalTime() const;  // simulated seconds since the first frame

    // Tears everything down (tests, and the end of a run).
    void reset();

private:
    enum class Change { Run, Replace, Push, Pop, ReplaceAll };
    struct Request {
        Change change;
        RefPtr<Scene> scene;
    };

    Director();
    ~Director();
    void request(Change change, Scene* scene);
    void applyPendingChanges();
    void apply(const Request& request);
    void startTransition(Change change, TransitionFade* transition);
    void advanceTransition(float dt);
    void enterScene(Scene* scene);
    void leaveScene(Scene* scene, bool cleanup);
    void reportRunningScene();

    RefPtr<GLView> m_view;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_dispatcher;
    std::vector<RefPtr<Scene>> m_stack;  // bottom first; the back is running
    std::vector<Request> m_pending;
    RefPtr<TransitionFade> m_transition;
    Change m_transitionChange = Change::Replace;
    std::vector<RefPtr<Scene>> m_leaving;  // covered scenes a fading replace-all cleans at its end
    double m_animationInterval = 1.0 / 60;
    float m_contentScale = 1;
    bool m_animating = true;
    std::uint64_t m_frames = 0;
    double m_totalTime = 0;
};

}  // namespace platform
