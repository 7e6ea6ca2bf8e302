// The scheduler: when timers fire, keys, pausing, per-frame updates, the order of one frame and
// functions handed over from other threads.
#include <string>
#include <thread>
#include <vector>

#include "platform/actions/Actions.hpp"
#include "platform/director/Scheduler.hpp"
#include "tests/platform/actions/ActionFixture.hpp"

namespace {

using namespace platform;
using actiontest::ActionFixture;

// Times in seconds become frames by multiplying by 60, so 0.1 s is frame 6 and 1.5 s is frame 90.
constexpr float kFrame = 1.0f / 60;

// A scheduler of its own (stepping no actions) and a target that is no node.
class SchedulerTest : public ::testing::Test {
protected:
    SchedulerTest() { m_scheduler.setActionManager(nullptr); }
    // The number goes up before the update, so a callback that reads m_frame gets the number of
    // the frame it runs in, starting at 1.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++m_frame;
            m_scheduler.update(kFrame);
        }
    }
    // The callback keeps a reference to the vector, which must exist for as long as the timer can
    // fire.
    Scheduler::Callback recorder(std::vector<int>& firings) {
        return [this, &firings](float) { firings.push_back(m_frame); };
    }

    Scheduler m_scheduler;
    int m_token = 0;
    // The scheduler is given just an address to tell targets apart; what lies there does not
    // matter to these tests.
    const void* m_target = &m_token;
    int m_frame = 0;
};

struct FiringCase {
    // Becomes part of the test's name, where GoogleTest does not accept spaces or punctuation.
    std::string name;
    float interval;
    // Firings after the first one: 2 makes three in all, and 0 makes a single shot.
    unsigned repeat;
    float delay;
    // Within the first 100 frames. Firings keep to the times delay + k * interval counted from
    // scheduling, so one due at 0 s comes on frame 1 and the next still on frame 30.
    std::vector<int> firingFrames;
};

class SchedulerFiringTest : public SchedulerTest,
                            public ::testing::WithParamInterface<FiringCase> {};

TEST_P(SchedulerFiringTest, FiresAfterTheDelayThenEveryInterval) {
    const FiringCase& c = GetParam();
    std::vector<int> firings;
    m_scheduler.schedule(recorder(firings), m_target, c.interval, c.repeat, c.delay, false, "k");
    frames(100);
    EXPECT_EQ(firings, c.firingFrames);
    const bool finite = c.repeat != Scheduler::kRepeatForever;
    // A finite timer fires repeat + 1 times and then gives up its key. With repeat 1 and firings
    // at 30 and 90, 2 <= 1 is false, so the key must be free; one that repeats forever must still
    // hold it.
    EXPECT_EQ(m_scheduler.isScheduled("k", m_target), !finite || firings.size() <= c.repeat);
}

std::vector<int> everyFrame(int from, int to) {
    std::vector<int> frames;
    for (int f = from; f <= to; ++f) frames.push_back(f);
    return frames;
}

// An interval of 0 means every frame: after a delay of 1.5 s, repeat 4 gives frame 90 and the four
// that follow. With a delay of 0.5 s and an interval of 1 s, the firings come at 30 and at 30 + 60
// = 90.
INSTANTIATE_TEST_SUITE_P(
    Timers, SchedulerFiringTest,
    ::testing::Values(FiringCase{"OnceAtZeroOnTheNextFrame", 0, 0, 0, {1}},
                      FiringCase{"OnceAfterOneSecond", 0, 0, 1.0f, {60}},
                      FiringCase{"OnceAfterATenth", 0, 0, 0.1f, {6}},
                      FiringCase{"ThreeTimesHalfASecondApart", 0.5f, 2, 0, {1, 30, 60}},
                      FiringCase{"DelayThenInterval", 1.0f, 1, 0.5f, {30, 90}},
                      FiringCase{"QuarterSecondsForever",
                                 0.25f,
                                 Scheduler::kRepeatForever,
                                 0.25f,
                                 {15, 30, 45, 60, 75, 90}},
                      FiringCase{"EveryFrameForever", 0, Scheduler::kRepeatForever, 0,
                                 everyFrame(1, 100)},
                      FiringCase{"EveryFrameAfterADelay", 0, 4, 1.5f, {90, 91, 92, 93, 94}}),
    [](const auto& test) { return test.param.name; });

