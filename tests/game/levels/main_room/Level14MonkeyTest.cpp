// A seeded stream of random touches, drags, waits and back keys thrown at both rooms of level
// 14 at several stages (the start, each painting popup open): whatever the child does, nothing
// breaks and a scene is always running; under the asan preset nothing misbehaves either.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "tests/game/levels/main_room/MainRoomAccess.hpp"

namespace {

using kitchentest::Bench;
using mainroomtest::runLevel;
using platform::Vec2;

// One stage to start from: the name becomes the test's suffix, and start brings a fresh bench to
// that stage before any random input.
struct MonkeyCase {
    const char* name;
    std::function<void(Bench&)> start;
};

const MonkeyCase kCases[] = {
    {"MainRoomStart", [](Bench& b) { runLevel<MainRoomClean_View14>(b); }},
    {"MainRoomDressPopup",
     [](Bench& b) {
         auto* room = runLevel<MainRoomClean_View14>(b);
         // Lets the room's first lock run out, since input waits while a room is locked.
         b.h().wait(3.1f);
         room->DressPopupOpen();
         b.h().wait(2.0f);
     }},
    {"MainRoomWallPopup",
     [](Bench& b) {
         auto* room = runLevel<MainRoomClean_View14>(b);
         b.h().wait(3.1f);
         // Jumps to the wall step without playing the tasks before it.
         MainRoomAccess::enterWall(*room);
         room->WallPopupOpen();
         b.h().wait(2.5f);
     }},
    {"SideRoomStart", [](Bench& b) { runLevel<SubRoomClean_View14>(b); }},
    {"SideRoomCrackPopup",
     [](Bench& b) {
         auto* side = runLevel<SubRoomClean_View14>(b);
         b.h().wait(3.1f);
         SubRoomAccess::openPopup(*side);
         b.h().wait(1.6f);
     }},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the case.
void PrintTo(const MonkeyCase& c, std::ostream* os) {
    *os << c.name;
}

class Level14Monkey : public ::testing::TestWithParam<MonkeyCase> {};

TEST_P(Level14Monkey, RandomTouchesNeverBreakTheRoom) {
    Bench b;
    GetParam().start(b);
    // A fixed seed, so a failing event number can be reached again with the same build.
    std::mt19937 random(20261227);
    std::uniform_real_distribution<float> x(-20, 660);
    std::uniform_real_distribution<float> y(-20, 1160);
    for (int event = 0; event < 1200; ++event) {
        const Vec2 at{x(random), y(random)};
        // Two of the six values drag, so drags come up twice as often as any other input.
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
                // Holds the finger down for 60 ticks, jittering up to 18 units in x and 12 in y: i
                // = 8 gives (3, 9).
                for (int i = 0; i < 60; ++i) {
                    b.h().move(at + Vec2(float(i % 7) * 3, float(i % 5) * 3));
                    b.h().tick();
                }
                b.h().up(at);
                break;
            case 4:
                b.h().pressKey(platform::KeyCode::Back);
                break;
            default:
                // From 0 to 119/60, just under 2 s.
                b.h().wait(float(random() % 120) / 60.0f);
                break;
        }
        // Runs a frame even after a wait of 0, so the check below sees the event's effect.
        b.h().tick();
        ASSERT_NE(b.h().runningScene(), nullptr) << "event " << event;
    }
    // At least one, because the mirror can push the side room over the main room.
    EXPECT_GE(b.h().director().getSceneStackDepth(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Stages, Level14Monkey, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
