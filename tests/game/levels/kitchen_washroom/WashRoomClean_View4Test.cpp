// Level 4, the washroom: played through on the windows it must be playable on, with its three
// close-up scenes in more than one order; the opening lock, the pan stops, the contact boxes
// at their edges, drops at the far pan stop, and a close-up scene that cannot be built.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/levels/common/LevelConstants.hpp"
#include "tests/game/levels/kitchen_washroom/WashroomAccess.hpp"

namespace {

using kitchentest::Bench;
using platform::Vec2;
using namespace washroomtest;
using Task = WashRoomClean_View4::Task;
using Target = WashRoomClean_View4::Target;

WashRoomClean_View4* startLevel(Bench& b) {
    WhichLevel = 4;
    platform::Scene* scene = WashRoomClean_View4::createScene();
    b.h().run(scene);
    return layerOf<WashRoomClean_View4>(scene);
}

Vec2 centreOf(const platform::Node* node) {
    const platform::Rect box = node->getBoundingBox();
    return Bench::screenOf(node->getParent(),
                           box.origin + Vec2(box.size.width / 2, box.size.height / 2));
}

// Taps the arrows until the room stands at the given stop (0, 1 or 2).
void panTo(Bench& b, WashRoomClean_View4Access& a, int stop) {
    while (a.panStep() != stop) {
        b.tapAt(Bench::screenOf(a.panStep() < stop ? a.rightArrow() : a.leftArrow()));
        b.h().wait(0.75f);  // each tap locks for 0.7 s
    }
}

// The stop from which a game-layer x shows on a 640-wide frame.
int stopFor(float x) {
    return x < 600 ? 0 : (x < 1050 ? 1 : 2);
}
int stopFor(const platform::Node* node) {
    return stopFor(node->getPositionX());
}

// The finger's point for a drop on the dustbin: inside the arrow hint's contact box however
// far its pulse has carried it.
Vec2 dropFinger(WashRoomClean_View4Access& a) {
    return Bench::screenOf(a.toolLayer(), {500, 220});
}

void playTrash(Bench& b, WashRoomClean_View4Access& a) {
    for (int n = 1; n <= WashRoomClean_View4::kTrashCount; ++n) {
        panTo(b, a, stopFor(a.trash().piece(n)));
        b.drag(Bench::screenOf(a.trash().piece(n)), dropFinger(a));
        b.h().wait(0.1f);
    }
    b.h().wait(2.2f);  // last landing, then the dustbin leaves
}

void playFixAndSetItems(Bench& b, WashRoomClean_View4Access& a) {
    panTo(b, a, 0);
    for (int k = 1; k <= WashRoomClean_View4::kFixCount; ++k) {
        b.tapAt(centreOf(a.fixItem(k)));
        b.h().wait(0.35f);
    }
    panTo(b, a, 2);
    for (int j = 1; j <= WashRoomClean_View4::kSetItemCount; ++j) {
        b.drag(Bench::screenOf(a.setItem(j)), Bench::screenOf(a.silhouette(j)) - Vec2(0, 50));
        b.h().wait(0.1f);
    }
    b.h().wait(1.1f);  // the floor wiper comes in
}

// Each tool over its dirt, from whichever stop shows the dirt.
void playTools(Bench& b, WashRoomClean_View4Access& a,
               int lastTool = WashRoomClean_View4::kToolCount) {
    struct ToolWork {
        std::function<platform::Sprite*(int)> dirt;
        int count;
        Vec2 finger;  // from the dirt's position
        int moves;
    };
    const ToolWork work[] = {
        {[&](int i) { return a.puddle(i); }, WashRoomClean_View4::kPuddleCount, {0, 0}, 90},
        {[&](int i) { return a.snow(i); }, WashRoomClean_View4::kSnowCount, {0, 0}, 250},
        {[&](int i) { return a.dust(i); }, WashRoomClean_View4::kDustCount, {0, 0}, 250},
        {[&](int i) { return a.crack(i); }, WashRoomClean_View4::kCrackCount, {0, -40}, 250},
        {[&](int i) { return a.floorDirt(i); }, WashRoomClean_View4::kFloorDirtCount, {0, 0}, 250},
    };
    for (int k = 1; k <= lastTool; ++k) {
        ASSERT_EQ(a.currentTool(), k);
        ASSERT_EQ(a.tool(k)->getOpacity(), levels::kReady) << "tool " << k;
        const ToolWork& w = work[k - 1];
        for (int i = 1; i <= w.count; ++i) {
            panTo(b, a, stopFor(w.dirt(i)));
            b.rub(Bench::screenOf(a.tool(k)), Bench::screenOf(w.dirt(i)) + w.finger, w.moves);
        }
        b.h().wait(2.1f);  // out in 1 s, the next one in 1 s
    }
}

void playWallPopup(Bench& b, WashRoomClean_View4Access& a) {
    panTo(b, a, 2);
    b.tapAt(Bench::screenOf(a.wallTrigger()));
    b.h().wait(2.2f);  // 1 s before the slide, 0.5 s slide, 0.5 s for the pieces
    for (int k = 1; k <= WashRoomClean_View4::kWallPieceCount; ++k) {
        b.drag(Bench::screenOf(a.wallPiece(k)), Bench::screenOf(a.wallFitting(k)) - Vec2(0, 55));
        b.h().wait(2.0f);  // each fitting locks for 1.9 s
    }
    b.h().wait(1.0f);  // closes 2.3 s after the third
}

void playCloseUp(Bench& b) {
    platform::Scene* running = b.h().runningScene();
    ASSERT_NE(running, nullptr);
    b.h().wait(3.05f);
    if (auto* tub = layerOf<TubCleanPopupV4>(running)) {
        playSprayAndScrubber(b, *tub, kHookFinger);
        tapGerms(b, *tub);
        b.h().wait(1.0f);
        playTowel(b, *tub);
        b.h().wait(1.0f);
        b.tapAt(Bench::screenOf(tub->tapHint()->getParent(),
                                TubCleanPopupV4::kFaucetArea.origin + Vec2(40, 40)));
        b.h().wait(5.1f);
    } else if (auto* toilet = layerOf<ToiletCleanPopupV4>(running)) {
        playSprayAndScrubber(b, *toilet, kLiftFinger);
        b.h().wait(1.0f);
        playTowel(b, *toilet);
        b.h().wait(1.0f);
        b.rub(Bench::screenOf(toilet->tool(4)), Bench::screenOf(toilet->foam()) + kHookFinger, 255);
        b.h().wait(1.1f);
        b.tapAt(Bench::screenOf(toilet->tapHint()));
        b.h().wait(3.6f);
    } else if (auto* basin = layerOf<GendiCleanPopupV4>(running)) {
        playSprayAndScrubber(b, *basin, kLiftFinger);
        b.h().wait(1.0f);
        playTowel(b, *basin);
        b.tapAt(Bench::screenOf(basin->tapHint()->getParent(),
                                GendiCleanPopupV4::kDrainArea.origin + Vec2(43, 48)));
        b.h().wait(4.1f);
    } else {
        FAIL() << "no close-up scene is running";
    }
}

void visitTarget(Bench& b, WashRoomClean_View4Access& a, Target t) {
    panTo(b, a, stopFor(a.target(int(t))));
    b.tapAt(Bench::screenOf(a.target(int(t))));
    b.h().wait(1.05f);
}

void playDecoration(Bench& b, WashRoomClean_View4Access& a) {
    b.h().wait(3.3f);  // the side panel opens and its thumbnails grow in
    for (int c = 1; c <= levels::DecorationPanel::kCategories; ++c) {
        b.tapAt(Bench::screenOf(a.deco().categoryThumb(c)));
        b.h().wait(3.7f);  // the sub panel comes and its list scrolls to its end
        b.tapAt(Bench::screenOf(a.deco().designThumb(6)));
        b.h().wait(1.6f);
        if (c == levels::DecorationPanel::kCategories) break;
        b.tapAt(Bench::screenOf(a.deco().mainToolButton()));
        b.h().wait(3.5f);
    }
}

struct Playthrough {
    const char* name;
    kitchentest::Window window;
    std::array<Target, 3> order;
};

const Playthrough kPlaythroughs[] = {
    {"BasinToiletTubOnPhone",
     {"Phone640x1136", {640, 1136}},
     {Target::WashBasin, Target::Toilet, Target::Tub}},
    {"TubBasinToiletOnTall",
     {"Tall1080x2340", {1080, 2340}},
     {Target::Tub, Target::WashBasin, Target::Toilet}},
    {"ToiletTubBasinOnWide",
     {"Wide1200x1600", {1200, 1600}},
     {Target::Toilet, Target::Tub, Target::WashBasin}},
};

class WashroomPlaythrough : public ::testing::TestWithParam<Playthrough> {};

TEST_P(WashroomPlaythrough, FromTheOpeningToTheStoredCompletion) {
    Bench b(GetParam().window.pixels);
    WashRoomClean_View4* room = startLevel(b);
    ASSERT_NE(room, nullptr);
    WashRoomClean_View4Access a{*room};
    b.h().wait(6.1f);  // 5 s of opening, then the dustbin in 1 s
    ASSERT_EQ(a.task(), Task::Trash);
    playTrash(b, a);
    ASSERT_EQ(a.task(), Task::FixByTap);
    playFixAndSetItems(b, a);
    ASSERT_EQ(a.task(), Task::Tools);
    playTools(b, a);
    ASSERT_EQ(a.task(), Task::WallPopup);
    playWallPopup(b, a);
    ASSERT_EQ(a.task(), Task::Targets);
    ASSERT_FALSE(a.popupOpen());
    for (const Target t : GetParam().order) {
        visitTarget(b, a, t);
        ASSERT_EQ(b.h().director().getSceneStackDepth(), 2u);
        playCloseUp(b);
        ASSERT_EQ(b.h().director().getSceneStackDepth(), 1u);
        EXPECT_EQ(a.task(), Task::Targets);  // the decoration waits for the praise
        b.h().wait(1.6f);
    }
    ASSERT_EQ(a.task(), Task::Decoration);
    EXPECT_FALSE(a.rightArrow()->isVisible());
    EXPECT_FALSE(a.leftArrow()->isVisible());
    playDecoration(b, a);

    EXPECT_TRUE(a.levelDone());
    for (int c = 1; c <= WashRoomClean_View4::kCategoryCount; ++c)
        EXPECT_EQ(a.marker(c)->getOpacity(), levels::kReady);
    const auto stored = b.h().trace().linesOf("settingBool LevelComplate_4");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front(), "settingBool LevelComplate_4 true");
    EXPECT_EQ(timesPlayed(b.h().trace(), "cheer.mp3"), 1);