TEST_F(SchedulerTest, ReschedulingAKeyOnlyReplacesTheInterval) {
    std::vector<int> first, second;
    m_scheduler.schedule(recorder(first), m_target, 1.0f, Scheduler::kRepeatForever, 1.0f, false,
                         "pulse");
    frames(60);
    // The key is taken, so the first callback stays and only its interval changes to 30 frames,
    // giving 90 and 120 after the firing at 60. The new callback and the new delay of 0 are
    // ignored; with that delay in force it would fire at 61.
    m_scheduler.schedule(recorder(second), m_target, 0.5f, Scheduler::kRepeatForever, 0, false,
                         "pulse");
    frames(60);
    EXPECT_EQ(first, (std::vector<int>{60, 90, 120}));
    EXPECT_TRUE(second.empty());
}

TEST_F(SchedulerTest, SameKeyOnAnotherTargetIsAnotherTimer) {
    int other = 0;
    std::vector<int> mine, theirs;
    m_scheduler.scheduleOnce(recorder(mine), m_target, 0.1f, "k");
    m_scheduler.scheduleOnce(recorder(theirs), &other, 0.2f, "k");
    // A timer is identified by target and key together, so this leaves the timer of m_target with
    // the same key in place.
    m_scheduler.unscheduleAllForTarget(&other);
    frames(20);
    EXPECT_EQ(mine, std::vector<int>{6});
    EXPECT_TRUE(theirs.empty());
}

TEST_F(SchedulerTest, UnscheduleInsideItsOwnCallback) {
    int calls = 0;
    m_scheduler.schedule(
        [&](float) {
            // The timer is removed while the scheduler is still inside its callback. The third
            // call must be the last, with no further firing in the seven frames left.
            if (++calls == 3) m_scheduler.unschedule("tick", m_target);
        },
        m_target, 0, Scheduler::kRepeatForever, 0, false, "tick");
    frames(10);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(m_scheduler.isScheduled("tick", m_target));
}

TEST_F(SchedulerTest, OneShotMayScheduleItsOwnKeyAgain) {
    // Chained steps on one key: the last firing is over before its callback runs.
    std::vector<int> firings;
    // The function names itself, so it is captured by reference and must outlive its last firing.
    // Each new delay counts from the firing that set it: 60, then 60 + 30, then 90 + 30.
    std::function<void(float)> step = [&](float) {
        firings.push_back(m_frame);
        if (firings.size() < 3) m_scheduler.scheduleOnce(step, m_target, 0.5f, "step");
    };
    m_scheduler.scheduleOnce(step, m_target, 1.0f, "step");
    frames(200);
    EXPECT_EQ(firings, (std::vector<int>{60, 90, 120}));
}

TEST_F(SchedulerTest, PausedTargetsKeepTheirTimersAndTheirTimeStandsStill) {
    std::vector<int> firings;
    m_scheduler.scheduleOnce(recorder(firings), m_target, 0.5f, "later");
    // 10 of the 30 frames pass before the pause. The 20 paused frames do not count, so the other
    // 20 run from frame 31 to 50.
    frames(10);
    m_scheduler.pauseTarget(m_target);
    frames(20);
    EXPECT_TRUE(m_scheduler.isTargetPaused(m_target));
    EXPECT_TRUE(m_scheduler.isScheduled("later", m_target));
    EXPECT_TRUE(firings.empty());
    m_scheduler.resumeTarget(m_target);
    frames(30);
    EXPECT_EQ(firings, std::vector<int>{50});
}

TEST_F(SchedulerTest, ScheduledPausedWaitsForResume) {
    std::vector<int> firings;
    m_scheduler.schedule(recorder(firings), m_target, 0, 0, 0, /*paused=*/true, "k");
    frames(5);
    EXPECT_TRUE(firings.empty());
    // The delay of 0 was used up by none of the five paused frames, so the timer fires on the
    // first frame after this, the 6th.
    m_scheduler.resumeTarget(m_target);
    frames(1);
    EXPECT_EQ(firings, std::vector<int>{6});
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrder) {
    int a = 0, b = 0, c = 0, d = 0;
    std::vector<std::string> calls;
    // The returned callback outlives this call, so it takes the name by value; only calls, which
    // belongs to the test, is captured by reference.
    auto note = [&](const char* name) { return [&calls, name](float) { calls.push_back(name); }; };
    m_scheduler.scheduleUpdate(note("b0"), &b, 0, false);
    m_scheduler.scheduleUpdate(note("a5"), &a, 5, false);
    m_scheduler.scheduleUpdate(note("c-1"), &c, -1, false);
    m_scheduler.scheduleUpdate(note("d0"), &d, 0, false);
    m_scheduler.scheduleUpdate(note("again"), &d, -9, false);  // one per target: ignored
    frames(1);
    // Lower priorities run first, and equal ones in the order they were added. Had the second
    // update for d been accepted, its -9 would have put it at the front.
    EXPECT_EQ(calls, (std::vector<std::string>{"c-1", "b0", "d0", "a5"}));
}

