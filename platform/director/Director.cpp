/*
 * Runs the game frame by frame: queued scene changes are applied first, then the scheduler runs, a
 * fade advances, and the autorelease pool is drained. A plain scene change swaps scenes at once,
 * while a fade spreads the same steps over many frames and holds back later changes until it ends.
 * The stack holds the scenes themselves; a fade is kept apart from it in m_transition. The rest of
 * the code reaches the scheduler, actions and event dispatcher through this object.
 */
#include "platform/director/Director.hpp"

#include <cassert>

#include "platform/actions/ActionManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/director/GLView.hpp"
#include "platform/director/Scheduler.hpp"
#include "platform/director/TransitionFade.hpp"
#include "platform/input/EventDispatcher.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {

namespace {

// One frame of the fixed time step, in seconds.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// The design frame, used while no view has been set.
constexpr Size kDefaultDesignSize{640, 1136};

}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released late in the process still reach the services.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_dispatcher(std::make_unique<EventDispatcher>()) {}

// Defined here because the unique_ptr members need the complete service types to delete them.
Director::~Director() = default;

// View and sizes.

void Director::setOpenGLView(GLView* view) {
    // The new view is retained before the old one is released, so setting the current view again
    // does not destroy it.
    m_view.reset(view);
}
GLView* Director::getOpenGLView() const {
    return m_view.get();
}

Size Director::getWinSize() const {
    if (!m_view || m_view->getDesignResolutionSize() == Size()) return kDefaultDesignSize;
    return m_view->getDesignResolutionSize();
}

Size Director::getWinSizeInPixels() const {
    return m_view ? m_view->getFrameSize() : kDefaultDesignSize;
}

Size Director::getVisibleSize() const {
    if (!m_view || m_view->getDesignResolutionSize() == Size()) return getWinSize();
    return m_view->getVisibleSize();
}

Vec2 Director::getVisibleOrigin() const {
    if (!m_view || m_view->getDesignResolutionSize() == Size()) return Vec2();
    return m_view->getVisibleOrigin();
}

Vec2 Director::convertToGL(const Vec2& uiPoint) const {
    const Vec2 origin = getVisibleOrigin();
    // The vertical axis is flipped within the visible area. With a visible origin y of 88 and a
    // height of 960, UI y 100 becomes 88 + 960 - 100 = 948, and convertToUI turns 948 back into
    // 100.
    return Vec2(origin.x + uiPoint.x, origin.y + getVisibleSize().height - uiPoint.y);
}

Vec2 Director::convertToUI(const Vec2& glPoint) const {
    const Vec2 origin = getVisibleOrigin();
    return Vec2(glPoint.x - origin.x, origin.y + getVisibleSize().height - glPoint.y);
}

// Scene stack: requests are queued and applied at the start of the next frame.

void Director::runWithScene(Scene* scene) {
    request(Change::Run, scene);
}
void Director::replaceScene(Scene* scene) {
    request(Change::Replace, scene);
}
void Director::pushScene(Scene* scene) {
    request(Change::Push, scene);
}
void Director::popScene() {
    request(Change::Pop, nullptr);
}
void Director::replaceAllScenes(Scene* scene) {
    request(Change::ReplaceAll, scene);
}

void Director::request(Change change, Scene* scene) {
    if (change != Change::Pop && !scene) {
        log("Director: a scene change without a scene was ignored");
        return;
    }
    // The request holds a reference, so an autoreleased scene survives the pool drain that may
    // come before it is applied.
    m_pending.push_back(Request{change, RefPtr<Scene>(scene)});
}

Scene* Director::getRunningScene() const {
    return m_stack.empty() ? nullptr : m_stack.back().get();
}

std::size_t Director::getSceneStackDepth() const {
    return m_stack.size();
}
bool Director::isInTransition() const {
    return bool(m_transition);
}
TransitionFade* Director::getTransition() const {
    return m_transition.get();
}

void Director::applyPendingChanges() {
    // Changes asked for while these are applied (by a scene's onEnter) wait for the next frame;
    // those that meet a fade wait for its end.
    std::vector<Request> pending;
    // Swapping the queue out first lets scene callbacks add requests without disturbing the list
    // being walked.
    pending.swap(m_pending);
    std::size_t applied = 0;
    while (applied < pending.size() && !m_transition) apply(pending[applied++]);
    // Requests left over go in front of any that arrived meanwhile, which keeps the order of
    // asking. With a fade, a push and a pop queued, the fade starts and the other two wait here
    // until it ends.
    m_pending.insert(m_pending.begin(), std::make_move_iterator(pending.begin() + long(applied)),
                     std::make_move_iterator(pending.end()));
}

