/*
 * Drives the director's scene stack frame by frame and checks which scene runs, what is paused and
 * when a scene is destroyed. Running, replacing, pushing and popping are requests that take effect
 * in a later frame, so a test asks, ticks the harness and then looks. The layers count their
 * updates and touches and can set a flag when destroyed, and their class names identify them in
 * the trace. The last group starts inside a running fade, where input and further scene changes
 * are held back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/actions/Actions.hpp"
#include "platform/director/Director.hpp"
#include "platform/director/TransitionFade.hpp"
#include "platform/input/EventDispatcher.hpp"
#include "platform/input/EventListener.hpp"
#include "platform/scene/Layer.hpp"
#include "platform/scene/Scene.hpp"
#include "tests/support/Harness.hpp"

namespace {

using platform::Director;
using platform::Scene;
using platform::Vec2;

// A screen that counts its frames and touches and notes its own destruction.
class ProbeLayer : public platform::Layer {
public:
    bool init() override {
        if (!Layer::init()) return false;
        scheduleUpdate();
        auto* listener = platform::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](platform::Touch*, platform::Event*) {
            ++touches;
            return true;
        };
        // The listener is bound to this layer, whose pointer it captures. It is paused while the
        // layer's scene is covered and removed when the scene is cleaned up.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, this);
        return true;
    }
    void update(float) override { ++frames; }
    ~ProbeLayer() override {
        if (deleted) *deleted = true;
    }
    int frames = 0;
    int touches = 0;
    bool* deleted = nullptr;
};

// The other screens, told apart by class name in the trace.
class FirstScreen : public ProbeLayer {};
class SecondScreen : public ProbeLayer {};
class ThirdScreen : public ProbeLayer {};

// Builds a scene with one layer of class L. The scene owns the layer; layerOut receives a plain
// pointer that is valid only while the scene lives, which is why tests check the deleted flag and
// not the layer after a scene has gone.
template <class L>
Scene* sceneWith(L** layerOut, bool* deleted = nullptr) {
    Scene* scene = Scene::create();
    L* layer = platform::createAutoreleased<L>();
    // Creation takes only the arguments for init, so the flag is attached afterwards.
    layer->deleted = deleted;
    scene->addChild(layer);
    *layerOut = layer;
    return scene;
}

class SceneStackTest : public ::testing::Test {
protected:
    Director& director() { return harness.director(); }
    testsupport::Harness harness;
};

TEST_F(SceneStackTest, ASceneRunsFromTheNextFrameAndIsReported) {
    FirstScreen* first = nullptr;
    Scene* scene = sceneWith(&first);
    director().runWithScene(scene);
    // The call only files a request; the scene enters at the next tick.
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_FALSE(first->isRunning());
    harness.tick();
    EXPECT_EQ(director().getRunningScene(), scene);
    EXPECT_TRUE(first->isRunning());
    EXPECT_EQ(first->frames, 1);  // its per-frame update ran in that same frame
    using Change = std::pair<std::string, int>;
    // A scene change is reported as the class name of the screen and the depth of the stack.
    EXPECT_EQ(harness.trace().sceneChanges(), std::vector<Change>{Change("FirstScreen", 1)});
}

TEST_F(SceneStackTest, ChangesAskedForDuringAFrameWaitForTheNextOne) {
    FirstScreen* first = nullptr;
    SecondScreen* second = nullptr;
    harness.run(sceneWith(&first));
    Scene* next = sceneWith(&second);
    // With a delay of 0 this fires in the coming tick, when that frame has already begun. The
    // replacement is therefore seen only after the second tick.
    first->scheduleOnce([&](float) { director().replaceScene(next); }, 0, "leave");
    harness.tick();  // the one-shot fires during this frame
    EXPECT_NE(director().getRunningScene(), next);
    harness.tick();
    EXPECT_EQ(director().getRunningScene(), next);
}

TEST_F(SceneStackTest, ReplaceCleansTheOldSceneForGoodAndReleasesIt) {
    bool firstDeleted = false;
    FirstScreen* first = nullptr;
    SecondScreen* second = nullptr;
    harness.run(sceneWith(&first, &firstDeleted));
    // This action has ten seconds to go when its scene is replaced. The check on firstDeleted
    // shows that a running action does not keep the layer alive.
    first->runAction(platform::DelayTime::create(10));
    EXPECT_EQ(harness.dispatcher().listenerCount(), 1u);

    director().replaceScene(sceneWith(&second));
    harness.tick();
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(director().getSceneStackDepth(), 1u);
    EXPECT_EQ(harness.dispatcher().listenerCount(), 1u);  // only the new screen's
    EXPECT_EQ(harness.trace().sceneChanges().back(),
              std::make_pair(std::string("SecondScreen"), 1));
}

TEST_F(SceneStackTest, PushPausesTheCoveredSceneAndPopResumesIt) {
    FirstScreen* first = nullptr;
    SecondScreen* second = nullptr;
    bool secondDeleted = false;
    harness.run(sceneWith(&first));
    first->runAction(platform::MoveBy::create(2, Vec2(120, 0)));
    harness.tick(29);  // half a second in all
    const int framesBefore = first->frames;
    const Vec2 positionBefore = first->getPosition();

    director().pushScene(sceneWith(&second, &secondDeleted));
    harness.tick();
    // The covered scene stays on the stack below the new one, stopped but not cleaned up.
    EXPECT_EQ(director().getSceneStackDepth(), 2u);
    EXPECT_FALSE(first->isRunning());
    harness.tick(30);
    // The middle of the 640 by 1136 design frame. Both layers could take this touch, but only the
    // uncovered one may get it.
    harness.tap(Vec2(320, 568));
    EXPECT_EQ(first->frames, framesBefore);           // schedules paused
    EXPECT_EQ(first->getPosition(), positionBefore);  // actions paused
    EXPECT_EQ(first->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(first->touches, 0);  // listeners paused
    EXPECT_EQ(second->touches, 1);

    director().popScene();
    harness.tick();
    // A popped scene is released at once, so the pointer to its layer must not be used from here
    // on.
    EXPECT_TRUE(secondDeleted);
    EXPECT_TRUE(first->isRunning());
    EXPECT_EQ(first->frames, framesBefore + 1);
    harness.tap(Vec2(320, 568));
    EXPECT_EQ(first->touches, 1);
    // The move takes 120 frames: 29 ran before the push, one on the return, and this wait adds 90.
    // Had the pause dropped the first part, the layer would stop short of 120.
    harness.wait(1.5f);
    EXPECT_NEAR(first->getPositionX(), 120, 1e-3f);  // the move picked up where it stopped

    using Change = std::pair<std::string, int>;
    // The return to the first screen is reported like a fresh change, again at depth 1.
    EXPECT_EQ(harness.trace().sceneChanges(),
              (std::vector<Change>{{"FirstScreen", 1}, {"SecondScreen", 2}, {"FirstScreen", 1}}));
}

TEST_F(SceneStackTest, PoppingTheLastSceneIsIgnoredWithALogLine) {
    FirstScreen* first = nullptr;
    Scene* scene = sceneWith(&first);
    harness.run(scene);
    // With a single scene on the stack the request is dropped and logged, and the scene keeps
    // running.
    director().popScene();
    harness.tick();
    EXPECT_EQ(director().getRunningScene(), scene);
    EXPECT_TRUE(first->isRunning());
    // This must be an ASSERT: calling back() on an empty vector is undefined.
    ASSERT_FALSE(harness.trace().logLines().empty());
    EXPECT_NE(harness.trace().logLines().back().find("popScene"), std::string::npos);
}

TEST_F(SceneStackTest, ReplaceAllScenesLeavesOnlyTheNewOne) {
    bool firstDeleted = false, secondDeleted = false;
    FirstScreen* first = nullptr;
    SecondScreen* second = nullptr;
    ThirdScreen* third = nullptr;
    harness.run(sceneWith(&first, &firstDeleted));
    director().pushScene(sceneWith(&second, &secondDeleted));
    harness.tick();
    // Both the covered scene and the running one are destroyed, and the depth falls from 2 to 1.
    director().replaceAllScenes(sceneWith(&third));
    harness.tick();
    EXPECT_TRUE(firstDeleted);
    EXPECT_TRUE(secondDeleted);
    EXPECT_EQ(director().getSceneStackDepth(), 1u);
    EXPECT_TRUE(third->isRunning());
}

TEST_F(SceneStackTest, WorkQueuedWhileBuildingStartsWhenTheSceneEnters) {
    FirstScreen* first = nullptr;
    platform::RefPtr<Scene> scene(sceneWith(&first));  // kept while it waits to be run
    bool fired = false;
    bool scheduled = false;
    // The layer is not in a running scene yet, so the action and the timer are held. The 60 ticks
    // that follow would otherwise use up their half second twice over.
    first->runAction(platform::Sequence::create(platform::DelayTime::create(0.5f),
                                                platform::CallFunc::create([&] { fired = true; })));
    first->scheduleOnce([&](float) { scheduled = true; }, 0.5f, "start");
    harness.tick(60);  // a second passes before the scene is run
    EXPECT_FALSE(fired);
    EXPECT_FALSE(scheduled);
    harness.run(scene.get());
    // Half a second is 30 frames. harness.run has done one, and this wait makes it 25, still too
    // few; the next wait brings it to 37.
    harness.wait(0.4f);
    EXPECT_FALSE(fired);
    EXPECT_FALSE(scheduled);
    harness.wait(0.2f);
    EXPECT_TRUE(fired);
    EXPECT_TRUE(scheduled);
}

TEST_F(SceneStackTest, ResetTearsEverythingDown) {
    bool deleted = false;
    FirstScreen* first = nullptr;
    harness.run(sceneWith(&first, &deleted));
    director().replaceScene(Scene::create());  // still pending
    // Works without a tick: the running scene is destroyed, the frame count returns to 0 and the
    // pending replacement is dropped.
    director().reset();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getTotalFrames(), 0u);
    harness.tick();
    EXPECT_EQ(director().getRunningScene(), nullptr);  // the pending change went too
}

TEST_F(SceneStackTest, WorkQueuedBeforeAFadeCountsFromItsFirstFrame) {
    FirstScreen* first = nullptr;
    SecondScreen* second = nullptr;
    harness.run(sceneWith(&first));
    // Nothing else owns the scene during the second before the fade, so the test holds it.
    platform::RefPtr<Scene> next(sceneWith(&second));
    int firedAtFrame = -1;
    // The two delays add up to three seconds, or 180 frames, and stand still until the scene
    // enters with the fade.
    second->runAction(platform::Sequence::create(
        platform::DelayTime::create(2), platform::DelayTime::create(1),
        platform::CallFunc::create([&] { firedAtFrame = int(director().getTotalFrames()); })));
    harness.wait(1);  // built a second before the fade starts
    const int framesBefore = int(director().getTotalFrames());
    director().replaceScene(platform::TransitionFade::create(1, next.get()));
    // Four seconds are 240 frames. The fade fills the first 60 and the sequence ends in the 180th,
    // so the handover at the end of the fade must not restart its count.
    harness.wait(4);
    // Counted from the fade's first frame, it fires on the fade's 180th (the frame count
    // read inside a frame is that of the frames before it).
    EXPECT_EQ(firedAtFrame, framesBefore + 179);
}

class TransitionTest : public SceneStackTest {
protected:
    // Leaves each test of this group at frame 1 of a fade lasting 60 frames, with both screens
    // running. Frame numbers in those tests count from here.
    void SetUp() override {
        harness.run(sceneWith(&first, &firstDeleted));
        fade = platform::TransitionFade::create(1.0f, sceneWith(&second));
        director().replaceScene(fade);
        harness.tick();  // the fade's first frame
    }
    FirstScreen* first = nullptr;
    SecondScreen* second = nullptr;
    bool firstDeleted = false;
    // Not owned by the fixture, so it is read only while the transition is running.
    platform::TransitionFade* fade = nullptr;
};

TEST_F(TransitionTest, TheIncomingSceneEntersOnTheFirstFrameAndTakesOverAtTheEnd) {
    EXPECT_EQ(harness.trace().linesOf("transitionStarted"),
              std::vector<std::string>{"transitionStarted fade 1 SecondScreen"});
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(director().getTransition(), fade);
    EXPECT_TRUE(second->isRunning());
    EXPECT_EQ(second->frames, 1);     // counts from the first frame
    EXPECT_TRUE(first->isRunning());  // the outgoing scene keeps running while it fades
    const int firstFrames = first->frames;

    // Frame 1 ran in SetUp, so this reaches frame 59, the last one on which the fade is still in
    // progress.
    harness.tick(58);
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(first->frames, firstFrames + 58);
    // The incoming scene already runs, but it is reported as a scene change only when the fade is
    // over.
    EXPECT_EQ(harness.trace().sceneChanges().size(), 1u);  // only the first screen so far

    harness.tick();  // the 60th frame: one second
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(second->frames, 60);
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(harness.trace().sceneChanges().back(),
              std::make_pair(std::string("SecondScreen"), 1));
}

// The alpha rises for 30 frames and falls for 30: frame 15 gives 15 / 30 = 0.5 and frame 45 gives
// (60 - 45) / 30 = 0.5. The picture changes at frame 30, when the colour covers it completely.
TEST_F(TransitionTest, FadesThroughTheColourAndSwitchesPicturesHalfway) {
    struct Step {
        int frame;  // frames since the fade began
        float alpha;
        bool showsIncoming;
    };
    const Step steps[] = {{1, 1.0f / 30, false},
                          {15, 0.5f, false},
                          {30, 1, true},
                          {45, 0.5f, true},
                          {59, 1.0f / 30, true}};
    // SetUp has already run the first frame, so the first step ticks 0 times.
    int frame = 1;
    for (const Step& step : steps) {
        harness.tick(step.frame - frame);
        frame = step.frame;
        EXPECT_NEAR(fade->getFadeAlpha(), step.alpha, 1e-3f) << "frame " << frame;
        EXPECT_EQ(fade->getShownScene(),
                  step.showsIncoming ? second->getScene() : first->getScene())
            << "frame " << frame;
    }
    EXPECT_EQ(fade->getFadeColor(), platform::Color3B::BLACK);
}

TEST_F(TransitionTest, NoTouchOrKeyArrivesDuringTheFade) {
    auto* keys = platform::EventListenerKeyboard::create();
    int keyCount = 0;
    keys->onKeyReleased = [&](platform::KeyCode, platform::Event*) { ++keyCount; };
    harness.dispatcher().addEventListenerWithSceneGraphPriority(keys, second);
    harness.tap(Vec2(320, 568));
    harness.pressKey(platform::KeyCode::Back);
    // Both layers are running and have listeners, yet the dispatcher delivers to neither while the
    // fade lasts.
    EXPECT_EQ(first->touches + second->touches, 0);
    EXPECT_EQ(keyCount, 0);
    // 1 + 59 frames complete the fade, and the same tap and key now arrive.
    harness.tick(59);
    harness.tap(Vec2(320, 568));
    harness.pressKey(platform::KeyCode::Back);
    EXPECT_EQ(second->touches, 1);
    EXPECT_EQ(keyCount, 1);
}

TEST_F(TransitionTest, ASceneChangeAskedForDuringTheFadeFollowsIt) {
    ThirdScreen* third = nullptr;
    // The request comes at frame 11 and the next 49 ticks complete the 60. The second screen
    // becomes the running scene first, and the third replaces it one frame later.
    harness.tick(10);
    Scene* next = sceneWith(&third);
    director().replaceScene(next);
    harness.tick(49);  // the fade ends with this frame
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().getRunningScene(), second->getScene());
    harness.tick();
    EXPECT_EQ(director().getRunningScene(), next);
}

}  // namespace
