// Instant actions and frame animations on sprites.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/actions/Actions.hpp"
#include "platform/render/Texture2D.hpp"
#include "platform/scene/Animation.hpp"
#include "tests/platform/actions/ActionFixture.hpp"

namespace {

using namespace platform;
using actiontest::ActionFixture;

struct InstantCase {
    std::string name;
    // Must leave the sprite in a state where done is false, or the check before the tick fails. An
    // empty function means a fresh sprite already is in such a state.
    std::function<void(Sprite&)> prepare;
    // A function rather than a ready action, so the action is created inside the running test and
    // not when the table is built.
    std::function<Action*()> make;
    // Reads the effect back from the sprite; it is asked once before the tick and once after it.
    std::function<bool(const Sprite&)> done;
};

class InstantActionTest : public ActionFixture,
                          public ::testing::WithParamInterface<InstantCase> {};

TEST_P(InstantActionTest, ActsOnTheFirstTickNotBefore) {
    const InstantCase& c = GetParam();
    Sprite* sprite = addSprite();
    const RefPtr<Sprite> keep(sprite);  // RemoveSelf lets go of the tree's reference
    c.prepare(*sprite);
    sprite->runAction(c.make());
    // Shows that runAction only queues the action, and also that the later check can't pass merely
    // because the sprite began in the wanted state.
    EXPECT_FALSE(c.done(*sprite));
    tick();
    EXPECT_TRUE(c.done(*sprite));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

// Show and FlipBack first set the opposite state, since a new sprite is visible and not flipped
// and their actions would change nothing.
INSTANTIATE_TEST_SUITE_P(
    Instants, InstantActionTest,
    ::testing::Values(InstantCase{"Show", [](Sprite& s) { s.setVisible(false); },
                                  [] { return Show::create(); },
                                  [](const Sprite& s) { return s.isVisible(); }},
                      InstantCase{"Hide", [](Sprite&) {}, [] { return Hide::create(); },
                                  [](const Sprite& s) { return !s.isVisible(); }},
                      InstantCase{"FlipX", [](Sprite&) {}, [] { return FlipX::create(true); },
                                  [](const Sprite& s) { return s.isFlippedX(); }},
                      InstantCase{"FlipBack", [](Sprite& s) { s.setFlippedX(true); },
                                  [] { return FlipX::create(false); },
                                  [](const Sprite& s) { return !s.isFlippedX(); }},
                      InstantCase{"RemoveSelf", [](Sprite&) {}, [] { return RemoveSelf::create(); },
                                  [](const Sprite& s) { return s.getParent() == nullptr; }}),
    [](const auto& test) { return test.param.name; });

// Finds the word anywhere within a line, so the tests don't depend on the full wording of a
// message.
bool logged(testsupport::Harness& harness, const std::string& word) {
    const auto& lines = harness.trace().logLines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(word) != std::string::npos;
    });
}

// These actions need a sprite or a progress timer. On a plain node they must still end and leave
// the manager, and each must leave a line in the log.
TEST_F(ActionFixture, SpriteActionsOnAPlainNodeDoNothingAndSaySo) {
    Node* node = addNode();
    auto* animation = Animation::create();
    animation->addSpriteFrameWithFile("head_click1.png");
    animation->setDelayPerUnit(0.1f);
    node->runAction(FlipX::create(true));
    node->runAction(Animate::create(animation));
    node->runAction(ProgressTo::create(0.1f, 50));
    // 6 ticks are 0.1 s, the full length of both the one-frame animation and the progress action,
    // so even the timed ones are due to be gone.
    tick(6);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(logged(m_harness, "FlipX"));
    EXPECT_TRUE(logged(m_harness, "Animate"));
    // This message is looked up by the node type the action needs, while the two above are looked
    // up by the action's own name.
    EXPECT_TRUE(logged(m_harness, "ProgressTimer"));
}