TEST_F(SchedulerTest, UpdatesAddedOrRemovedDuringAFrame) {
    int late = 0;
    std::vector<std::string> calls;
    m_scheduler.scheduleUpdate(
        [&](float) {
            calls.push_back("first");
            // Priority -100 would sort ahead of the running update, but an update added during a
            // frame first runs in the next one.
            m_scheduler.scheduleUpdate([&](float) { calls.push_back("late"); }, &late, -100, false);
            // The update removes itself, so the second frame runs only the late one.
            m_scheduler.unscheduleUpdate(m_target);
        },
        m_target, 0, false);
    frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(SchedulerTest, FunctionsFromOtherThreadsRunAtTheNextUpdate) {
    // A plain int is enough: the threads only queue the functions, and the increments run on the
    // thread that calls update.
    int count = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) m_scheduler.performFunctionInMainThread([&] { ++count; });
        });
    }
    // Joining first makes sure that 4 x 500 = 2000 functions are queued before the frame that has
    // to run them.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(count, 0);
    bool nested = false;
    m_scheduler.performFunctionInMainThread(
        [&] { m_scheduler.performFunctionInMainThread([&] { nested = true; }); });
    frames(1);
    EXPECT_EQ(count, 2000);
    EXPECT_FALSE(nested) << "queued during the run: waits for the next frame";
    frames(1);
    EXPECT_TRUE(nested);
}

// Uses the director's own scheduler, which steps actions as well. The four kinds of work are set
// up in another order than they are expected to run in, so the result shows the order of the frame
// and not that of the calls.
TEST_F(ActionFixture, OneFrameRunsQueuedThenActionsThenTimersThenUpdates) {
    Node* node = addNode();
    Scheduler& scheduler = *Director::getInstance()->getScheduler();
    std::vector<std::string> order;
    node->runAction(CallFunc::create([&] { order.push_back("action"); }));
    node->scheduleOnce([&](float) { order.push_back("timer"); }, 0, "once");
    scheduler.scheduleUpdate([&](float) { order.push_back("update"); }, node, 0, false);
    scheduler.performFunctionInMainThread([&] { order.push_back("queued"); });
    tick();
    // The director's scheduler is not owned by this test and the callback refers to a local
    // vector, so the update must not stay behind.
    scheduler.unscheduleUpdate(node);
    EXPECT_EQ(order, (std::vector<std::string>{"queued", "action", "timer", "update"}));
}

// A wait started by a timer counts from the next frame, as one started between frames does
// from this one: 0.1 s then 3 s is 3.1 s, frame 186, not a frame early.
TEST_F(ActionFixture, ActionStartedByATimerTakesItsFirstStepOnTheNextFrame) {
    Node* node = addNode();
    int endFrame = 0;
    int frame = 0;
    // The timer fires in frame 6, after that frame's actions have been stepped. The wait takes its
    // first step in frame 7 and needs 180 of them: 6 + 180 = 186.
    node->scheduleOnce(
        [&](float) {
            node->runAction(Sequence::create(DelayTime::create(3.0f),
                                             CallFunc::create([&] { endFrame = frame; })));
        },
        0.1f, "later");
    // Stops once the sequence has ended; the limit of 200 keeps a sequence that never ends from
    // looping forever.
    for (frame = 1; frame <= 200 && endFrame == 0; ++frame) tick();
    EXPECT_EQ(endFrame, 186);
}

TEST_F(ActionFixture, NodeTimersWaitWhileTheNodeIsOutOfTheScene) {
    Node* node = addNode();
    // The scene gives up the node when it is removed, so this pointer keeps it alive until it is
    // added again.
    RefPtr<Node> keep(node);
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, 0.5f, "later");
    tick(10);
    // False leaves the node's timers in place, only paused. The 10 frames already counted and the
    // 20 after its return make up the half second.
    node->removeFromParentAndCleanup(false);
    tick(60);
    EXPECT_EQ(calls, 0);
    scene()->addChild(node);
    tick(20);
    EXPECT_EQ(calls, 1);
}

}  // namespace
