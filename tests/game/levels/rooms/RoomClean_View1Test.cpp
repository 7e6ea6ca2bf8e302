// Level 1, the bedroom: played through by touches on both windows, plus the locks, the wear of
// its tools and the pillow popup's flag.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/rooms/RoomClean_View1.hpp"
#include "game/screens/SettingPanel.hpp"
#include "tests/game/levels/rooms/RoomsBench.hpp"
#include "tests/game/levels/rooms/RoomClean_View1Access.hpp"

using platform::Sprite;
using platform::Vec2;

namespace {

using A = RoomClean_View1Access;
using roomstest::Bench;

// Offsets of the hit sprite from the finger, per tool (where the finger goes over a spot).
constexpr Vec2 kHitOffsets[] = {{-65, 130}, {-80, 150}, {0, 50}, {-100, 100}, {0, 50}};
constexpr int kEventsToClear = 245;  // 255 down to 10, one per move event

// The scene has to run before the level can be fetched, because the bench looks it up by type. The
// playthrough asserts that the result is not null; the shorter tests use the pointer directly.
RoomClean_View1* start(Bench& b) {
    b.h().run(RoomClean_View1::createScene());
    return b.level<RoomClean_View1>();
}

// Matches by prefix, so whatever the trace writes after the clip's name does not matter. It tells
// that the clip was started at some point in the recorded trace, not when or how often.
bool played(Bench& b, const std::string& clip) {
    const auto effects = b.h().trace().linesOf("effect");
    return std::any_of(effects.begin(), effects.end(), [&](const std::string& line) {
        return line.rfind("effect play " + clip, 0) == 0;
    });
}

void playTrash(Bench& b, RoomClean_View1& l) {
    // The bin has no accessor of its own here, so the drop point is taken from the arrow hint, 75
    // units below it. Moving the hint moves the point where the trash is let go.
    const Vec2 bin = A::frame(l).arrowHint()->getPosition() - Vec2(0, 75);
    for (int k = 1; k <= RoomClean_View1::kTrashCount; ++k) {
        b.drag(A::trash(l).piece(k)->getPosition(), bin);
        b.wait(0.8f);
    }
    // On top of the 0.8 s after the last piece, this gives the cupboard time to become ready,
    // which the playthrough checks right after this helper returns.
    b.wait(2.0f);
}

void playToys(Bench& b, RoomClean_View1& l) {
    // The cupboard tap has to come first, because the toys are ready only from that tap on;
    // dragging one earlier would pick up nothing.
    b.tap(A::cupboard(l)->getPosition());
    b.wait(0.6f);
    for (int k = 1; k <= RoomClean_View1::kToyCount; ++k) {
        // The toy is let go 60 units below the silhouette's own position. The position is read
        // after the cupboard has opened, at the moment of the drag.
        b.drag(A::toy(l, k)->getPosition(), A::silhouette(l, k)->getPosition() - Vec2(0, 60));
        b.wait(0.3f);
    }
    b.wait(1.3f);
}

void playFixItems(Bench& b, RoomClean_View1& l) {
    for (int k = 1; k <= RoomClean_View1::kFixCount; ++k) {
        b.tap(A::fixItem(l, k)->getPosition());
        b.wait(0.3f);
    }
    b.wait(2.3f);
}

// Picks up tool t at its home and rubs each spot with enough events to clear it.
void rubSpots(Bench& b, int t, const std::vector<Vec2>& spots, int events) {
    // One press carries the tool over the whole list: the finger goes down at the home, travels
    // from spot to spot and is lifted once at the end. Lifting it between spots would send the
    // tool home.
    const Vec2 home = A::homeOf(t);
    b.down(home);
    Vec2 at = home;
    for (const Vec2 spot : spots) {
        // The hit sprite does the rubbing, not the finger, so the offset is taken away to bring
        // that sprite onto the spot. With tool 1 and a spot at (300, 700) the finger goes to (365,
        // 570), and adding (-65, 130) lands on (300, 700) again.
        const Vec2 finger = spot - kHitOffsets[t - 1];
        b.path(at, finger, 4);
        // Only the first spot is reached from the home, so the screenshot of the held tool is
        // taken once per tool, after the move and before the rubbing.
        if (at == home) b.shot("level1_tool" + std::to_string(t) + "_held");
        b.rub(finger, events);
        at = finger;
    }
    b.up(at);
    b.wait(2.3f);
}

// Takes a snapshot of the places before the rubbing starts, since a cleared spot is moved to the
// parking position and would give a useless target afterwards. The getter counts from 1, like the
// other numbered accessors.
std::vector<Vec2> positions(RoomClean_View1& l, Sprite* (*get)(RoomClean_View1&, int), int n) {
    std::vector<Vec2> out;
    for (int k = 1; k <= n; ++k) out.push_back(get(l, k)->getPosition());
    return out;
}

void playTools(Bench& b, RoomClean_View1& l) {
    // Five events more than a fresh spot needs, so 250 in all. The surplus does no harm: a cleared
    // spot is parked away from the hit sprite, and a finished tool no longer reacts.
    rubSpots(b, 1, positions(l, A::wallStain, 3), kEventsToClear + 5);
    rubSpots(b, 2, positions(l, A::cobweb, 5), kEventsToClear + 5);
    rubSpots(b, 3, positions(l, A::floorStain, 5), kEventsToClear + 5);
    // The drops bob 30 units down and back; aim at the middle of their run.
    std::vector<Vec2> drops = positions(l, A::drop, 11);
    // The loop variable must be a reference, or the shift would be lost on a copy. Both tools
    // below use the shifted list, as they work over the same eleven drops.
    for (Vec2& d : drops) d.y -= 15;
    rubSpots(b, 4, drops, 45);
    rubSpots(b, 5, drops, 45);
}

void playPillowAndPopup(Bench& b, RoomClean_View1& l) {
    // The pillow must be put on the bed before it can be tapped: the drop turns it from ready to
    // waiting, and the tap that follows opens the popup.
    b.drag(A::pillow(l)->getPosition(), {130, 313});
    b.wait(0.3f);
    b.tap(A::pillow(l)->getPosition());
    // The popup does not count as open until it has slid in, which is still going on 0.5 s after
    // the tap and over by 1.1 s. The design tap therefore comes after 1.6 s.
    b.wait(1.6f);
    b.tap(A::pillowDesign(l, 3)->getPosition());
    b.wait(0.7f);
    b.shot("level1_6_popup");
    b.tap(A::doneButton(l)->getPosition());
    b.wait(4.5f);
}

// Chooses each category in turn and taps one design of it.
void playDecoration(Bench& b, RoomClean_View1& l) {
    levels::DecorationPanel& deco = A::deco(l);
    for (int c = 1; c <= 5; ++c) {
        b.tap(deco.categorySlot(c));
        b.wait(3.2f);
        if (c == 1) b.shot("level1_7_designs");
        // The thumbs sit inside the list's container, which has its own coordinates and can
        // scroll, so a thumb's position says nothing about the screen until it is converted to
        // world space.
        const Vec2 design =
            deco.list()->getContainer()->convertToWorldSpace(deco.designThumb(7)->getPosition());
        // The converted point goes to the harness's own tap, followed by one tick, unlike the
        // plain sprite positions that are handed to the bench's tap.
        b.h().tap(design);
        b.h().tick();
        b.wait(1.7f);
        // The main tool button leads back to the categories for the next choice. After the fifth
        // design the level is complete, so there is nothing to go back for.
        if (c < 5) {
            b.tap(deco.mainToolButton()->getPosition());
            b.wait(3.6f);
        }
    }
}

class Level1Playthrough : public ::testing::TestWithParam<roomstest::Window> {};

TEST_P(Level1Playthrough, EveryTaskToCompletion) {
    Bench b(1, GetParam().pixels);
    RoomClean_View1* l = start(b);
    ASSERT_NE(l, nullptr);
    // Touches are ignored during the first 3 s, so the play starts just after that lock.
    b.wait(3.1f);

    EXPECT_EQ(l->currentTask(), RoomClean_View1::Task::Trash);
    b.shot("level1_1_start");
    playTrash(b, *l);
    b.shot("level1_2_cupboard");
    EXPECT_EQ(l->currentTask(), RoomClean_View1::Task::Cupboard);
    // Opacity doubles as the state of a sprite in these levels: kReady means that it accepts a
    // touch, kWaiting that it does not yet or no longer serves as a target of its stage. The
    // checks between the stages read it for that reason.
    EXPECT_EQ(A::cupboard(*l)->getOpacity(), levels::kReady) << "the trash is done";
    playToys(b, *l);
    b.shot("level1_3_fix_items");
    EXPECT_EQ(A::fixItem(*l, 1)->getOpacity(), levels::kReady) << "the toys are in";
    playFixItems(b, *l);
    b.shot("level1_4_dryer");
    EXPECT_EQ(A::tool(*l, 1)->getOpacity(), levels::kReady) << "the dryer has come";
    EXPECT_EQ(l->currentTask(), RoomClean_View1::Task::Tools);
    playTools(b, *l);
    b.shot("level1_5_pillow");
    EXPECT_EQ(A::mirror(*l)->getOpacity(), levels::kCleared);
    EXPECT_EQ(A::pillow(*l)->getOpacity(), levels::kReady) << "every tool has worked";
    playPillowAndPopup(b, *l);
    EXPECT_EQ(A::chosenPiece(*l), 3);
    EXPECT_FALSE(A::popup(*l).isOpen());
    // Read before the decoration, to prove that the flag is stored by the last task and not by the
    // popup's done button.
    EXPECT_FALSE(platform::SettingsStore::instance().getBool("LevelComplate_1"));
    EXPECT_EQ(l->currentTask(), RoomClean_View1::Task::Decoration);
    playDecoration(b, *l);
    b.wait(1.0f);
    b.shot("level1_8_complete");

    EXPECT_TRUE(platform::SettingsStore::instance().getBool("LevelComplate_1"));
    EXPECT_TRUE(played(b, "cheer.mp3"));
    ASSERT_NE(A::frame(*l).settingPanel(), nullptr);
    EXPECT_EQ(A::frame(*l).settingPanel()->gearButton()->getOpacity(), SettingPanel::kOpen);
    // Setting the flag in memory is not enough for it to outlast the run, so the trace must also
    // show that the settings were flushed.
    const auto flushes = b.h().trace().linesOf("settingsFlushed");
    EXPECT_FALSE(flushes.empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, Level1Playthrough, ::testing::ValuesIn(roomstest::kWindows),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(Level1Locks, TouchesInTheFirstThreeSecondsAreIgnored) {
    Bench b(1);
    RoomClean_View1* l = start(b);
    b.wait(2.5f);  // the dustbin is in and the trash is ready
    Sprite* piece = A::trash(*l).piece(1);
    // The piece is ready already, so the refusal that follows can be put down to the lock and not
    // to the piece's state.
    ASSERT_EQ(piece->getOpacity(), levels::kReady);
    b.down(piece->getPosition());
    EXPECT_NE(piece->getTag(), levels::kDragged);
    b.up(piece->getPosition());
    // 2.5 s and 0.6 s make 3.1 s, just past the lock. The earlier touch was released first, so
    // this is a fresh press at the same place.
    b.wait(0.6f);
    b.down(piece->getPosition());
    EXPECT_EQ(piece->getTag(), levels::kDragged) << "after 3 s the same touch picks it up";
}

// The move and end handlers run even when the press took hold of nothing. Neither may shift a
// sprite then, so a trash piece and a toy are both checked to be where they were.
TEST(Level1Locks, MovesAndEndsBeforeAnyPickUpDoNothing) {
    Bench b(1);
    RoomClean_View1* l = start(b);
    b.wait(3.1f);
    const Vec2 where = A::trash(*l).piece(1)->getPosition();
    b.down({320, 1000});  // nothing there
    b.path({320, 1000}, {320, 900});
    b.up({320, 900});
    EXPECT_EQ(A::trash(*l).piece(1)->getPosition(), where);
    EXPECT_EQ(A::toy(*l, 1)->getPosition(), Vec2(61, 436));
}

TEST(Level1Trash, ReleasedOffTheBinGoesBackUncounted) {
    Bench b(1);
    RoomClean_View1* l = start(b);
    b.wait(3.1f);
    Sprite* piece = A::trash(*l).piece(3);
    const Vec2 home = piece->getPosition();
    // The release point is far from the bin, so the piece has to return at once: its position is
    // compared without any wait. The copy in the bin must stay hidden, as it stands for a piece
    // that was taken.
    b.drag(home, {300, 800});
    EXPECT_EQ(piece->getPosition(), home);
    EXPECT_TRUE(piece->isVisible());
    EXPECT_FALSE(A::trash(*l).binCopy(3)->isVisible());
    EXPECT_EQ(A::cupboard(*l)->getOpacity(), levels::kWaiting) << "no cupboard while trash is left";
}

TEST(Level1Toys, OnlyTheToysOwnSilhouetteTakesIt) {
    Bench b(1);
    RoomClean_View1* l = start(b);
    b.wait(3.1f);
    playTrash(b, *l);
    b.tap(A::cupboard(*l)->getPosition());
    b.wait(0.6f);
    Sprite* toy = A::toy(*l, 1);
    // The offset is the one that succeeds in playToys, so the wrong silhouette is the single
    // reason for the refusal. The toy's own silhouette, shown while the toy is held, must be
    // hidden again after the release.
    b.drag(toy->getPosition(), A::silhouette(*l, 5)->getPosition() - Vec2(0, 60));
    EXPECT_TRUE(toy->isVisible());
    EXPECT_EQ(toy->getPosition(), Vec2(61, 436));
    EXPECT_FALSE(A::silhouette(*l, 1)->isVisible());
}

// Every test of a touch runs, so the tap that opens the cupboard also takes a toy lying under the
// same finger (the toys are ready from that tap on).
TEST(Level1Toys, TheCupboardTapAlsoPicksUpAToyUnderTheFinger) {
    Bench b(1);
    RoomClean_View1* l = start(b);
    b.wait(3.1f);
    playTrash(b, *l);
    Sprite* toy = A::toy(*l, 2);
    const Vec2 finger = A::cupboard(*l)->getPosition();
    toy->setPosition(finger);  // as where the art lets a toy's box reach into the cupboard's
    // Just the press is sent, so the opened cupboard and the picked-up toy are both results of one
    // touch, read before the finger is lifted.
    b.down(finger);
    EXPECT_EQ(A::cupboard(*l)->getOpacity(), levels::kWaiting) << "the cupboard is open";
    EXPECT_EQ(toy->getTag(), levels::kDragged);
    EXPECT_TRUE(A::silhouette(*l, 2)->isVisible());
    b.up(finger);
    EXPECT_EQ(toy->getPosition(), Vec2(517, 598)) << "let go off its silhouette: back home";
}

// Events over one spot of each rubbing tool until it clears, and whether the tool works every
// spot it covers or only the first.
struct WearCase {
    const char* name;
    int tool;
    Sprite* (*spot)(RoomClean_View1&, int);
    // True when overlapping spots wear together in one event. False when an event works the first
    // one it finds and leaves the others at 255.
    bool everySpot;
};
const WearCase kWearCases[] = {
    {"WallDryer", 1, A::wallStain, true},
    {"CobwebMachine", 2, A::cobweb, true},
    {"FloorMachine", 3, A::floorStain, false},
};

class Level1Wear : public ::testing::TestWithParam<WearCase> {};

// Lays two spots on top of each other and counts events. The path gives 1 and the first rub 243,
// so after 244 events the opacity is 255 - 244 = 11. The next event would bring it to 10, and
// there the spot clears.
TEST_P(Level1Wear, SpotClearsOnThe245thEventAndCoverageFollowsTheTool) {
    const WearCase& c = GetParam();
    Bench b(1);
    RoomClean_View1* l = start(b);
    b.wait(3.1f);
    A::offerTool(*l, c.tool);
    Sprite* first = c.spot(*l, 1);
    Sprite* second = c.spot(*l, 2);
    // Both spots get full scale, so that the overlap with the hit sprite does not depend on the
    // scale the level has given them by this time.
    first->setScale(1.0f);
    second->setScale(1.0f);
    second->setPosition(first->getPosition());  // both under the hit sprite
    const Vec2 finger = first->getPosition() - kHitOffsets[c.tool - 1];

    b.down(A::homeOf(c.tool));
    b.path(A::homeOf(c.tool), finger, 1);  // the first worked event
    // Two events are held back: one was spent by the single-step path, the other is sent alone
    // below to catch the exact moment of clearing.
    b.rub(finger, kEventsToClear - 2);
    EXPECT_EQ(first->getOpacity(), 11);
    EXPECT_EQ(second->getOpacity(), c.everySpot ? 11 : 255);
    b.rub(finger, 1);
    EXPECT_EQ(first->getOpacity(), levels::kCleared);
    EXPECT_EQ(first->getPosition(), levels::kParked);
    b.up(finger);
}

INSTANTIATE_TEST_SUITE_P(Tools, Level1Wear, ::testing::ValuesIn(kWearCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(Level1Tools, ReleasedDryerStopsItsLoopAndGoesHome) {
    Bench b(1);
    RoomClean_View1* l = start(b);
    b.wait(3.1f);
    A::offerTool(*l, 1);
    // The sound and the indicator start with the press itself, so both are checked before any
    // move.
    b.down(A::homeOf(1));
    EXPECT_TRUE(played(b, "hair_dryer.mp3"));
    EXPECT_TRUE(A::frame(*l).indicator(1)->isVisible());
    b.path(A::homeOf(1), {300, 700});
    b.up({300, 700});
    EXPECT_EQ(A::tool(*l, 1)->getPosition(), A::homeOf(1));
    EXPECT_NE(A::tool(*l, 1)->getTag(), levels::kDragged);
    // With no tool in hand the hit sprite is parked, so that it cannot overlap a spot by chance.
    EXPECT_EQ(A::frame(*l).hitSprite()->getPosition(), levels::kParked);
    EXPECT_FALSE(A::frame(*l).indicator(1)->isVisible());
    const auto effects = b.h().trace().linesOf("effect");
    EXPECT_TRUE(std::any_of(effects.begin(), effects.end(), [](const std::string& e) {
        return e.rfind("effect stopall", 0) == 0;
    })) << "the looped dryer sound stops";
}

TEST(Level1Tools, AFinishedToolIgnoresTheFingerAndItsReleaseAndLeavesRight) {
    Bench b(1);
    RoomClean_View1* l = start(b);
    b.wait(3.1f);
    A::offerTool(*l, 1);
    for (int k = 2; k <= 3; ++k) {  // only the first wall stain is left
        // Opacity and position are set to what a worn-off stain has, so the tool counts these two
        // as done and finishes with the first stain alone.
        A::wallStain(*l, k)->setOpacity(levels::kCleared);
        A::wallStain(*l, k)->setPosition(levels::kParked);
    }
    const Vec2 finger = A::wallStain(*l, 1)->getPosition() - kHitOffsets[0];
    b.down(A::homeOf(1));
    b.path(A::homeOf(1), finger, 1);
    // The path gave the first event, so 244 more make 245 and clear the last stain. From then on
    // the tool is waiting although the finger is still down.
    b.rub(finger, kEventsToClear - 1);
    Sprite* dryer = A::tool(*l, 1);
    EXPECT_EQ(dryer->getOpacity(), levels::kWaiting) << "finished on the 245th event";
    const Vec2 finishedAt = dryer->getPosition();
    b.path(finger, finger + Vec2(-100, -100), 3);
    EXPECT_EQ(dryer->getPosition(), finishedAt) << "it no longer follows the finger";
    b.up(finger + Vec2(-100, -100));
    EXPECT_NE(dryer->getPosition(), A::homeOf(1)) << "the release does not bring it home";
    b.wait(1.1f);
    // The exit moves the tool 1000 units to the right from where it finished, not from its home,
    // and has ended within 1.1 s. By then the next tool is the current one.
    EXPECT_EQ(dryer->getPosition(), finishedAt + Vec2(1000, 0));
    EXPECT_EQ(A::currentTool(*l), 2);
}

TEST(Level1Tools, TowelTakesTheMirrorDownBy23PerDropThenClearsIt) {
    Bench b(1);
    RoomClean_View1* l = start(b);
    b.wait(3.1f);
    A::offerTool(*l, 5);
    // The test jumps straight to tool 5, so the drops it wipes have to be shown by hand.
    for (int k = 1; k <= 11; ++k) A::drop(*l, k)->setVisible(true);
    b.down(A::homeOf(5));
    Vec2 at = A::homeOf(5);
    for (int k = 1; k <= 10; ++k) {
        // The 65 units are the towel's hit offset of 50 plus 15, half of the drop's bob, so the
        // hit sprite rubs around the middle of the drop's run.
        const Vec2 finger = A::drop(*l, k)->getPosition() - Vec2(0, 65);
        b.path(at, finger, 2);
        b.rub(finger, 40);
        at = finger;
    }
    // Ten drops leave 255 - 230 = 25. An eleventh step of 23 would leave 2, but the last drop
    // clears the mirror outright, which the checks below expect.
    EXPECT_EQ(A::mirror(*l)->getOpacity(), 255 - 10 * 23);
    const Vec2 last = A::drop(*l, 11)->getPosition() - Vec2(0, 65);
    b.path(at, last, 2);
    b.rub(last, 40);
    EXPECT_EQ(A::mirror(*l)->getOpacity(), levels::kCleared);
    EXPECT_EQ(A::tool(*l, 5)->getOpacity(), levels::kWaiting) << "the towel leaves";
    b.up(last);
}

TEST(Level1Popup, WhileOpenOnlyThePopupReactsAndTheLastChoiceWins) {
    Bench b(1);
    RoomClean_View1* l = start(b);
    b.wait(3.1f);
    // The pillow's stage, as the towel's exit starts it.
    A::setTask(*l, RoomClean_View1::Task::Pillow);
    A::pillow(*l)->setOpacity(levels::kReady);
    b.drag(A::pillow(*l)->getPosition(), {130, 313});
    EXPECT_EQ(A::pillow(*l)->getOpacity(), levels::kWaiting);
    b.wait(0.3f);
    b.tap(A::pillow(*l)->getPosition());
    EXPECT_EQ(A::pillow(*l)->getOpacity(), 253);
    b.wait(0.5f);
    EXPECT_FALSE(A::popup(*l).isOpen()) << "still sliding in";
    // Together with the 0.5 s above this is 1.1 s after the tap, so the open flag has to turn true
    // between those two moments.
    b.wait(0.6f);
    ASSERT_TRUE(A::popup(*l).isOpen());
    EXPECT_FALSE(A::doneButton(*l)->isVisible()) << "no done button before a choice";

    // A trash piece under the finger does not react while the popup is open.
    A::trash(*l).piece(2)->setOpacity(levels::kReady);
    b.tap(A::trash(*l).piece(2)->getPosition());
    EXPECT_NE(A::trash(*l).piece(2)->getTag(), levels::kDragged);

    b.tap(A::pillowDesign(*l, 2)->getPosition());
    EXPECT_EQ(A::chosenPiece(*l), 2);
    EXPECT_TRUE(A::doneButton(*l)->isVisible());
    b.wait(0.6f);
    b.tap(A::doneButton(*l)->getPosition());
    b.wait(0.6f);
    // Sliding out: the flag still holds and another design is accepted.
    EXPECT_TRUE(A::popup(*l).isOpen());
    Sprite* fourth = A::pillowDesign(*l, 4);
    b.h().tap(fourth->getParent()->convertToWorldSpace(fourth->getPosition()));  // where it is now
    b.h().tick();
    EXPECT_EQ(A::chosenPiece(*l), 4);
    // 1.6 s after the done button the slide out is over and the flag has dropped. The pillow then
    // has its own resting place, which differs from the point where it was let go.
    b.wait(1.0f);
    EXPECT_FALSE(A::popup(*l).isOpen());
    EXPECT_EQ(A::pillow(*l)->getPosition(), Vec2(142, 412));
    // The pillow now wears the design chosen last; a further tap on it does nothing.
    b.wait(3.0f);
    b.tap(A::pillow(*l)->getPosition());
    // Longer than the popup needs to slide in, so one opened by this tap would be seen by the
    // check below.
    b.wait(2.0f);
    EXPECT_FALSE(A::popup(*l).isOpen());
}

TEST(Level1Decoration, DesignTapsAreIgnoredForOneAndAHalfSecondsAndCompletionRunsOnce) {
    Bench b(1);
    RoomClean_View1* l = start(b);
    b.wait(3.1f);
    levels::DecorationPanel& deco = A::deco(*l);
    A::setTask(*l, RoomClean_View1::Task::Decoration);
    deco.openSidePanel(A::frame(*l), levels::PanelOpening::Grow);
    b.wait(2.6f);
    // Ready slots count as decorated, so with four set by hand the first design chosen in category
    // 5 completes the level.
    for (int k = 1; k <= 4; ++k) A::slot(*l, k)->setOpacity(levels::kReady);
    b.tap(deco.categorySlot(5));
    b.wait(3.2f);
    auto design = [&](int n) {
        return deco.list()->getContainer()->convertToWorldSpace(deco.designThumb(n)->getPosition());
    };
    b.h().tap(design(8));
    b.h().tick();
    EXPECT_TRUE(platform::SettingsStore::instance().getBool("LevelComplate_1"));
    const auto effectsAtCompletion = b.h().trace().linesOf("effect").size();
    b.wait(1.0f);
    b.h().tap(design(9));  // inside the 1.5 s lock
    b.h().tick();
    EXPECT_EQ(deco.designThumb(9)->getOpacity(), levels::kReady);
    // 1.0 s and 0.6 s make 1.6 s since the accepted choice, just past the 1.5 s lock. The same
    // thumb that was refused must now be taken.
    b.wait(0.6f);
    b.h().tap(design(9));
    b.h().tick();
    EXPECT_EQ(deco.designThumb(9)->getOpacity(), levels::kWaiting);
    const auto effects = b.h().trace().linesOf("effect");
    // Two choices were accepted after the level was complete or completing it, yet the cheer may
    // appear once. The larger number of effect lines shows that the second choice was still played
    // as a normal one.
    EXPECT_EQ(std::count_if(
                  effects.begin(), effects.end(),
                  [](const std::string& e) { return e.rfind("effect play cheer.mp3", 0) == 0; }),
              1);
    EXPECT_GT(effects.size(), effectsAtCompletion);
}

TEST(Level1Decoration, ADragOnTheListIsNoDesignTap) {
    Bench b(1);
    RoomClean_View1* l = start(b);
    b.wait(3.1f);
    levels::DecorationPanel& deco = A::deco(*l);
    A::setTask(*l, RoomClean_View1::Task::Decoration);
    deco.openSidePanel(A::frame(*l), levels::PanelOpening::Grow);
    b.wait(2.6f);
    b.tap(deco.categorySlot(2));
    b.wait(3.2f);
    const Vec2 at =
        deco.list()->getContainer()->convertToWorldSpace(deco.designThumb(8)->getPosition());
    // Press and release both belong to the list, but the finger travels 40 units in between, which
    // makes it a scroll. No thumb may change state and the category's slot must stay undecorated.
    b.h().drag(at, at + Vec2(0, 40), 4);
    b.h().tick();
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(deco.designThumb(n)->getOpacity(), levels::kReady);
    EXPECT_EQ(A::slot(*l, 2)->getOpacity(), levels::kWaiting);
}

}  // namespace

namespace {

// After the pillow popup closes it waits above the play area again, out of sight, on every
// window, including ones taller than 1500 design units.
class Level1PopupParking : public ::testing::TestWithParam<roomstest::Window> {};

TEST_P(Level1PopupParking, TheClosedPopupIsOutOfSight) {
    Bench b(1, GetParam().pixels);
    RoomClean_View1* l = start(b);
    b.wait(3.1f);
    A::setTask(*l, RoomClean_View1::Task::Pillow);
    A::pillow(*l)->setOpacity(levels::kWaiting);  // placed on the bed, waiting for its tap
    b.tap(A::pillow(*l)->getPosition());
    b.wait(1.1f);
    ASSERT_TRUE(A::popup(*l).isOpen());
    b.tap(A::pillowDesign(*l, 1)->getPosition());
    b.wait(0.6f);
    b.tap(A::doneButton(*l)->getPosition());
    b.wait(1.2f);
    ASSERT_FALSE(A::popup(*l).isOpen());
    platform::Layer* popup = A::popup(*l).layer();
    const float visibleTop = platform::Director::getInstance()->getVisibleSize().height;
    // The layer's origin is converted to world space and compared with the visible height of the
    // current window, so the check holds for whatever height the window gives. A fixed number
    // would fit some windows only.
    EXPECT_GE(popup->convertToWorldSpace({0, 0}).y, visibleTop);
    EXPECT_EQ(popup->getPosition(), levels::InScenePopup::parkedPosition());
}

// This suite has its own list because parking depends on the height: the ratios run from 1136 /
// 640 = 1.78 up to 2640 / 1080 = 2.44.
constexpr roomstest::Window kParkingWindows[] = {{"Phone640x1136", {640, 1136}},
                                                 {"Tall1080x2340", {1080, 2340}},
                                                 {"VeryTall1080x2640", {1080, 2640}}};

INSTANTIATE_TEST_SUITE_P(Windows, Level1PopupParking, ::testing::ValuesIn(kParkingWindows),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