    // A second design of the same category changes the picture again and praises, but the
    // level completes only once.
    const int praised = timesPlayed(b.h().trace(), "PARTICLE1.mp3");
    b.h().wait(1.6f);
    b.tapAt(Bench::screenOf(a.deco().designThumb(7)));
    EXPECT_EQ(a.target(int(Target::Tub))->getTexture()->getKey(), "V4_UseItms_5_7.png");
    EXPECT_EQ(timesPlayed(b.h().trace(), "PARTICLE1.mp3"), praised + 1);
    EXPECT_EQ(timesPlayed(b.h().trace(), "cheer.mp3"), 1);
    EXPECT_EQ(b.h().trace().linesOf("settingBool LevelComplate_4").size(), 1u);
}

void PrintTo(const Playthrough& p, std::ostream* os) {
    *os << p.name;
}

INSTANTIATE_TEST_SUITE_P(Orders, WashroomPlaythrough, ::testing::ValuesIn(kPlaythroughs),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(WashRoomClean_View4, OpeningLocksFiveSecondsThenNothingIsReadyForASecond) {
    Bench b;
    WashRoomClean_View4Access a{*startLevel(b)};
    b.h().wait(2.1f);
    EXPECT_TRUE(a.frame().indicator(1)->isVisible());  // the trash marks show at 2 s
    b.h().wait(1.0f);
    EXPECT_NE(a.gameLayer()->getPositionX(), GameLayerPositionX);  // still panning
    b.tapAt(Bench::screenOf(a.rightArrow()));
    EXPECT_EQ(a.panStep(), 0);  // the opening's lock
    b.h().wait(2.0f);
    EXPECT_EQ(a.gameLayer()->getPositionX(), GameLayerPositionX);
    EXPECT_EQ(a.task(), Task::Trash);
    EXPECT_EQ(a.trash().piece(1)->getOpacity(), levels::kWaiting);  // the dustbin is on its way
    b.h().down(Bench::screenOf(a.trash().piece(1)));
    b.h().up(Bench::screenOf(a.trash().piece(1)));
    EXPECT_NE(a.trash().piece(1)->getTag(), levels::kDragged);
    b.h().wait(1.0f);
    EXPECT_EQ(a.trash().piece(1)->getOpacity(), levels::kReady);
}

TEST(WashRoomClean_View4, ArrowsStepThroughThreeStopsAndIgnoreATapWithinTheirLock) {
    Bench b;
    WashRoomClean_View4Access a{*startLevel(b)};
    b.h().wait(6.1f);
    b.tapAt(Bench::screenOf(a.rightArrow()));
    EXPECT_TRUE(a.leftArrow()->isVisible());
    b.h().wait(0.3f);
    b.tapAt(Bench::screenOf(a.rightArrow()));  // within 0.7 s
    EXPECT_EQ(a.panStep(), 1);
    b.h().wait(0.5f);
    EXPECT_EQ(a.gameLayer()->getPositionX(), GameLayerPositionX - 450);
    b.tapAt(Bench::screenOf(a.rightArrow()));
    b.h().wait(0.75f);
    EXPECT_EQ(a.panStep(), 2);
    EXPECT_EQ(a.gameLayer()->getPositionX(), GameLayerPositionX - 900);
    EXPECT_FALSE(a.rightArrow()->isVisible());
    b.tapAt(Bench::screenOf(a.leftArrow()));
    b.h().wait(0.75f);
    b.tapAt(Bench::screenOf(a.leftArrow()));
    b.h().wait(0.75f);
    EXPECT_EQ(a.panStep(), 0);
    EXPECT_EQ(a.gameLayer()->getPositionX(), GameLayerPositionX);
    EXPECT_FALSE(a.leftArrow()->isVisible());
    EXPECT_TRUE(a.rightArrow()->isVisible());
}

// The contact box of a sprite: from its position less half its picture size, one and a half
// times that size, edges included; it follows the room when it pans.
struct EdgeCase {
    const char* name;
    float fx, fy;  // the point as fractions of the picture size from the sprite's position
    bool inside;
};
const EdgeCase kEdges[] = {
    {"LowerLeftCorner", -0.5f, -0.5f, true},
    {"UpperRightCorner", 1.0f, 1.0f, true},
    {"Centre", 0, 0, true},
    {"JustLeft", -0.51f, 0, false},
    {"JustBelow", 0, -0.51f, false},
    {"JustRight", 1.01f, 0, false},
    {"JustAbove", 0, 1.01f, false},
    {"FarRightButLow", 0.9f, -0.49f, true},
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactBoxEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(ContactBoxEdges, PointIsInsideExactlyUpToTheEdges) {
    Bench b({1080, 2340});
    WashRoomClean_View4Access a{*startLevel(b)};
    b.h().wait(6.1f);
    for (const int stop : {0, 2}) {
        panTo(b, a, stop);
        platform::Sprite* puddle = a.puddle(4);
        const platform::Size size = puddle->getContentSize();
        const Vec2 at =
            Bench::screenOf(puddle) + Vec2(GetParam().fx * size.width, GetParam().fy * size.height);
        EXPECT_EQ(a.room.contactBox(puddle).containsPoint(at), GetParam().inside)
            << "stop " << stop;
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, ContactBoxEdges, ::testing::ValuesIn(kEdges),
                         [](const auto& test) { return std::string(test.param.name); });

// The trash drop tests the finger, not the piece: a piece held over the dustbin with the
// finger outside the drop box stays in the hand; at the far stop the burst shows on the bin,
// and the piece's bin copy, having jumped in, hides again.
TEST(WashRoomClean_View4, TrashDropsByTheFingerAndPraisesOnTheDustbinAtTheFarStop) {
    Bench b;
    WashRoomClean_View4Access a{*startLevel(b)};
    b.h().wait(6.1f);
    panTo(b, a, 2);
    platform::Sprite* piece = a.trash().piece(5);
    const Vec2 home = piece->getPosition();
    b.drag(Bench::screenOf(piece), Bench::screenOf(piece) + Vec2(-100, 300));
    EXPECT_EQ(piece->getPosition(), home);  // let go anywhere: back home at once
    EXPECT_EQ(piece->getGlobalZOrder(), 0.0f);
    const Vec2 bin = Bench::screenOf(a.trash().dustbin());
    b.h().down(Bench::screenOf(piece));
    b.h().tick();
    b.h().move(bin - Vec2(0, 50));  // the piece rides onto the bin, the finger below it
    b.h().tick();
    EXPECT_EQ(piece->getTag(), levels::kDragged);
    b.h().move(dropFinger(a));
    b.h().tick();
    EXPECT_EQ(piece->getPosition(), levels::kParked);
    b.h().up(dropFinger(a));
    b.h().wait(0.7f);                                 // the bin copy lands
    EXPECT_FALSE(a.trash().binCopy(5)->isVisible());  // and hides again
    const Vec2 burst = Bench::screenOf(a.frame().praiseParticle());
    EXPECT_NEAR(burst.x, bin.x, 0.01f);
    EXPECT_NEAR(burst.y, bin.y, 0.01f);
}

// A set item released off its silhouette glides home and locks for 0.5 s; dropped at the far
// stop it lands on its silhouette.
TEST(WashRoomClean_View4, SetItemDropsAtTheFarStopAndGlidesHomeWhenMissed) {
    Bench b;
    WashRoomClean_View4Access a{*startLevel(b)};
    b.h().wait(6.1f);
    playTrash(b, a);
    panTo(b, a, 0);
    for (const int k : {3, 1, 2}) {  // any order; only the third tap ends the task
        EXPECT_EQ(a.task(), Task::FixByTap);
        b.tapAt(centreOf(a.fixItem(k)));
        b.h().wait(0.35f);
    }
    ASSERT_EQ(a.task(), Task::SetItems);
    panTo(b, a, 2);
    const Vec2 home = a.setItem(3)->getPosition();
    b.drag(Bench::screenOf(a.setItem(3)), Bench::screenOf(a.setItem(3)) + Vec2(0, 200));
    EXPECT_TRUE(a.background()->getNumberOfRunningActions() > 0);
    EXPECT_FALSE(a.silhouette(3)->isVisible());
    b.h().wait(0.55f);
    EXPECT_EQ(a.setItem(3)->getPosition(), home);
    b.drag(Bench::screenOf(a.setItem(3)), Bench::screenOf(a.silhouette(3)) - Vec2(0, 50));
    EXPECT_EQ(a.setItem(3)->getPosition(), levels::kParked);
    EXPECT_TRUE(a.silhouette(3)->isVisible());
    EXPECT_EQ(a.progress(), 1);
}

// A close-up scene whose layer cannot be built is skipped: no push, and the level carries on
// with the praise and, after the last target, the decoration.
TEST(WashRoomClean_View4, CloseUpThatCannotBeBuiltIsSkipped) {
    Bench b;
    WashRoomClean_View4* room = startLevel(b);
    WashRoomClean_View4Access a{*room};
    for (const Target t : {Target::WashBasin, Target::Toilet, Target::Tub})
        room->setTargetSceneFactory(t, [] { return static_cast<platform::Scene*>(nullptr); });
    b.h().wait(6.1f);
    playTrash(b, a);
    playFixAndSetItems(b, a);
    playTools(b, a);
    playWallPopup(b, a);
    ASSERT_EQ(a.task(), Task::Targets);
    for (const Target t : {Target::Tub, Target::Toilet, Target::WashBasin}) {
        visitTarget(b, a, t);
        EXPECT_EQ(b.h().director().getSceneStackDepth(), 1u);
        b.h().wait(1.6f);
    }
    EXPECT_EQ(a.task(), Task::Decoration);
}

// A puddle is worked only at opacity 255, one per move event, and cleared (opacity 0,
// scale 0, in place) on the event that leaves its scale at 0.2 or less: the 81st.
TEST(WashRoomClean_View4, PuddleClearsOnItsEightyFirstMoveAndStaysInPlace) {
    Bench b;
    WashRoomClean_View4Access a{*startLevel(b)};
    b.h().wait(6.1f);
    playTrash(b, a);
    playFixAndSetItems(b, a);
    ASSERT_EQ(a.tool(1)->getOpacity(), levels::kReady);
    panTo(b, a, 0);
    platform::Sprite* puddle = a.puddle(1);
    const Vec2 place = puddle->getPosition();
    b.rub(Bench::screenOf(a.tool(1)), Bench::screenOf(puddle), 80);
    EXPECT_GT(puddle->getScale(), 0.2f);
    EXPECT_EQ(puddle->getOpacity(), levels::kReady);
    EXPECT_EQ(a.progress(), 0);
    b.rub(Bench::screenOf(a.tool(1)), Bench::screenOf(puddle), 1);
    EXPECT_EQ(puddle->getScale(), 0.0f);
    EXPECT_EQ(puddle->getOpacity(), 0);
    EXPECT_EQ(puddle->getPosition(), place);
    EXPECT_EQ(a.progress(), 1);
    b.rub(Bench::screenOf(a.tool(1)), Bench::screenOf(puddle), 20);  // a cleared puddle is left
    EXPECT_EQ(a.progress(), 1);
}

// Released mid-task, the vacuum cleaner stops its loop and its animation, shows its first
// picture again and goes home; picked up again it marks only the dirt still there.
TEST(WashRoomClean_View4, ReleasedVacuumStopsItsLoopAndShowsItsFirstPicture) {
    Bench b;
    WashRoomClean_View4Access a{*startLevel(b)};
    b.h().wait(6.1f);
    playTrash(b, a);
    playFixAndSetItems(b, a);
    playTools(b, a, /*lastTool=*/4);
    ASSERT_EQ(a.currentTool(), 5);
    platform::Sprite* vacuum = a.tool(5);
    const Vec2 home = vacuum->getPosition();
    panTo(b, a, 2);
    b.rub(Bench::screenOf(vacuum), Bench::screenOf(a.floorDirt(1)), 300);  // clears dirt 1
    b.h().down(Bench::screenOf(vacuum));
    b.h().tick();
    EXPECT_FALSE(a.frame().indicator(1)->isVisible());
    EXPECT_TRUE(a.frame().indicator(2)->isVisible());
    for (int i = 0; i < 30; ++i) {
        b.h().move(Bench::screenOf(a.floorDirt(2)));
        b.h().tick();
    }
    EXPECT_LT(a.floorDirt(2)->getOpacity(), levels::kReady);
    b.h().up(Bench::screenOf(a.floorDirt(2)));
    b.h().tick();
    EXPECT_EQ(vacuum->getPosition(), home);
    EXPECT_EQ(vacuum->getTexture()->getKey(), "V2_FloorDustTool_1_1.png");
    EXPECT_EQ(vacuum->getNumberOfRunningActions(), 1u);  // only its pulse at home
    const auto effects = b.h().trace().linesOf("effect");
    EXPECT_EQ(effects.back().rfind("effect stopall", 0), 0u) << effects.back();
    for (int n = 1; n <= WashRoomClean_View4::kIndicatorCount; ++n)
        EXPECT_FALSE(a.frame().indicator(n)->isVisible());
}

// From the trigger's tap only the wall pieces answer (not yet ready while the popup slides
// in); a piece let go away from its fitting glides home and blocks input for 0.6 s.
TEST(WashRoomClean_View4, WallPopupAnswersOnlyItsPiecesAndAMissedPieceGlidesHome) {
    Bench b;
    WashRoomClean_View4Access a{*startLevel(b)};
    b.h().wait(6.1f);
    playTrash(b, a);
    playFixAndSetItems(b, a);
    playTools(b, a);
    panTo(b, a, 2);
    b.tapAt(Bench::screenOf(a.wallTrigger()));
    EXPECT_TRUE(a.popupOpen());
    b.h().wait(0.2f);
    b.tapAt(Bench::screenOf(a.leftArrow()));
    EXPECT_EQ(a.panStep(), 2);  // the arrows wait while the popup is open
    b.h().wait(2.0f);
    platform::Sprite* piece = a.wallPiece(2);
    ASSERT_EQ(piece->getOpacity(), levels::kReady);
    const Vec2 home = piece->getPosition();
    b.drag(Bench::screenOf(piece), Bench::screenOf(piece) + Vec2(-120, 200));
    EXPECT_TRUE(a.background()->getNumberOfRunningActions() > 0);
    b.h().wait(0.55f);
    EXPECT_EQ(piece->getPosition(), home);
    b.h().wait(0.1f);  // the 0.6 s lock is over
    b.drag(Bench::screenOf(piece), Bench::screenOf(a.wallFitting(2)) - Vec2(0, 55));
    EXPECT_EQ(piece->getPosition(), levels::kParked);
    EXPECT_TRUE(a.wallFitting(2)->isVisible());
    EXPECT_EQ(a.progress(), 1);
}

}  // namespace
