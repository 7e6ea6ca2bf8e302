// Levels 9, 10 and 12 at their stages (the start, each popup open, a held tool, the decoration):
// a seeded stream of random taps, drags, long holds (with a second finger now and then) beyond
// the frame's edges and back keys never breaks the scene; and home pressed from the settings
// panel in the middle of a popup's slide, a reveal or the pour leaves for the loading screen
// with no callback of the level running after it has gone (the asan preset checks the last).
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "game/screens/SettingPanel.hpp"
#include "tests/game/levels/lake_doll_doghouse/DecorationSteps.hpp"
#include "tests/game/levels/lake_doll_doghouse/LakeDollDogHouseAccess.hpp"
#include "tests/game/levels/rooms/RoomsBench.hpp"

namespace {

using roomstest::Bench;
using Lake = LakeClean_View9;
using Doll = DolliClean_View10;
using Dog = DogHouseClean_View11;
using LakeA = LakeClean_View9Access;
using DollA = DolliClean_View10Access;
using DogA = DogHouseClean_View11Access;

// A level built and past its first lock, put at a stage; returns its frame.
struct Stage {
    // Also becomes the ending of the test's name, so it must be unique and made of letters, digits
    // and underscores only, as GoogleTest requires.
    const char* name;
    int level;
    // Builds the level on the given bench and brings it to the stage. The frame returned belongs
    // to that level and lives no longer than it.
    std::function<levels::LevelFrame*(Bench&)> enter;
};

// Waits out the opening lock before handing the level over, so the stage helpers and the first
// touches are not swallowed by it.
template <class Level>
Level* started(Bench& b) {
    b.h().run(Level::createScene());
    b.wait(3.1f);
    return b.level<Level>();
}

// The order matters: the table of home cases below picks entries by index, so a stage added in the
// middle would shift them. Counting from 0, 1 is LakeHousePopup, 6 DollFloorPopup, 11 DogFood and
// 12 DogDecoration.
const Stage kStages[] = {
    {"LakeStart", 9, [](Bench& b) { return &LakeA::frame(*started<Lake>(b)); }},
    {"LakeHousePopup", 9,
     [](Bench& b) {
         Lake* l = started<Lake>(b);
         LakeA::openHouse(*l);
         return &LakeA::frame(*l);
     }},
    {"LakeCrackPopup", 9,
     [](Bench& b) {
         Lake* l = started<Lake>(b);
         LakeA::openCrack(*l);
         return &LakeA::frame(*l);
     }},
    {"LakeDecoration", 9,
     [](Bench& b) {
         Lake* l = started<Lake>(b);
         LakeA::setTask(*l, Lake::Task::Decoration);
         LakeA::enterDecoration(*l);
         return &LakeA::frame(*l);
     }},
    {"DollStart", 10, [](Bench& b) { return &DollA::frame(*started<Doll>(b)); }},
    {"DollDoorPopup", 10,
     [](Bench& b) {
         Doll* l = started<Doll>(b);
         DollA::openDoor(*l);
         return &DollA::frame(*l);
     }},
    {"DollFloorPopup", 10,
     [](Bench& b) {
         Doll* l = started<Doll>(b);
         DollA::openFloor(*l);
         return &DollA::frame(*l);
     }},
    {"DollSpray", 10,
     [](Bench& b) {
         Doll* l = started<Doll>(b);
         DollA::offerTool(*l, Doll::DirtSpray, {535, 249});
         return &DollA::frame(*l);
     }},
    {"DogStart", 12, [](Bench& b) { return &DogA::frame(*started<Dog>(b)); }},
    {"DogPooScoop", 12,
     [](Bench& b) {
         Dog* l = started<Dog>(b);
         DogA::offerTool(*l, Dog::PooScoop);
         return &DogA::frame(*l);
     }},
    {"DogTreeRemover", 12,
     [](Bench& b) {
         Dog* l = started<Dog>(b);
         DogA::offerTool(*l, Dog::TreeRemover);
         return &DogA::frame(*l);
     }},
    {"DogFood", 12,
     [](Bench& b) {
         Dog* l = started<Dog>(b);
         DogA::offerTool(*l, Dog::DogFood);
         return &DogA::frame(*l);
     }},
    {"DogDecoration", 12,
     [](Bench& b) {
         Dog* l = started<Dog>(b);
         DogA::enterDecoration(*l);
         return &DogA::frame(*l);
     }},
};

// GoogleTest finds this by the argument's type and prints the stage's name in a failure instead of
// the bytes of the struct.
void PrintTo(const Stage& s, std::ostream* os) {
    *os << s.name;
}

class LakeDollDogHouseMonkey : public ::testing::TestWithParam<Stage> {};

TEST_P(LakeDollDogHouseMonkey, RandomTouchesNeverBreakTheScene) {
    Bench b(GetParam().level);
    GetParam().enter(b);
    // The fixed seed makes a failing event number repeatable: the same stage gets the same stream
    // on the next run with the same standard library.
    std::mt19937 random(20261227);
    std::uniform_real_distribution<float> x(-20, 660);
    std::uniform_real_distribution<float> y(-20, 1160);
    for (int event = 0; event < 600; ++event) {
        // Inside braces the values are drawn from left to right, so x always takes its number
        // before y and the stream stays in step.
        const platform::Vec2 at{x(random), y(random)};
        // Two of the six values lead to a drag, which makes it twice as likely as each other
        // action.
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
                    // Wobbles by up to 2 units across and 4 up, so the long hold keeps sending
                    // real moves for 60 frames. The second finger taps at the 21st of them.
                    b.h().move(at + platform::Vec2(float(i % 3), float(i % 5)));
                    if (i == 20) b.h().tap({x(random), y(random)}, 1);  // a second finger
                    b.h().tick();
                }
                b.h().up(at);
                break;
            case 4:
                b.h().pressKey(platform::KeyCode::Back);
                break;
            default:
                // Between 0 and 119 / 60, about 1.98 seconds, long enough for timed steps to
                // finish between touches or to be cut short by them.
                b.h().wait(float(random() % 120) / 60.0f);
                break;
        }
        b.h().tick();
        // Checked after each event, so a failure names the first one that left no scene running.
        ASSERT_NE(b.h().runningScene(), nullptr) << "event " << event;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, LakeDollDogHouseMonkey, ::testing::ValuesIn(kStages),
                         [](const auto& test) { return std::string(test.param.name); });

