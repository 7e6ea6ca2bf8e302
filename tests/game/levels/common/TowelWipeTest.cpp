// The towel over dust spots: which spots a move event works, when one is cleared, and the
// particle and rub-sound gates.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/levels/common/TowelWipe.hpp"
#include "tests/support/Harness.hpp"

namespace {

using platform::Vec2;

struct Rubbed {
    std::vector<int> touched;
    std::vector<int> cleared;
};

// Two 60 x 60 spots 200 units apart and a 20 x 20 hit sprite, in a running scene.
struct Towel {
    platform::Layer* layer = platform::Layer::create();
    platform::Sprite* towel = platform::Sprite::create();
    platform::Sprite* hit = platform::Sprite::create();
    platform::ParticleSystem* dust = platform::ParticleSystem::create("DustParticle.plist");
    std::array<platform::Sprite*, 2> spots{platform::Sprite::create(), platform::Sprite::create()};

    explicit Towel(testsupport::Harness& h) {
        hit->setContentSize({20, 20});
        for (std::size_t i = 0; i < spots.size(); ++i) {
            spots[i]->setContentSize({60, 60});
            spots[i]->setAnchorPoint({0.5f, 0.5f});
            spots[i]->setPosition(100 + 200 * float(i), 300);
            layer->addChild(spots[i]);
        }
        hit->setAnchorPoint({0.5f, 0.5f});
        for (platform::Node* node :
             {static_cast<platform::Node*>(towel), static_cast<platform::Node*>(hit),
              static_cast<platform::Node*>(dust)})
            layer->addChild(node);
        platform::Scene* scene = platform::Scene::create();
        scene->addChild(layer);
        h.run(scene);  // the tree keeps everything from here on
    }
    Rubbed rub(Vec2 at) {
        Rubbed seen;
        levels::TowelWipe{towel, hit, dust, spots}.rub(
            at, [&](int n) { seen.touched.push_back(n); },
            [&](int n) { seen.cleared.push_back(n); });
        return seen;
    }
};

struct WipeCase {
    const char* name;
    std::uint8_t opacity;  // of spot 1 before the event
    Vec2 at;               // where the towel is moved
    std::uint8_t after;
    bool touched;
    bool cleared;
};
const WipeCase kWipeCases[] = {
    {"FullSpotLosesOneStep", 255, {100, 300}, 254, true, false},
    {"ElevenIsClearedToZero", 11, {100, 300}, 0, true, true},
    {"TenIsStillWorkedAndCleared", 10, {100, 300}, 0, true, true},
    {"BelowTenIsNeverWorked", 9, {100, 300}, 9, false, false},
    {"BoxesMeetingAtTheirEdges", 255, {140, 300}, 254, true, false},
    {"JustBesideTheSpot", 255, {141, 300}, 255, false, false},
};

class TowelWipeTable : public ::testing::TestWithParam<WipeCase> {};

TEST_P(TowelWipeTable, WorksTheSpotUnderTheHitSprite) {
    testsupport::Harness h;
    Towel t(h);
    const WipeCase& c = GetParam();
    t.spots[0]->setOpacity(c.opacity);
    const Rubbed seen = t.rub(c.at);
    EXPECT_EQ(t.spots[0]->getOpacity(), c.after);
    EXPECT_EQ(seen.touched == std::vector<int>{1}, c.touched);
    EXPECT_EQ(seen.cleared == std::vector<int>{1}, c.cleared);
    EXPECT_EQ(t.spots[1]->getOpacity(), 255);  // far away
    EXPECT_EQ(t.towel->getPosition(), c.at);
    EXPECT_EQ(t.hit->getPosition(), c.at);
    EXPECT_EQ(t.dust->getPosition(), c.at);
    EXPECT_EQ(t.spots[0]->getPosition(), Vec2(100, 300));  // a cleared spot stays
}

INSTANTIATE_TEST_SUITE_P(Cases, TowelWipeTable, ::testing::ValuesIn(kWipeCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The rub sound plays at most once per 0.8 s however many events and spots there are.
TEST(TowelWipe, RubSoundIsGatedOnTheHitSprite) {
    testsupport::Harness h;
    Towel t(h);
    for (int i = 0; i < 10; ++i) t.rub({100, 300});
    h.tick(30);
    for (int i = 0; i < 10; ++i) t.rub({100, 300});
    EXPECT_EQ(h.trace().linesOf("effect").size(), 1u);
    h.tick(20);  // 0.83 s after the first rub
    t.rub({100, 300});
    EXPECT_EQ(h.trace().linesOf("effect").size(), 2u);
    EXPECT_EQ(t.spots[0]->getOpacity(), 255 - 21);
}

// A level's own rub as one spot-wear pass: its gate node, its wear rule and whether only the
// first workable spot is worked. The hit sprite is stretched over both spots (80..320).
enum class Gate { Background, HitSprite, Particle };

struct SpotWearCase {
    const char* name;
    Gate gate;
    bool firstOnly;
    std::uint8_t minOpacity;
    std::array<std::uint8_t, 2> before;
    std::vector<int> touched;
    std::vector<int> cleared;
    std::array<std::uint8_t, 2> after;
};

const SpotWearCase kSpotWearCases[] = {
    {"EverySpotUnderTheHitSprite", Gate::Background, false, 5, {255, 255}, {1, 2}, {}, {254, 254}},
    {"FirstOnlyStopsAtTheFirstSpot", Gate::Particle, true, 10, {255, 255}, {1}, {}, {254, 255}},
    {"FirstOnlyPassesASpotItCannotWork", Gate::Particle, true, 10, {9, 255}, {2}, {}, {9, 254}},
    {"FirstOnlyClearsOneSpotAnEvent", Gate::Particle, true, 10, {11, 11}, {1}, {1}, {0, 11}},
    {"BothClearedInOneEvent", Gate::HitSprite, false, 5, {11, 5}, {1, 2}, {1, 2}, {0, 0}},
    {"BelowTheRulesMinimumIsLeft", Gate::HitSprite, false, 5, {4, 255}, {2}, {}, {4, 254}},
    {"ClearedSpotsAreNotWorkedAgain", Gate::Background, false, 1, {0, 0}, {}, {}, {0, 0}},
};

class SpotWearTable : public ::testing::TestWithParam<SpotWearCase> {};

platform::Node* gateOf(Gate gate, Towel& t) {
    switch (gate) {
        case Gate::Background:
            return t.layer;
        case Gate::HitSprite:
            return t.hit;
        case Gate::Particle:
            break;
    }
    return t.dust;
}

TEST_P(SpotWearTable, WorksTheSpotsItsRuleAllows) {
    testsupport::Harness h;
    Towel t(h);
    const SpotWearCase& c = GetParam();
    for (std::size_t i = 0; i < 2; ++i) t.spots[i]->setOpacity(c.before[i]);
    t.hit->setPosition(200, 300);
    t.hit->setScale(12);
    Rubbed seen;
    const levels::TowelWipe::SpotWear rule{
        gateOf(c.gate, t), 0.8f, {1, c.minOpacity, 10}, c.firstOnly};
    const int worked = levels::TowelWipe{t.towel, t.hit, t.dust, t.spots}.wearSpots(
        rule, [&](int n) { seen.touched.push_back(n); }, [&](int n) { seen.cleared.push_back(n); });
    EXPECT_EQ(worked, int(c.touched.size()));
    EXPECT_EQ(seen.touched, c.touched);
    EXPECT_EQ(seen.cleared, c.cleared);
    EXPECT_EQ(t.spots[0]->getOpacity(), c.after[0]);
    EXPECT_EQ(t.spots[1]->getOpacity(), c.after[1]);
    EXPECT_EQ(t.dust->getPosition(), Vec2(200, 300));  // the particle goes to the hit sprite
    EXPECT_EQ(t.towel->getPosition(), Vec2(0, 0));     // the level moves its own towel
    EXPECT_EQ(h.trace().linesOf("effect").size(), c.touched.empty() ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpotWearTable, ::testing::ValuesIn(kSpotWearCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Whichever node is the gate, the rub plays once per gate length and the particle restarts
// with it only; the other two nodes run nothing.
TEST(TowelWipe, ASpotWearPassIsGatedOnTheNodeItIsGiven) {
    for (const Gate gate : {Gate::Background, Gate::HitSprite, Gate::Particle}) {
        SCOPED_TRACE(int(gate));
        testsupport::Harness h;
        Towel t(h);
        t.hit->setPosition(100, 300);
        platform::Node* gateNode = gateOf(gate, t);
        const levels::TowelWipe wipe{t.towel, t.hit, t.dust, t.spots};
        const levels::TowelWipe::SpotWear rule{gateNode, 0.5f, levels::TowelWipe::kDust, false};
        t.dust->stopSystem();
        wipe.wearSpots(rule, nullptr, nullptr);
        EXPECT_TRUE(t.dust->isActive());  // restarted as the gate opened
        for (platform::Node* node :
             {static_cast<platform::Node*>(t.layer), static_cast<platform::Node*>(t.hit),
              static_cast<platform::Node*>(t.dust)}) {
            EXPECT_EQ(node->getNumberOfRunningActions() > 0, node == gateNode);
        }
        t.dust->stopSystem();
        for (int i = 0; i < 20; ++i) wipe.wearSpots(rule, nullptr, nullptr);
        EXPECT_FALSE(t.dust->isActive());  // the gate is still shut
        EXPECT_EQ(h.trace().linesOf("effect").size(), 1u);
        h.tick(31);  // 0.52 s
        wipe.wearSpots(rule, nullptr, nullptr);
        EXPECT_TRUE(t.dust->isActive());
        EXPECT_EQ(h.trace().linesOf("effect").size(), 2u);
        EXPECT_EQ(t.spots[0]->getOpacity(), 255 - 22);
    }
}

// A wet towel carries no particle: it follows and wipes all the same, gated on the hit sprite.
TEST(TowelWipe, AWetTowelWithoutAParticleWipesToo) {
    testsupport::Harness h;
    Towel t(h);
    const levels::TowelWipe wet{t.towel, t.hit, nullptr, t.spots};
    wet.follow({300, 300});
    EXPECT_EQ(t.towel->getPosition(), Vec2(300, 300));
    EXPECT_EQ(t.hit->getPosition(), Vec2(300, 300));
    std::vector<int> cleared;
    const levels::TowelWipe::SpotWear rule{t.hit, 0.8f, {5, 10, 10}, /*firstOnly=*/true};
    for (int i = 0; i < 49; ++i) {
        EXPECT_EQ(wet.wearSpots(rule, nullptr, [&](int n) { cleared.push_back(n); }), 1);
    }
    EXPECT_EQ(cleared, std::vector<int>{2});  // 255 less 49 steps of 5 is 10: cleared
    EXPECT_EQ(wet.wearSpots(rule, nullptr, nullptr), 0);
    EXPECT_EQ(h.trace().linesOf("effect").size(), 1u);
}

}  // namespace
