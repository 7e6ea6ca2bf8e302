// A seeded stream of random touches, drags, waits and back keys thrown at level 4 and at each
// of its close-up scenes: whatever the child does, nothing breaks, a scene is always running
// and a close-up pops back to the level or stays; under the asan preset nothing misbehaves.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "tests/game/levels/kitchen_washroom/WashroomAccess.hpp"

namespace {

using kitchentest::Bench;
using platform::Vec2;

struct MonkeyCase {
    const char* name;
    std::function<platform::Scene*()> create;
    bool pushed;  // over a covered stand-in, as the level pushes it
};

const MonkeyCase kCases[] = {
    {"Washroom", [] { return WashRoomClean_View4::createScene(); }, false},
    {"Tub", [] { return TubCleanPopupV4::createScene(); }, true},
    {"Toilet", [] { return ToiletCleanPopupV4::createScene(); }, true},
    {"Basin", [] { return GendiCleanPopupV4::createScene(); }, true},
};

void PrintTo(const MonkeyCase& c, std::ostream* os) {
    *os << c.name;
}

class WashroomMonkey : public ::testing::TestWithParam<MonkeyCase> {};

TEST_P(WashroomMonkey, RandomTouchesNeverBreakTheScene) {
    Bench b;
    WhichLevel = 4;
    if (GetParam().pushed) {
        b.h().run(washroomtest::coveredScene());
        b.h().director().pushScene(GetParam().create());
        b.h().tick();
    } else {
        b.h().run(GetParam().create());
    }
    std::mt19937 random(20261227);
    std::uniform_real_distribution<float> x(-20, 660);
    std::uniform_real_distribution<float> y(-20, 1160);
    for (int event = 0; event < 1500; ++event) {
        const Vec2 at{x(random), y(random)};
        switch (random() % 6) {
            case 0:
                b.h().tap(at);
                break;
            case 1:
            case 2:
                b.h().drag(at, {x(random), y(random)}, int(random() % 40) + 1);
                break;
            case 3:
                b.h().down(at);
                for (int i = 0; i < 60; ++i) {
                    b.h().move(at + Vec2(float(i % 3), float(i % 5)));
                    b.h().tick();
                }
                b.h().up(at);
                break;
            case 4:
                b.h().pressKey(platform::KeyCode::Back);
                break;
            default:
                b.h().wait(float(random() % 120) / 60.0f);
                break;
        }
        b.h().tick();
        ASSERT_NE(b.h().runningScene(), nullptr) << "event " << event;
    }
    EXPECT_GE(b.h().director().getSceneStackDepth(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Scenes, WashroomMonkey, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
