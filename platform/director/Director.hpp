#pragma once
// The director: the scene stack, the frame loop and the process-wide services. Scene changes
// asked for during a frame take effect between frames.
#include <cstdint>
#include <vector>

#include "platform/core/Geometry.hpp"
#include "platform/core/Ref.hpp"

namespace platform {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;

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
    Scene* getRunningScene() const;
    std::size_t getSceneStackDepth() const;
    bool isInTransition() const;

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
};

}  // namespace platform