// Home from the settings panel, `after` seconds into a stage that has timed steps running.
struct HomeCase {
    const char* name;
    int level;
    std::function<levels::LevelFrame*(Bench&)> enter;
    float after;
};

// The delays are chosen per stage so that home is pressed while something timed is still going on.
// The enter functions are copied from kStages, which therefore has to be defined above this table.
const HomeCase kHomeCases[] = {
    {"LakeHousePopupSliding", 9, kStages[1].enter, 0.7f},
    {"LakeCrackPopupOpen", 9, kStages[2].enter, 1.5f},
    {"LakeRevealRunning", 9,
     [](Bench& b) {
         // Waits for the decoration to come in, picks a category, waits for its designs and taps
         // one; the reveal begins with that last tap.
         levels::LevelFrame* f = kStages[3].enter(b);
         b.wait(2.6f);
         b.tap(lakedolltest::categoryPoint(4));
         b.wait(3.2f);
         b.tap(lakedolltest::designSevenPoint());
         return f;
     },
     0.3f},
    {"DollFloorPopupSliding", 10, kStages[6].enter, 0.8f},
    {"DogPourRunning", 12,
     [](Bench& b) {
         levels::LevelFrame* f = kStages[11].enter(b);
         // Drags the food from its home to the place where the pour starts, in 8 steps.
         b.drag({547, 264}, {307, 282}, 8);
         return f;
     },
     1.5f},
    {"DogPassingRevealRunning", 12,
     [](Bench& b) {
         levels::LevelFrame* f = kStages[12].enter(b);
         b.wait(2.6f);
         b.tap(lakedolltest::categoryPoint(5));
         b.wait(3.2f);
         b.tap(lakedolltest::designSevenPoint());
         return f;
     },
     0.4f},
};

void PrintTo(const HomeCase& c, std::ostream* os) {
    *os << c.name;
}

class LakeDollDogHouseHome : public ::testing::TestWithParam<HomeCase> {};

// Opens the settings over the running stage, presses home and then lets 8 seconds pass, so a
// callback that outlived the level would have time to run. Having a scene is not enough: the last
// recorded change must be the one to LevelScreen.
TEST_P(LakeDollDogHouseHome, LeavesForTheLoadingScreenWithNothingOfTheLevelRunningAfter) {
    Bench b(GetParam().level);
    levels::LevelFrame* frame = GetParam().enter(b);
    ASSERT_NE(frame->settingPanel(), nullptr);
    b.wait(GetParam().after);
    frame->openSettingPanel();
    // Gives the panel time to arrive, because the home button's position is read next and used as
    // the point to tap.
    b.wait(0.7f);
    const platform::Vec2 home = frame->settingPanel()->homeButton()->getPosition();
    b.h().tap(home);
    b.wait(8.0f);
    ASSERT_NE(b.h().runningScene(), nullptr);
    const auto changes = b.h().trace().sceneChanges();
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().first, "LevelScreen");
}

INSTANTIATE_TEST_SUITE_P(Stages, LakeDollDogHouseHome, ::testing::ValuesIn(kHomeCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
