#pragma once
// The test bench for anything that runs on the platform layer: a window of a given size with
// the 640 x 1136 design resolution, a recording trace, silent logs, recording audio, a seeded
// random engine and a wall clock that follows the frames. Time passes only through tick() and
// wait() (frames of 1/60 s); touches are given at design points of the visible frame (GL,
// origin bottom-left). The destructor resets every platform singleton, so tests stay
// independent. Typical use:
//
//     testsupport::Harness h;              // 640 x 1136 window, fixed width
//     testsupport::Harness wide({1536, 2048});  // a tablet: fixed height
//     h.run(MyScreen::createScene());      // running after one frame
//     h.wait(1.0f);                        // 60 frames
//     h.tap({320, 568});
//     EXPECT_EQ(h.trace().sceneChanges().back().first, "NextScreen");
#include <cstdint>

#include "platform/core/Geometry.hpp"
#include "platform/director/GLView.hpp"
#include "platform/input/KeyCode.hpp"
#include "tests/support/TraceRecorder.hpp"

namespace platform {
class Director;
class EventDispatcher;
class Scene;
}  // namespace platform

namespace testsupport {

class Harness {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // Wall-clock seconds at the first frame.
    static constexpr std::int64_t kWallClockStart = 1'700'000'000;
    static constexpr unsigned kRandomSeed = 1;

    // The policy the game picks for the window: fixed width when the window is at least as
    // tall for its width as the design frame, fixed height otherwise.
    explicit Harness(platform::Size windowPixels = platform::Size(640, 1136));
    Harness(platform::Size windowPixels, platform::ResolutionPolicy policy);
    static platform::ResolutionPolicy policyFor(platform::Size windowPixels);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    platform::Director& director() const;
    platform::EventDispatcher& dispatcher() const;
    platform::Scene* runningScene() const;
    TraceRecorder& trace() { return m_trace; }
    const TraceRecorder& trace() const { return m_trace; }
    // Log lines also land in trace().logLines(); set true to see them on standard error too.
    void setEchoLog(bool echo);

    // Runs the scene (first scene, or replacing the running one) and ticks one frame, after
    // which it is running.
    void run(platform::Scene* scene);
    void tick(int frames = 1);
    void wait(float seconds);  // the nearest whole number of frames
    double simulatedSeconds() const;
    // Moves the wall clock on by whole seconds, beyond what the frames add.
    void advanceWallClock(std::int64_t seconds);

    // Touches at design points (GL, origin bottom-left) of finger `id`; no frame passes.
    void down(platform::Vec2 point, int id = 0);
    void move(platform::Vec2 point, int id = 0);
    void up(platform::Vec2 point, int id = 0);
    void tap(platform::Vec2 point, int id = 0);  // down and up
    // Down at `from`, `steps` moves evenly to `to`, up there; `framesPerStep` frames after
    // every event.
    void drag(platform::Vec2 from, platform::Vec2 to, int steps = 10, int framesPerStep = 1,
              int id = 0);
    void pressKey(platform::KeyCode key);  // pressed, then released

private:
    void syncWallClock();
    TraceRecorder m_trace;
    std::int64_t m_wallClockOffset = 0;
};

}  // namespace testsupport
