/*
 * Drives the platform singletons frame by frame for a test. Construction resets them, installs the
 * trace, the silent log and the fake wall clock, and then hands the director a view. Frames pass
 * only through tick(), which runs the main loop and then sets the wall clock from the director's
 * total time; run(), wait() and drag() build on it. Touches and keys go straight to the event
 * dispatcher. Because the state is global, only one harness can be alive at a time.
 */
#include "tests/support/Harness.hpp"

#include <cmath>
#include <cstdio>

#include "platform/android/AdPlugins.hpp"
#include "platform/android/JavaActivity.hpp"
#include "platform/audio/AudioEngine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/device/Device.hpp"
#include "platform/device/Random.hpp"
#include "platform/director/Director.hpp"
#include "platform/input/EventDispatcher.hpp"
#include "platform/render/TextureCache.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/store/SettingsStore.hpp"

namespace testsupport {

using platform::Director;
using platform::Vec2;

namespace {

// Every platform singleton back to its state at process start.
void resetPlatform() {
    Director::getInstance()->reset();
    platform::TextureCache::instance().reset();
    platform::AudioEngine::instance().reset();
    platform::SettingsStore::instance().reset();
    platform::JavaActivity::instance().clear();
    platform::AdMob::instance().reset();
    platform::UnityAds::instance().reset();
    platform::seedRandom(Harness::kRandomSeed);
    // The observer is a member of the harness, so it must be unhooked before that object is gone.
    platform::setTraceObserver(nullptr);
    platform::setLogSink(nullptr);
}

}  // namespace

platform::ResolutionPolicy Harness::policyFor(platform::Size windowPixels) {
    // The design ratio is about 0.563. A 1536 x 2048 window has 0.75 and gets fixed height; an
    // equal ratio gets fixed width.
    return 640.0f / 1136.0f >= windowPixels.width / windowPixels.height
               ? platform::ResolutionPolicy::FixedWidth
               : platform::ResolutionPolicy::FixedHeight;
}

Harness::Harness(platform::Size windowPixels) : Harness(windowPixels, policyFor(windowPixels)) {}

Harness::Harness(platform::Size windowPixels, platform::ResolutionPolicy policy) {
    // Comes first, since it would clear the observer and the log sink set below.
    resetPlatform();
    platform::setTraceObserver(&m_trace);
    setEchoLog(false);
    platform::setFakeWallClock(kWallClockStart);
    // Must precede create(), which is given no size.
    platform::GLView::setDefaultFrameSize(windowPixels);
    platform::GLView* view = platform::GLView::create("test");
    view->setDesignResolutionSize(640, 1136, policy);
    director().setOpenGLView(view);
    director().setAnimationInterval(1.0 / 60);
}

Harness::~Harness() {
    resetPlatform();
    // resetPlatform() leaves the clock and the default frame size alone, so they are restored
    // here.
    platform::useRealWallClock();
    platform::GLView::setDefaultFrameSize(platform::Size(640, 1136));
}

Director& Harness::director() const {
    return *Director::getInstance();
}

platform::EventDispatcher& Harness::dispatcher() const {
    return *director().getEventDispatcher();
}

platform::Scene* Harness::runningScene() const {
    return director().getRunningScene();
}

void Harness::setEchoLog(bool echo) {
    if (echo) {
        platform::setLogSink(nullptr);  // the default: standard error
    } else {
        platform::setLogSink([](platform::LogChannel, const std::string&) {});
    }
}

void Harness::run(platform::Scene* scene) {
    if (runningScene()) {
        director().replaceScene(scene);
    } else {
        director().runWithScene(scene);
    }
    tick();
}

void Harness::tick(int frames) {
    for (int i = 0; i < frames; ++i) {
        director().mainLoop();
        // Done after each frame, so that the next frame in a long wait already sees the right
        // second.
        syncWallClock();
    }
}

void Harness::wait(float seconds) {
    // 0.01 s is 0.6 of a frame and becomes one frame; zero or less runs none.
    tick(static_cast<int>(std::lround(double(seconds) * 60.0)));
}

double Harness::simulatedSeconds() const {
    return director().getTotalTime();
}

void Harness::advanceWallClock(std::int64_t seconds) {
    // Kept apart from the frame time, because each sync computes the clock afresh and would lose a
    // direct change.
    m_wallClockOffset += seconds;
    syncWallClock();
}

void Harness::syncWallClock() {
    // Whole seconds of simulated time; the small slack keeps 60 frames at exactly 1 s.
    const auto elapsed = static_cast<std::int64_t>(std::floor(simulatedSeconds() + 1e-6));
    platform::setFakeWallClock(kWallClockStart + elapsed + m_wallClockOffset);
}

void Harness::down(Vec2 point, int id) {
    dispatcher().touchDownDesign(id, point);
}
void Harness::move(Vec2 point, int id) {
    dispatcher().touchMoveDesign(id, point);
}
void Harness::up(Vec2 point, int id) {
    dispatcher().touchUpDesign(id, point);
}

void Harness::tap(Vec2 point, int id) {
    down(point, id);
    up(point, id);
}

void Harness::drag(Vec2 from, Vec2 to, int steps, int framesPerStep, int id) {
    down(from, id);
    tick(framesPerStep);
    for (int i = 1; i <= steps; ++i) {
        // Starts at 1/steps and ends at exactly 1, so the last move lands on the target. The
        // defaults take 12 frames: one after the press, ten moves, one after the release.
        const float t = float(i) / float(steps);
        move(from + (to - from) * t, id);
        tick(framesPerStep);
    }
    up(to, id);
    tick(framesPerStep);
}

void Harness::pressKey(platform::KeyCode key) {
    dispatcher().keyPressed(key);
    dispatcher().keyReleased(key);
}

}  // namespace testsupport
