/*
 * Runs a frame in a fixed order: queued functions, the action manager, timers, then per-frame
 * updates by priority. Timers and updates of one target share a TargetState, counted by attach and
 * detach, so a single pause flag holds them all. Cancelling only clears a live flag and leaves the
 * entry in its list; collect sweeps dead entries out, and does nothing while m_updating is set, so
 * callbacks can schedule and cancel without disturbing the loops in update. Only m_queue is
 * locked, so calls that touch the other members must come from the thread that runs update.
 */
#include "platform/director/Scheduler.hpp"

#include <algorithm>
#include <utility>

#include "platform/actions/ActionManager.hpp"
#include "platform/director/Director.hpp"

namespace platform {

namespace {
// Frame times closer than this (seconds) count as equal, as for actions.
constexpr double kTimeEpsilon = 1e-6;
// Bounds the firings of one timer in one frame when a tiny interval meets a long frame.
constexpr int kMaxFiringsPerFrame = 65536;
}  // namespace

struct Scheduler::Timer {
    Callback callback;
    const void* target = nullptr;
    std::string key;
    double interval = 0;     // seconds between firings after the first
    std::uint64_t left = 0;  // firings still to come (unless forever)
    bool forever = false;
    double elapsed = 0;     // seconds since scheduling, paused time excluded
    double nextFiring = 0;  // elapsed time of the next firing
    double lastFiring = 0;
    bool fired = false;
    bool live = true;
    // Points into m_targets, whose elements keep their address through a rehash. It is null once
    // the timer is retired, so live has to be tested before it is followed.
    TargetState* state = nullptr;
};

struct Scheduler::Update {
    Callback callback;
    const void* target = nullptr;
    int priority = 0;
    std::uint64_t order = 0;
    bool live = true;
    TargetState* state = nullptr;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    // Callbacks may own objects whose destructors call back: empty the lists first.
    auto timers = std::move(m_timers);
    auto updates = std::move(m_updates);
    auto newUpdates = std::move(m_newUpdates);
    m_timers.clear();
    m_updates.clear();
    m_newUpdates.clear();
    // The locals die after this line, so a callback's destructor that calls unscheduleAllForTarget
    // finds no target and returns at once.
    m_targets.clear();
}

Scheduler::TargetState& Scheduler::attach(const void* target, bool paused) {
    auto [it, added] = m_targets.try_emplace(target);
    if (added) it->second.paused = paused;
    ++it->second.users;
    return it->second;
}

void Scheduler::detach(const void* target, TargetState*& state) {
    // The pause flag goes with the last entry: a paused target whose only timer is cancelled
    // starts afresh at its next schedule.
    if (state && --state->users == 0) m_targets.erase(target);
    state = nullptr;
}

void Scheduler::retireTimer(Timer& timer) {
    if (!timer.live) return;
    timer.live = false;
    m_dirty = true;
    detach(timer.target, timer.state);
}

void Scheduler::retireUpdate(Update& update) {
    if (!update.live) return;
    update.live = false;
    m_dirty = true;
    detach(update.target, update.state);
}

void Scheduler::collect() {
    if (m_updating || !m_dirty) return;
    // Cleared before any callback is destroyed, so that a destructor which cancels something more
    // can set it again for its own sweep.
    m_dirty = false;
    std::vector<std::unique_ptr<Timer>> deadTimers;
    std::vector<std::unique_ptr<Update>> deadUpdates;
    auto sweep = [](auto& list, auto& dead) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i]->live) {
                if (kept != i) list[kept] = std::move(list[i]);
                ++kept;
            } else {
                dead.push_back(std::move(list[i]));
            }
        }
        list.resize(kept);
    };
    sweep(m_timers, deadTimers);
    sweep(m_updates, deadUpdates);
    sweep(m_newUpdates, deadUpdates);
    // The dead callbacks are destroyed here, with the lists already consistent.
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    if (!callback) return;
    // Negative and NaN intervals fail the comparison and become 0.
    const double seconds = interval > 0 ? interval : 0.0;
    for (const auto& timer : m_timers) {
        if (timer->live && timer->target == target && timer->key == key) {
            timer->interval = seconds;
            // Between frames, a timer last fired at 2.0 s and given 0.5 s is next due at 2.5 s;
            // one that has not fired keeps its delay.
            if (timer->fired) timer->nextFiring = timer->lastFiring + seconds;
            return;
        }
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = seconds;
    timer->forever = repeat == kRepeatForever;
    // Widened before the addition, since 0xFFFFFFFF + 1 would wrap to 0 in 32 bits; repeat 0 gives
    // one firing.
    timer->left = std::uint64_t(repeat) + 1;
    timer->nextFiring = delay > 0 ? delay : 0.0;
    timer->state = &attach(target, paused);
    m_timers.push_back(std::move(timer));
}

