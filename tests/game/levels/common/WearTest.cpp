// Wear of dirt per move event, opacity build and the sound gate.
#include <gtest/gtest.h>

#include "game/levels/common/Wear.hpp"
#include "tests/support/Harness.hpp"

namespace {

using levels::OpacityWear;

// Counts the event that clears the spot as well. A spot the rule refuses from the start gives 0,
// since canWear is asked before each event.
int eventsToClear(platform::Node* spot, const OpacityWear& rule) {
    int events = 0;
    while (levels::canWear(spot, rule)) {
        ++events;
        if (levels::wearOpacity(spot, rule)) break;
    }
    return events;
}

struct OpacityCase {
    const char* name;
    std::uint8_t start;
    OpacityWear rule;
    int events;  // move events until the spot is set to 0
};
// A rule reads step, lowest opacity still worked, opacity at which the spot counts as cleared.
// With {50, 1, 5}, 255 falls to 5 in five events, and reaching the clear line exactly is enough.
const OpacityCase kOpacityCases[] = {
    {"FullSpotStepOne", 255, {1, 5, 10}, 245},
    {"AnyOpacityAboveZero", 255, {1, 1, 10}, 245},
    {"BigStepClearsAtFive", 255, {50, 1, 5}, 5},
    {"JustAboveTheClearLine", 11, {1, 1, 10}, 1},
    {"BelowTheStartThresholdNeverWorked", 9, {1, 10, 10}, 0},
};

class OpacityWearTable : public ::testing::TestWithParam<OpacityCase> {};

TEST_P(OpacityWearTable, EventsUntilCleared) {
    testsupport::Harness h;
    const OpacityCase& c = GetParam();
    platform::Node* spot = platform::Node::create();
    spot->setOpacity(c.start);
    EXPECT_EQ(eventsToClear(spot, c.rule), c.events);
    // A spot that was never worked must keep its opacity, here 9; a cleared one drops straight to
    // 0 from the clear line.
    EXPECT_EQ(spot->getOpacity(), c.events > 0 ? 0 : c.start);
}

INSTANTIATE_TEST_SUITE_P(Rules, OpacityWearTable, ::testing::ValuesIn(kOpacityCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

// The clearing event sets the scale to exactly 0, so no remnant of about 0.2 stays visible.
TEST(ScaleWear, APuddleAtScaleOneClearsOnThe81stEvent) {
    testsupport::Harness h;
    platform::Node* puddle = platform::Node::create();
    for (int event = 1; event <= 80; ++event) {
        ASSERT_FALSE(levels::wearScale(puddle)) << "cleared early at event " << event;
    }
    EXPECT_GT(puddle->getScale(), 0.2f);
    EXPECT_TRUE(levels::wearScale(puddle));
    EXPECT_EQ(puddle->getScale(), 0.0f);
}

TEST(OpacityBuild, DoneAbove249AndSetTo255) {
    testsupport::Harness h;
    platform::Node* layer = platform::Node::create();
    layer->setOpacity(0);
    // Only calls that return false are counted, so the finishing 25th call is not in the total.
    int events = 0;
    while (!levels::buildOpacity(layer, 10)) ++events;
    EXPECT_EQ(events, 24);  // 240 after 24 events, 250 on the 25th
    EXPECT_EQ(layer->getOpacity(), 255);
}

TEST(SoundGate, PlaysAtMostOncePerGateLengthHoweverFastTheMoves) {
    testsupport::Harness h;
    platform::Scene* scene = platform::Scene::create();
    platform::Node* gate = platform::Node::create();
    // The gate's wait runs as an action on this node, so the node has to be in the running scene
    // for ticks to use it up.
    scene->addChild(gate);
    h.run(scene);
    int rang = 0;
    for (int frame = 0; frame < 60; ++frame) {  // a move event every frame for one second
        // 0.42 s is 25.2 frames, so the gate reopens on frames 26 and 52; the next opening, frame
        // 78, lies past the loop.
        if (levels::soundGate(gate, 0.42f, "Web_Clean.mp3")) ++rang;
        h.tick();
    }
    EXPECT_EQ(rang, 3);  // at 0, about 0.43 and about 0.87 s
    EXPECT_EQ(h.trace().linesOf("effect").size(), 3u);
}

// In exact decimals 95 steps would reach 0.95. The rounding of repeated float additions costs one
// more event, so summing in another way can change this count.
TEST(Growth, ASingleFloatStepGrowsARoseOnThe96thEvent) {
    testsupport::Harness h;
    platform::Node* rose = platform::Node::create();
    rose->setScale(0);
    for (int event = 1; event <= 95; ++event) {
        ASSERT_FALSE(levels::growScale(rose)) << "grown early at event " << event;
    }
    EXPECT_LT(rose->getScale(), 0.95f) << "95 float steps stay just under 0.95";
    EXPECT_TRUE(levels::growScale(rose));
    EXPECT_EQ(rose->getScale(), 1.0f);
}

TEST(OpacityLoss, StopsAtZeroInsteadOfWrappingRound) {
    testsupport::Harness h;
    struct Case {
        std::uint8_t start;
        int amount;
        int events;
        // Each row starts from its own opacity; the second takes up the 55 the first leaves.
        // Unclamped, 5 - 15 would wrap to 246 in a byte.
        std::uint8_t left;
    };
    // One load spread over two spots: 200 events, then 60 more from what is left.
    const Case cases[] = {
        {255, 1, 200, 55}, {55, 1, 60, 0}, {20, 15, 1, 5}, {5, 15, 1, 0}, {5, 10, 3, 0}};
    for (const Case& c : cases) {
        platform::Node* node = platform::Node::create();
        node->setOpacity(c.start);
        for (int i = 0; i < c.events; ++i) levels::loseOpacity(node, c.amount);
        EXPECT_EQ(node->getOpacity(), c.left)
            << int(c.start) << " - " << c.events << " x " << c.amount;
    }
}

TEST(ParticleGate, BurstsAgainOnlyOnceItsWaitHasRunOut) {
    testsupport::Harness h;
    platform::Scene* scene = platform::Scene::create();
    auto* dust = platform::ParticleSystem::create("DustParticle.plist");
    scene->addChild(dust);
    h.run(scene);
    // Stopped beforehand, so that activity seen in frame 0 can only come from the gate restarting
    // it.
    dust->stopSystem();
    int bursts = 0;
    for (int frame = 0; frame < 60; ++frame) {
        if (levels::particleGate(dust, 0.8f)) ++bursts;
        if (frame == 0) {
            EXPECT_TRUE(dust->isActive());
        }
        h.tick();
    }
    EXPECT_EQ(bursts, 2);  // at 0 and about 0.82 s
    EXPECT_FALSE(levels::particleGate(nullptr, 0.8f)) << "a missing particle is no gate";
}

}  // namespace
