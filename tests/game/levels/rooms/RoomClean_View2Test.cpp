// Level 2, the living room: played through by touches on both windows, plus the wear table of
// its seven tools, the piano keys and its completion at the first key press.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/rooms/RoomClean_View2.hpp"
#include "game/screens/SettingPanel.hpp"
#include "tests/game/levels/rooms/RoomClean_View2Access.hpp"
#include "tests/game/levels/rooms/RoomsBench.hpp"

using platform::Sprite;
using platform::Vec2;

namespace {

using A = RoomClean_View2Access;
using roomstest::Bench;

// Where the hit sprite lies relative to the finger, by tool number less one. For the axe a target
// at (300, 600) needs the finger at (365, 535).
constexpr Vec2 kHitOffsets[] = {{-65, 65}, {-100, -50}, {-50, -60}, {-100, -50},
                                {0, 50},   {-150, 25},  {0, 125}};

// Where a finger picks tool t up (the axe hangs from its bottom-right corner).
Vec2 grip(RoomClean_View2& l, int t) {
    // A sprite's position is its anchor point, which can lie at a corner, so the centre of the
    // bounding box is used to be sure of touching the tool.
    const platform::Rect box = A::tool(l, t)->getBoundingBox();
    return {box.getMidX(), box.getMidY()};
}

RoomClean_View2* start(Bench& b) {
    b.h().run(RoomClean_View2::createScene());
    return b.level<RoomClean_View2>();
}

// Counts the starts of a clip by prefix. The names passed in include the extension, so a clip
// numbered 1 is not mixed up with one numbered 10.
int plays(Bench& b, const std::string& clip) {
    const auto effects = b.h().trace().linesOf("effect");
    return int(std::count_if(effects.begin(), effects.end(), [&](const std::string& line) {
        return line.rfind("effect play " + clip, 0) == 0;
    }));
}

// Counts the writes in the trace instead of reading the flag, because the stored value looks the
// same after one write or after several.
int storedCompletions(Bench& b) {
    const auto writes = b.h().trace().linesOf("settingBool");
    return int(std::count(writes.begin(), writes.end(), "settingBool LevelComplate_2 true"));
}

// Picks tool t up and rubs every target of it with `events` move events.
void rubTargets(Bench& b, RoomClean_View2& l, int t, int events) {
    const Vec2 from = grip(l, t);
    b.down(from);
    Vec2 at = from;
    for (int j = 1; j <= A::targetCount(l, t); ++j) {
        // The position is read when the target's turn comes. Targets cleared earlier may be parked
        // by then, but this one has still to be worked.
        const Vec2 finger = A::target(l, t, j)->getPosition() - kHitOffsets[t - 1];
        b.path(at, finger, 4);
        if (at == from) b.shot("level2_tool" + std::to_string(t) + "_held");
        b.rub(finger, events);
        at = finger;
    }
    b.up(at);
    b.wait(2.3f);
}

void playToPiano(Bench& b, RoomClean_View2& l) {
    b.wait(3.1f);
    b.shot("level2_1_start");
    b.tap({371, 919});  // where the tap hint points, on the chandelier
    EXPECT_EQ(A::chandelier(l)->getOpacity(), levels::kWaiting);
    b.wait(1.6f);
    const Vec2 bin = A::frame(l).arrowHint()->getPosition() - Vec2(0, 75);
    for (int k = 1; k <= RoomClean_View2::kTrashCount; ++k) {
        b.drag(A::trash(l).piece(k)->getPosition(), bin);
        b.wait(0.8f);
    }
    b.wait(2.8f);
    b.shot("level2_2_axe");
    for (int t = 1; t <= RoomClean_View2::kToolCount; ++t) {
        EXPECT_EQ(A::currentTool(l), t);
        EXPECT_EQ(A::tool(l, t)->getOpacity(), levels::kReady) << "tool " << t << " has come";
        // The floor wiper clears a puddle in 81 events, so 90 are enough for it; the other tools
        // need 245 and get 250. A changed wear speed has to be matched here and in the wear table.
        rubTargets(b, l, t, t == RoomClean_View2::FloorWiper ? 90 : 250);
    }
    b.wait(2.0f);  // the side panel opens behind a 2 s lock
    b.shot("level2_5_categories");
    levels::DecorationPanel& deco = A::deco(l);
    for (int c = 1; c <= 5; ++c) {
        b.tap(deco.categorySlot(c));
        b.wait(3.2f);
        b.h().tap(
            deco.list()->getContainer()->convertToWorldSpace(deco.designThumb(7)->getPosition()));
        b.h().tick();
        b.wait(1.7f);
        // Pressed after the fifth category too, unlike in level 1: the decoration does not end
        // this level but leads on to the piano.
        b.tap(deco.mainToolButton()->getPosition());
        b.wait(3.6f);
    }
    EXPECT_TRUE(A::decorationDone(l));
    EXPECT_EQ(l.currentTask(), RoomClean_View2::Task::Piano);
    b.shot("level2_6_piano_pieces");
    for (int k = 1; k <= RoomClean_View2::kPieceCount; ++k) {
        // Piece k goes to silhouette k, let go 50 units below the silhouette's position.
        b.drag(A::piece(l, k)->getPosition(), A::silhouette(l, k)->getPosition() - Vec2(0, 50));
        b.wait(0.2f);
    }
    b.wait(1.8f);
    b.shot("level2_7_piano");
}

class Level2Playthrough : public ::testing::TestWithParam<roomstest::Window> {};

TEST_P(Level2Playthrough, EveryTaskToTheFirstKeyPress) {
    Bench b(2, GetParam().pixels);
    RoomClean_View2* l = start(b);
    ASSERT_NE(l, nullptr);
    playToPiano(b, *l);
    EXPECT_EQ(A::whiteKey(*l, 1)->getOpacity(), levels::kReady) << "the piano is whole";
    // The piano is whole but the flag is still unset, which ties the completion to the key press
    // that follows.
    EXPECT_FALSE(platform::SettingsStore::instance().getBool("LevelComplate_2"));

    b.tap({40, 180});  // white key 1, below the black keys
    b.shot("level2_8_complete");
    EXPECT_TRUE(platform::SettingsStore::instance().getBool("LevelComplate_2"));
    EXPECT_EQ(storedCompletions(b), 1);
    EXPECT_EQ(plays(b, "PianoSwitch_1.mp3"), 1);
    EXPECT_EQ(plays(b, "cheer.mp3"), 0) << "the living room ends without the cheer";
    ASSERT_NE(A::frame(*l).settingPanel(), nullptr);
    EXPECT_EQ(A::frame(*l).settingPanel()->gearButton()->getOpacity(), SettingPanel::kOpen);

    b.wait(0.5f);
    b.tap({200, 180});  // white key 3
    EXPECT_EQ(plays(b, "PianoSwitch_3.mp3"), 1);
    EXPECT_EQ(storedCompletions(b), 1) << "later presses never store again";
}

INSTANTIATE_TEST_SUITE_P(Windows, Level2Playthrough, ::testing::ValuesIn(roomstest::kWindows),
                         [](const auto& tp) { return std::string(tp.param.name); });

// Events over one target of each tool until it clears, and whether two overlapped targets are
// worked in the same event.
struct WearCase {
    const char* name;
    int tool;
    int events;      // worked events from a fresh target to its clearing
    bool everySpot;  // all overlapped targets are worked, not just the first
};
// The tool constants serve as one-based indexes into the offsets and homes, so their values must
// keep to the order of those tables.
const WearCase kWearCases[] = {
    {"Axe", RoomClean_View2::Axe, 245, true},
    {"IceTool", RoomClean_View2::IceTool, 245, false},
    {"FloorWiperPuddleAt81", RoomClean_View2::FloorWiper, 81, false},
    {"VacuumCleaner", RoomClean_View2::VacuumCleaner, 245, false},
    {"Towel", RoomClean_View2::Towel, 245, true},
    {"WaterJug", RoomClean_View2::WaterJug, 245, true},
    {"WallTool", RoomClean_View2::WallTool, 245, true},
};

class Level2Wear : public ::testing::TestWithParam<WearCase> {};

TEST_P(Level2Wear, TargetClearsOnItsLastEventAndCoverageFollowsTheTool) {
    const WearCase& c = GetParam();
    Bench b(2);
    RoomClean_View2* l = start(b);
    b.wait(3.1f);
    A::offerTool(*l, c.tool);
    Sprite* first = A::target(*l, c.tool, 1);
    Sprite* second = A::target(*l, c.tool, 2);
    // Same scale and place for both targets, so that whatever the hit sprite reaches on the first
    // it can reach on the second.
    second->setScale(first->getScale());
    second->setPosition(first->getPosition());  // both under the hit sprite
    const Vec2 finger = first->getPosition() - kHitOffsets[c.tool - 1];
    const bool scaleWear = c.tool == RoomClean_View2::FloorWiper;
    // The floor wiper shrinks its puddles while the other tools fade their targets, so an unworked
    // target is recognised by scale 1 or by opacity 255.
    auto untouched = [&](Sprite* s) {
        return scaleWear ? s->getScale() == 1.0f : s->getOpacity() == 255;
    };

    b.down(grip(*l, c.tool));
    b.path(grip(*l, c.tool), finger, 1);  // the first worked event
    // The path gave one event and one is held back, so this stops one short: 1 + 243 = 244 of 245,
    // or 1 + 79 = 80 of 81 for the puddle.
    b.rub(finger, c.events - 2);
    EXPECT_NE(first->getOpacity(), levels::kCleared) << "one event short";
    EXPECT_FALSE(untouched(first));
    EXPECT_EQ(untouched(second), !c.everySpot);
    if (c.tool == RoomClean_View2::Axe) {
        // The axe wears the matching coat along with its target, one step per event, so after 244
        // events the coat stands at 11.
        EXPECT_EQ(A::coat(*l, 1)->getOpacity(), 255 - 244);
    }
    b.rub(finger, 1);
    EXPECT_EQ(first->getOpacity(), levels::kCleared);
    if (scaleWear) {
        EXPECT_EQ(first->getScale(), 0.0f);
        EXPECT_NE(first->getPosition(), levels::kParked) << "a dried puddle stays";
    } else {
        EXPECT_EQ(first->getPosition(), levels::kParked);
    }
    b.up(finger);
}

INSTANTIATE_TEST_SUITE_P(Tools, Level2Wear, ::testing::ValuesIn(kWearCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(Level2Tools, ReleasedVacuumStopsItsAnimationAndSound) {
    Bench b(2);
    RoomClean_View2* l = start(b);
    b.wait(3.1f);
    A::offerTool(*l, RoomClean_View2::VacuumCleaner);
    Sprite* vacuum = A::tool(*l, RoomClean_View2::VacuumCleaner);
    b.down(grip(*l, RoomClean_View2::VacuumCleaner));
    EXPECT_EQ(plays(b, "wacumeClenerSound.mp3"), 1);
    b.path(grip(*l, RoomClean_View2::VacuumCleaner), {300, 800});
    // Time passes while the vacuum is held, so its animation is really running when the release
    // has to stop it. One remaining action afterwards shows that it did.
    b.wait(0.5f);
    b.up({300, 800});
    EXPECT_EQ(vacuum->getPosition(), A::home(RoomClean_View2::VacuumCleaner));
    EXPECT_EQ(vacuum->getOpacity(), levels::kReady) << "it can be picked up again";
    EXPECT_EQ(vacuum->getNumberOfRunningActions(), 1u) << "only the pulse runs";
}

TEST(Level2Start, TheChandelierWaitsForViewStartAndTheFirstLock) {
    Bench b(2);
    RoomClean_View2* l = start(b);
    EXPECT_EQ(A::chandelier(*l)->getOpacity(), levels::kWaiting);
    b.wait(1.1f);
    EXPECT_EQ(A::chandelier(*l)->getOpacity(), levels::kReady);
    EXPECT_TRUE(A::frame(*l).tapHint()->isVisible());
    // At 1.1 s the chandelier looks ready, but the 3 s lock still holds and the tap is lost. The
    // further 2.0 s bring the time to 3.1 s, and the same tap works.
    b.tap({371, 919});
    EXPECT_EQ(A::chandelier(*l)->getOpacity(), levels::kReady) << "inside the first 3 s";
    b.wait(2.0f);
    b.tap({371, 919});
    EXPECT_EQ(A::chandelier(*l)->getOpacity(), levels::kWaiting);
}

TEST(Level2Decoration, FourCategoriesNeverStartThePiano) {
    Bench b(2);
    RoomClean_View2* l = start(b);
    b.wait(3.1f);
    levels::DecorationPanel& deco = A::deco(*l);
    A::setTask(*l, RoomClean_View2::Task::Decoration);
    deco.openSidePanel(A::frame(*l), levels::PanelOpening::Grow);
    b.wait(2.6f);
    // One category is left out on purpose. The slots already done are ready, yet the piano pieces
    // must keep waiting until all five are decorated.
    for (int c = 1; c <= 4; ++c) {
        b.tap(deco.categorySlot(c));
        b.wait(3.2f);
        b.h().tap(
            deco.list()->getContainer()->convertToWorldSpace(deco.designThumb(8)->getPosition()));
        b.h().tick();
        b.wait(1.7f);
        b.tap(deco.mainToolButton()->getPosition());
        b.wait(3.6f);
    }
    EXPECT_FALSE(A::decorationDone(*l));
    EXPECT_TRUE(deco.categoryThumb(1)->isVisible()) << "the categories come back";
    EXPECT_EQ(A::piece(*l, 1)->getOpacity(), levels::kWaiting);
    EXPECT_EQ(A::slot(*l, 3)->getOpacity(), levels::kReady);
}

class Level2Piano : public ::testing::Test {
protected:
    // Starts each piano test with the keys already shown, skipping the pieces. The task is set
    // before the keys appear, and the wait gives them time to become ready for a press.
    Level2Piano() : b(2) {
        l = start(b);
        b.wait(3.1f);
        A::setTask(*l, RoomClean_View2::Task::Piano);
        A::showKeys(*l);
        b.wait(0.6f);
    }
    Bench b;
    RoomClean_View2* l = nullptr;
};

TEST_F(Level2Piano, BlackKeyWinsOverTheWhiteKeyBelowIt) {
    const Vec2 both{75, 300};  // black key 1 hangs over white key 1 here
    // These two checks guard the test itself: if the art moved and the point lay on one key alone,
    // the result would say nothing about which key wins.
    ASSERT_TRUE(A::blackKey(*l, 1)->getBoundingBox().containsPoint(both));
    ASSERT_TRUE(A::whiteKey(*l, 1)->getBoundingBox().containsPoint(both));
    b.tap(both);
    // White key 1 plays the same clip, so a single start proves that one key reacted but not
    // which. The running actions below tell the two apart.
    EXPECT_EQ(plays(b, "PianoSwitch_1.mp3"), 1);
    EXPECT_EQ(A::whiteKey(*l, 1)->getNumberOfRunningActions(), 0u) << "the white key stays";
    EXPECT_GT(A::blackKey(*l, 1)->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(platform::SettingsStore::instance().getBool("LevelComplate_2"));
    EXPECT_EQ(plays(b, "cheer.mp3"), 0);
}

TEST_F(Level2Piano, BlackKeysReopenTheClosedPanelWhiteKeysDoNot) {
    SettingPanel* panel = A::frame(*l).settingPanel();
    ASSERT_NE(panel, nullptr);
    b.tap({200, 180});  // white key 3: completion opens the panel
    EXPECT_EQ(panel->gearButton()->getOpacity(), SettingPanel::kOpen);
    // Completion has opened the panel, so it is closed by hand to see which later key opens it
    // again. White key 3 leaves it closed, black key 2 opens it, and neither stores the completion
    // a second time.
    panel->CloseSettingPanel();
    b.wait(0.5f);
    b.tap({200, 180});
    EXPECT_EQ(panel->gearButton()->getOpacity(), SettingPanel::kClosed);
    b.wait(0.5f);
    b.tap({159, 300});  // black key 2
    EXPECT_EQ(panel->gearButton()->getOpacity(), SettingPanel::kOpen);
    EXPECT_EQ(storedCompletions(b), 1);
}

TEST(Level2PianoKeys, DeadUntilThePianoIsWhole) {
    Bench b(2);
    RoomClean_View2* l = start(b);
    b.wait(3.1f);
    A::setTask(*l, RoomClean_View2::Task::Piano);  // the pieces are not in yet: keys at 0
    // The same point completes the level in the playthrough, so the keys' opacity of 0 is what
    // keeps this tap from sounding or storing anything.
    b.tap({40, 180});
    EXPECT_FALSE(platform::SettingsStore::instance().getBool("LevelComplate_2"));
    EXPECT_EQ(plays(b, "PianoSwitch_1.mp3"), 0);
    EXPECT_EQ(A::whiteKey(*l, 1)->getOpacity(), 0);
}

}  // namespace