void Scheduler::scheduleOnce(Callback callback, const void* target, float delay,
                             const std::string& key) {
    const auto it = m_targets.find(target);
    const bool paused = it != m_targets.end() && it->second.paused;
    schedule(std::move(callback), target, 0.0f, 0, delay, paused, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (const auto& timer : m_timers) {
        if (timer->live && timer->target == target && timer->key == key) {
            retireTimer(*timer);
            break;
        }
    }
    collect();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    if (!m_targets.contains(target)) return;
    for (const auto& timer : m_timers) {
        if (timer->live && timer->target == target) retireTimer(*timer);
    }
    unscheduleUpdate(target);
    collect();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const auto& timer) {
        // A one-shot is retired before its callback runs, so inside that callback its key already
        // counts as free.
        return timer->live && timer->target == target && timer->key == key;
    });
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused) {
    if (!callback) return;
    auto holds = [target](const auto& update) { return update->live && update->target == target; };
    if (std::any_of(m_updates.begin(), m_updates.end(), holds) ||
        std::any_of(m_newUpdates.begin(), m_newUpdates.end(), holds)) {
        return;
    }
    auto update = std::make_unique<Update>();
    update->callback = std::move(callback);
    update->target = target;
    update->priority = priority;
    update->order = m_nextOrder++;
    update->state = &attach(target, paused);
    // Inserting now could invalidate the iterators of the loop in update, so the entry waits and
    // first runs on the next frame.
    if (m_updating) {
        m_newUpdates.push_back(std::move(update));
    } else {
        insertUpdate(std::move(update));
    }
}

void Scheduler::insertUpdate(std::unique_ptr<Update> update) {
    const auto before = std::upper_bound(
        m_updates.begin(), m_updates.end(), update, [](const auto& a, const auto& b) {
            // The order breaks ties: with priorities 0, 0, 5 in the list, a new 0 goes in at index
            // 2.
            return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
        });
    m_updates.insert(before, std::move(update));
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto* list : {&m_updates, &m_newUpdates}) {
        for (const auto& update : *list) {
            if (update->live && update->target == target) retireUpdate(*update);
        }
    }
    collect();
}

void Scheduler::pauseTarget(const void* target) {
    const auto it = m_targets.find(target);
    // A target without live entries has no state, so pausing it has no effect and is not
    // remembered.
    if (it != m_targets.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    const auto it = m_targets.find(target);
    if (it != m_targets.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    const auto it = m_targets.find(target);
    return it != m_targets.end() && it->second.paused;
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    if (!function) return;
    const std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.push_back(std::move(function));
}

void Scheduler::setActionManager(ActionManager* actions) {
    m_actionManager = actions;
    m_actionManagerSet = true;
}

ActionManager* Scheduler::actionManager() const {
    // An explicit null also counts as set and turns action stepping off, instead of falling back
    // to the director's.
    if (m_actionManagerSet) return m_actionManager;
    Director* director = Director::getInstance();
    return director->getScheduler() == this ? director->getActionManager() : nullptr;
}

// Catches up after a long frame: with delay and interval 0.25 s and a first dt of 0.6 s it fires
// for 0.25 and 0.5, passing 0.6 and then 0 to the callback, and stops at 0.75.
void Scheduler::runTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    for (int firings = 0; firings < kMaxFiringsPerFrame; ++firings) {
        if (!timer.live || timer.state->paused) return;
        if (timer.elapsed + kTimeEpsilon < timer.nextFiring) return;
        const auto since = static_cast<float>(timer.elapsed - timer.lastFiring);
        timer.lastFiring = timer.elapsed;
        timer.fired = true;
        // A timer on its last firing is retired before its callback, so that the callback
        // may schedule the same key again (chained one-shots).
        if (!timer.forever && --timer.left == 0) retireTimer(timer);
        timer.callback(since);
        // Returning here keeps a zero interval from being due again at once and looping up to the
        // cap.
        if (timer.interval <= kTimeEpsilon) {
            // Interval 0: once a frame, from the next frame on.
            timer.nextFiring = timer.elapsed + timer.interval;
            return;
        }
        // Stepping from the due time, not from elapsed, avoids drift: with a 1 s interval, due at
        // 1.0 and fired at 1.01, it is next due at 2.0.
        timer.nextFiring += timer.interval;
    }
}

void Scheduler::update(float dt) {
    if (m_updating) return;  // no frame inside a frame
    m_updating = true;

    std::vector<std::function<void()>> queued;
    {
        const std::lock_guard<std::mutex> lock(m_queueMutex);
        // The swap frees the lock before the functions run, so they may queue more; those wait for
        // the next frame.
        queued.swap(m_queue);
    }
    for (auto& function : queued) function();

    // Actions step before the timers, so that an action started by a timer (or by anything
    // else during this frame's update) takes its first step on the next frame, as one started
    // by a touch between frames does on this one.
    if (ActionManager* actions = actionManager()) actions->update(dt);

    // Timers scheduled during this frame first count on the next one.
    const std::size_t timers = m_timers.size();
    // Indexed, because a callback that schedules a timer can reallocate m_timers; no entry is
    // removed while m_updating is set.
    for (std::size_t i = 0; i < timers; ++i) {
        Timer* timer = m_timers[i].get();
        if (timer->live && !timer->state->paused) runTimer(*timer, dt);
    }
    for (const auto& update : m_updates) {
        if (update->live && !update->state->paused) update->callback(dt);
    }

    m_updating = false;
    auto added = std::move(m_newUpdates);
    m_newUpdates.clear();
    for (auto& update : added) {
        if (update->live) insertUpdate(std::move(update));
    }
    collect();
}

}  // namespace platform
