#pragma once
// Timers keyed by (target, key): one-shot, repeating and per-frame. A target need not be a
// node: the game may schedule on a timer that belongs to no scene. A one-shot schedule of 0 s
// fires on the next frame.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

    // Fires after delay, then every interval, repeat + 1 times in all (or forever).
    void schedule(Callback callback, const void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void scheduleOnce(Callback callback, const void* target, float delay,
                      const std::string& key);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    // Per-frame update with a priority (lower first).
    void scheduleUpdate(Callback callback, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;
    // Runs the function on the main thread at the start of the next frame; safe to call from
    // any thread (the activity's and the ad plug-ins' callbacks).
    void performFunctionInMainThread(std::function<void()> function);

    void update(float dt);  // one frame: queued functions, timers, updates, then actions
};

}  // namespace platform