void Director::enterScene(Scene* scene) {
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

// A scene covered by a push has already exited, so it gets only the cleanup. Without cleanup the
// scene is merely suspended and can be entered again.
void Director::leaveScene(Scene* scene, bool cleanup) {
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    if (cleanup) scene->cleanup();
}

void Director::reportRunningScene() {
    if (Scene* running = getRunningScene()) {
        trace().sceneChanged(running->layerClassName(), int(m_stack.size()));
    }
}

void Director::apply(const Request& req) {
    Scene* scene = req.scene.get();
    // A pop carries no scene and passes this check untouched.
    for (const RefPtr<Scene>& held : m_stack) {
        if (scene && held.get() == scene) {
            log("Director: a scene already on the stack was asked for again; ignored");
            return;
        }
    }
    Change change = req.change;
    if (change == Change::Run) change = Change::Replace;  // a second run replaces the first
    // The cast of a pop's null scene gives null, so pops carry on to the switch below.
    if (auto* fade = dynamic_cast<TransitionFade*>(scene)) {
        if (change == Change::Pop) return;
        startTransition(change, fade);
        return;
    }
    switch (change) {
        case Change::Replace:
            if (!m_stack.empty()) {
                // This reference keeps the outgoing scene alive after the stack lets go of it,
                // until its exit callbacks have run.
                RefPtr<Scene> out = m_stack.back();
                m_stack.pop_back();
                leaveScene(out.get(), /*cleanup=*/true);
            }
            m_stack.emplace_back(scene);
            enterScene(scene);
            break;
        case Change::Push:
            // The covered scene stays on the stack without cleanup, because a later pop enters it
            // again.
            if (!m_stack.empty()) leaveScene(m_stack.back().get(), /*cleanup=*/false);
            m_stack.emplace_back(scene);
            enterScene(scene);
            break;
        case Change::Pop: {
            // The last scene cannot be popped, so a pop never leaves the stack empty.
            if (m_stack.size() < 2) {
                log("Director: popScene with no scene below the running one; ignored");
                return;
            }
            RefPtr<Scene> out = m_stack.back();
            m_stack.pop_back();
            leaveScene(out.get(), /*cleanup=*/true);
            enterScene(m_stack.back().get());
            break;
        }
        case Change::ReplaceAll: {
            // The stack is emptied before any scene leaves, so exit callbacks find no running
            // scene. Scenes leave from the top down.
            std::vector<RefPtr<Scene>> old;
            old.swap(m_stack);
            for (auto it = old.rbegin(); it != old.rend(); ++it) leaveScene(it->get(), true);
            m_stack.emplace_back(scene);
            enterScene(scene);
            break;
        }
        case Change::Run:
            break;
    }
    // Ignored requests have returned by now, so only changes that took effect are traced, with the
    // new depth.
    reportRunningScene();
}

// Puts the incoming scene on the stack straight away and leaves the outgoing one to
// advanceTransition. Both rejections come before any state changes, so an ignored fade leaves the
// stack as it was.
void Director::startTransition(Change change, TransitionFade* fade) {
    Scene* in = fade->getInScene();
    if (!in) {
        log("Director: a fade without a scene to show was ignored");
        return;
    }
    for (const RefPtr<Scene>& held : m_stack) {
        if (held.get() == in) {
            log("Director: a fade to a scene already on the stack was ignored");
            return;
        }
    }
    trace().transitionStarted("fade", fade->getDuration(), in->layerClassName());
    // With an empty stack there is no outgoing scene, and the fade begins with null.
    RefPtr<Scene> out = m_stack.empty() ? RefPtr<Scene>() : m_stack.back();
    m_transition.reset(fade);
    m_transitionChange = change;
    fade->begin(out.get());
    if (change == Change::Replace && out) m_stack.pop_back();
    if (change == Change::ReplaceAll) {
        // The top scene is left out because the fade hands it back at the end. With A, B and C on
        // the stack, C fades out while A and B wait in m_leaving. An empty stack has no outgoing
        // scene, so nothing is subtracted from its end.
        m_leaving.assign(m_stack.begin(), m_stack.end() - (out ? 1 : 0));
        m_stack.clear();
    }
    // The outgoing scene keeps running until the fade ends; the incoming one starts now.
    if (out) out->onExitTransitionDidStart();
    m_stack.emplace_back(in);
    in->onEnter();
}

void Director::advanceTransition(float dt) {
    m_transition->advance(dt);
    if (!m_transition->isFinished()) return;
    // The local reference keeps the fade alive while m_transition is cleared, so the scene
    // callbacks below already see the transition as over.
    RefPtr<TransitionFade> fade = m_transition;
    m_transition.reset();
    if (Scene* out = fade->getOutScene()) {
        if (out->isRunning()) out->onExit();
        // After a push the outgoing scene is still on the stack and must remain fit to be entered
        // again.
        if (m_transitionChange != Change::Push) out->cleanup();
    }
    for (const RefPtr<Scene>& covered : m_leaving) leaveScene(covered.get(), /*cleanup=*/true);
    m_leaving.clear();
    fade->releaseOutScene();
    // This completes the entry begun by onEnter in startTransition; the trace names the new scene
    // only now.
    if (Scene* in = fade->getInScene()) in->onEnterTransitionDidFinish();
    reportRunningScene();
}

// Frame loop.

void Director::setAnimationInterval(double seconds) {
    // The stored value does not alter the simulation step, which stays at kFrameSeconds.
    m_animationInterval = seconds;
}
double Director::getAnimationInterval() const {
    return m_animationInterval;
}
void Director::setContentScaleFactor(float scale) {
    m_contentScale = scale;
}
float Director::getContentScaleFactor() const {
    return m_contentScale;
}
void Director::stopAnimation() {
    m_animating = false;
}
void Director::startAnimation() {
    m_animating = true;
}
bool Director::isAnimating() const {
    return m_animating;
}

Scheduler* Director::getScheduler() const {
    return m_scheduler.get();
}
ActionManager* Director::getActionManager() const {
    return m_actionManager.get();
}
EventDispatcher* Director::getEventDispatcher() const {
    return m_dispatcher.get();
}

void Director::mainLoop() {
    // While stopped, queued scene changes wait, the counters stand still and the pool is not
    // drained.
    if (!m_animating) return;
    // Changes come before the scheduler update, so a new scene is in place for this frame's
    // update.
    applyPendingChanges();
    m_scheduler->update(kFrameSeconds);
    if (m_transition) advanceTransition(kFrameSeconds);
    // This counts simulated time, not wall time: 60 frames add about one second however long they
    // took.
    m_totalTime += double(kFrameSeconds);
    ++m_frames;
    // Draining last keeps objects autoreleased during the frame alive until its work is done.
    AutoreleasePool::instance().drain();
}

std::uint64_t Director::getTotalFrames() const {
    return m_frames;
}
double Director::getTotalTime() const {
    return m_totalTime;
}

void Director::reset() {
    // Queued changes are dropped unapplied, so no scene waiting in the queue is ever entered.
    m_pending.clear();
    std::vector<RefPtr<Scene>> scenes;
    scenes.swap(m_stack);
    if (m_transition) {
        // After a fading replacement the outgoing scene is no longer on the stack, so it is
        // collected here for its exit. The list takes its reference before the fade gives up its
        // own.
        if (Scene* out = m_transition->getOutScene()) scenes.emplace_back(out);
        m_transition->releaseOutScene();
        m_transition.reset();
    }
    for (const RefPtr<Scene>& covered : m_leaving) scenes.push_back(covered);
    m_leaving.clear();
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) leaveScene(it->get(), true);
    // The references must go before the drain below, so that scenes held by nothing else are
    // destroyed while the current services still exist.
    scenes.clear();
    // Objects released by a drain may autorelease others; a few rounds empty the pool.
    for (int round = 0; round < 8 && AutoreleasePool::instance().size() > 0; ++round) {
        AutoreleasePool::instance().drain();
    }
    // Fresh services; the old ones go only after the new are in place, so that nodes they
    // release still find a scheduler and a dispatcher.
    std::unique_ptr<ActionManager> oldActions = std::move(m_actionManager);
    std::unique_ptr<Scheduler> oldScheduler = std::move(m_scheduler);
    std::unique_ptr<EventDispatcher> oldDispatcher = std::move(m_dispatcher);
    m_actionManager = std::make_unique<ActionManager>();
    m_scheduler = std::make_unique<Scheduler>();
    m_dispatcher = std::make_unique<EventDispatcher>();
    oldActions.reset();
    oldScheduler.reset();
    oldDispatcher.reset();
    // Destroying the old services may have autoreleased more objects, so the pool is drained once
    // more.
    AutoreleasePool::instance().drain();
    m_view.reset();
    m_animationInterval = 1.0 / 60;
    m_contentScale = 1;
    m_animating = true;
    m_frames = 0;
    m_totalTime = 0;
}

}  // namespace platform
