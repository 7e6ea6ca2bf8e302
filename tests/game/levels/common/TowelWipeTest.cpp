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

}  // namespace