class AnimateTest : public ActionFixture {
protected:
    // Three frames of 0.1 s: frame k shows from tick 6 k on (the first tick shows frame 0).
    // Kept by the test, so frames can be compared after the action let go of it.
    Animation* threeFrames(bool restore, unsigned loops = 1) {
        auto* animation = Animation::create();
        // This reference lasts until the test object is destroyed, so a test may use the returned
        // raw pointer after its action has ended.
        m_animations.emplace_back(animation);
        for (const char* name : {"anim_a.png", "anim_b.png", "anim_c.png"}) {
            animation->addSpriteFrameWithFile(name);
        }
        animation->setDelayPerUnit(0.1f);
        animation->setRestoreOriginalFrame(restore);
        animation->setLoops(loops);
        return animation;
    }
    // Gives the index of the frame whose texture is the very object the sprite shows, or -1 if it
    // shows none of them, such as its original picture. The frames come from different files, so
    // that each can be told apart.
    int frameShown(const Sprite& sprite, const Animation& animation) const {
        const auto& frames = animation.frames();
        for (std::size_t k = 0; k < frames.size(); ++k) {
            if (sprite.getTexture() == frames[k].get()) return int(k);
        }
        return -1;
    }

    std::vector<RefPtr<Animation>> m_animations;
};

// Ticks 1 to 5 show frame 0, 6 to 11 frame 1 and 12 to 17 frame 2, which is tick / 6 in whole
// numbers.
TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndRestoresWhenAsked) {
    for (bool restore : {false, true}) {
        Sprite* sprite = Sprite::create("anim_original.png");
        scene()->addChild(sprite);
        Texture2D* original = sprite->getTexture();
        Animation* animation = threeFrames(restore);
        sprite->runAction(Animate::create(animation));
        for (int tick = 1; tick < 18; ++tick) {
            this->tick();
            ASSERT_EQ(frameShown(*sprite, *animation), tick / 6) << "tick " << tick;
        }
        // Tick 18 completes the 0.3 s. The original picture must be back on this same tick when
        // asked for; otherwise the last frame stays.
        tick();
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
        if (restore) {
            EXPECT_EQ(sprite->getTexture(), original);
        } else {
            EXPECT_EQ(frameShown(*sprite, *animation), 2);
        }
    }
}

TEST_F(AnimateTest, LoopsRunTheFramesAgain) {
    Sprite* sprite = addSprite();
    Animation* animation = threeFrames(false, /*loops=*/2);
    auto* animate = Animate::create(animation);
    // Two loops of three frames at 0.1 s each. The tolerance is there because 0.1f is not exactly
    // 0.1.
    EXPECT_NEAR(animate->getDuration(), 0.6, 1e-6);
    sprite->runAction(animate);
    // Tick 18 is where the second loop begins, so frame 0 shows again rather than frame 2 staying
    // on.
    tick(18);
    EXPECT_EQ(frameShown(*sprite, *animation), 0);
    // Tick 30 is 0.5 s in, the sixth frame slot of the run, which is frame 2 of the second loop.
    tick(12);
    EXPECT_EQ(frameShown(*sprite, *animation), 2);
    tick(6);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, StoppedEarlyStillRestores) {
    Sprite* sprite = Sprite::create("anim_original.png");
    scene()->addChild(sprite);
    Texture2D* original = sprite->getTexture();
    sprite->runAction(Animate::create(threeFrames(true)));
    // Far enough in to show frame 1, so there is a changed picture to restore.
    tick(8);
    EXPECT_NE(sprite->getTexture(), original);
    sprite->stopAllActions();
    // No tick comes between the stop and this check: the picture is put back within stopAllActions
    // itself.
    EXPECT_EQ(sprite->getTexture(), original);
}

TEST_F(AnimateTest, TapHintAlternatesForever) {
    // The tap hint: two frames of 0.5 s each, forever.
    Sprite* sprite = addSprite();
    auto* animation = Animation::create();
    animation->addSpriteFrameWithFile("head_click1.png");
    animation->addSpriteFrameWithFile("head_click2.png");
    animation->setDelayPerUnit(0.5f);
    // The test holds no reference to the animation, yet reads it after every tick. That relies on
    // the endless action keeping it alive.
    sprite->runAction(RepeatForever::create(Animate::create(animation)));
    // Frame k of the run shows from k * 0.5 s on: frame 1 first on tick 30.
    for (int tick = 1; tick <= 240; ++tick) {
        this->tick();
        ASSERT_EQ(frameShown(*sprite, *animation), (tick / 30) % 2) << "tick " << tick;
    }
}

}  // namespace
