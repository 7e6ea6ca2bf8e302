#pragma once
// Timers keyed by (target, key): one-shot, repeating and per-frame. A target need not be a
// node: the game may schedule on a timer that belongs to no scene. A one-shot schedule of 0 s
// fires on the next frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class ActionManager;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Fires after delay, then every interval, repeat + 1 times in all (or forever). The
    // callback gets the seconds since its previous firing (since scheduling for the first).
    // Scheduling a key the target already has only replaces its interval. The paused flag
    // applies when the target has no schedules yet; otherwise the target keeps its state.
    // Timing follows the actions': the first frame after scheduling already counts its dt,
    // so a 1 s delay fires on the 60th frame.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void scheduleOnce(Callback callback, const void* target, float delay, const std::string& key);
    // Safe inside the timer's own callback.
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    // Per-frame update with a priority (lower first; equal priorities in the order they were
    // scheduled). A target has at most one; scheduling another is ignored.
    void scheduleUpdate(Callback callback, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);
    // Paused targets keep their timers; their time stands still until resumed.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;
    // Runs the function on the main thread at the start of the next frame; safe to call from
    // any thread (the activity's and the ad plug-ins' callbacks).
    void performFunctionInMainThread(std::function<void()> function);

    // The action manager stepped at the end of every update. Unless set, the director's own
    // scheduler steps the director's action manager and any other scheduler steps none.
    void setActionManager(ActionManager* actions);

    void update(float dt);  // one frame: queued functions, actions, timers, then updates

private:
    struct TargetState {
        std::size_t users = 0;  // live timers and updates
        bool paused = false;
    };
    struct Timer;
    struct Update;

    TargetState& attach(const void* target, bool paused);
    void detach(const void* target, TargetState*& state);
    void retireTimer(Timer& timer);
    void retireUpdate(Update& update);
    void runTimer(Timer& timer, float dt);
    void insertUpdate(std::unique_ptr<Update> update);
    void collect();
    ActionManager* actionManager() const;

    std::vector<std::unique_ptr<Timer>> m_timers;       // in the order they were scheduled
    std::vector<std::unique_ptr<Update>> m_updates;     // by priority, then order
    std::vector<std::unique_ptr<Update>> m_newUpdates;  // scheduled during an update
    std::unordered_map<const void*, TargetState> m_targets;
    std::uint64_t m_nextOrder = 0;
    bool m_updating = false;
    bool m_dirty = false;

    std::mutex m_queueMutex;
    std::vector<std::function<void()>> m_queue;  // guarded by m_queueMutex

    ActionManager* m_actionManager = nullptr;
    bool m_actionManagerSet = false;
};

}  // namespace platform
