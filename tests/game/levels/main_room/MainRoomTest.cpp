// Level 14 in-process: the probe passes of its four painting steps, the captures and strokes of
// its paint textures read back, the touch order and locks of both rooms, and what becomes of
// the paint textures and the scene stack when the child goes home.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "game/levels/common/CoverageProbes.hpp"
#include "game/levels/common/Marks.hpp"
#include "game/levels/common/Sprites.hpp"
#include "game/levels/main_room/MainRoomClean_View14.hpp"
#include "game/levels/main_room/SubRoomClean_View14.hpp"
#include "game/screens/LoadingScreen.hpp"
#include "game/screens/SceneFlow.hpp"
#include "platform/render/PlaceholderArt.hpp"
#include "tests/game/levels/kitchen_washroom/KitchenBench.hpp"
#include "tests/game/levels/main_room/MainRoomAccess.hpp"

namespace {

using kitchentest::Bench;
using levels::AfterThreshold;
using levels::CoverageProbes;
using levels::ProbePass;
using mainroomtest::runLevel;
using platform::Sprite;
using platform::Vec2;

// ---------------------------------------------------------------------------------------------
// Probe passes: {ironing, wall colour, cement, side colour} x {the threshold met by one probe,
// by two in one event, painting off the probes}.

struct StepCase {
    const char* name;
    ProbePass pass;
    int probes;  // the step's probe count
};
const StepCase kSteps[] = {
    {"Ironing", MainRoomClean_View14::kIroning, MainRoomClean_View14::kDressProbeCount},
    {"WallColour", MainRoomClean_View14::kColouring, MainRoomClean_View14::kWallProbeCount},
    {"Cement", SubRoomClean_View14::kCementPass, SubRoomClean_View14::kProbeCount},
    {"SideColour", SubRoomClean_View14::kColourPass, SubRoomClean_View14::kProbeCount},
};
enum class Meet { OneProbe, TwoInOneEvent, OffTheProbes };
const Meet kMeets[] = {Meet::OneProbe, Meet::TwoInOneEvent, Meet::OffTheProbes};

class ProbePassTable : public ::testing::TestWithParam<std::tuple<StepCase, Meet>> {};

TEST_P(ProbePassTable, TheStepEndsAtTheRightEventAndTheNextCountsRight) {
    const StepCase& step = std::get<0>(GetParam());
    const Meet meet = std::get<1>(GetParam());
    Bench b;
    platform::Scene* scene = platform::Scene::create();
    platform::Layer* layer = platform::Layer::create();
    scene->addChild(layer);
    b.h().run(scene);
    // Probes in a row 30 units apart, so that a 20-unit hit sprite meets one and a 50-unit
    // one (2.5 wide) meets two neighbours.
    std::vector<Vec2> places;
    for (int n = 1; n <= step.probes; ++n) places.push_back({float(30 * n), 100});
    CoverageProbes probes;
    probes.build(layer, places, 0);
    Sprite* hit = levels::addSprite(layer, "Dummy.png", levels::kParked, 0);
    int ends = 0;
    const auto pass = [&](float x, float widthScale) {
        hit->setScaleX(widthScale);
        hit->setPosition(x, 100);
        probes.pass(hit, step.pass, [&] { ++ends; });
    };
    const int threshold = step.pass.threshold;
    const int first = step.pass.first;
    // Every probe but the last two before the threshold, one event each.
    for (int n = first; n < first + threshold - 2; ++n) pass(float(30 * n), 1);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(probes.counted(), threshold - 2);
    const int k = first + threshold - 2;  // the next probe
    switch (meet) {
        case Meet::OneProbe:
            pass(float(30 * k), 1);
            EXPECT_EQ(ends, 0);
            pass(float(30 * (k + 1)), 1);
            EXPECT_EQ(ends, 1) << "the threshold ends the step at once";
            EXPECT_EQ(probes.counted(), 0);
            pass(float(30 * (k + 2)), 1);
            EXPECT_EQ(probes.counted(), 1) << "the next step counts from 0";
            break;
        case Meet::TwoInOneEvent: {
            pass(float(30 * k), 1);
            pass(float(30 * (k + 1) + 15), 2.5f);  // probes k + 1 and k + 2 at once
            EXPECT_EQ(ends, 1);
            const bool goesOn = step.pass.after != AfterThreshold::Stop;
            // Stopping leaves the second probe for the next step; going on counts it now.
            EXPECT_EQ(probes.counted(), goesOn ? 1 : 0);
            EXPECT_EQ(probes.probe(k + 2)->getOpacity(),
                      goesOn ? levels::kWaiting : levels::kReady);
            if (step.pass.after == AfterThreshold::ResetAllAndGoOn) {
                EXPECT_EQ(probes.probe(first)->getOpacity(), levels::kReady) << "all ready again";
            }
            pass(float(30 * (k + 3)), 1);
            EXPECT_EQ(probes.counted(), goesOn ? 2 : 1);
            EXPECT_EQ(ends, 1);
            break;
        }
        case Meet::OffTheProbes:
            for (int i = 0; i < 50; ++i) pass(float(30 * step.probes + 200), 1);
            pass(float(30 * first), 1);  // met already: counts no more
            EXPECT_EQ(ends, 0);
            EXPECT_EQ(probes.counted(), threshold - 2);
            break;
    }
    // Probes past the step's last never count.
    if (step.pass.last < step.probes) {
        const int before = probes.counted();
        pass(float(30 * step.probes), 1);
        EXPECT_EQ(probes.counted(), before);
    }
}

std::string probeCaseName(const ::testing::TestParamInfo<std::tuple<StepCase, Meet>>& info) {
    const char* const meetNames[] = {"OneProbe", "TwoInOneEvent", "OffTheProbes"};
    return std::string(std::get<0>(info.param).name) + meetNames[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Steps, ProbePassTable,
                         ::testing::Combine(::testing::ValuesIn(kSteps),
                                            ::testing::ValuesIn(kMeets)),
                         probeCaseName);

// ---------------------------------------------------------------------------------------------
// Captures read back.

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    platform::Color4B at(Vec2 p) const {  // texture units, y up
        const int x = int(p.x), y = height - 1 - int(p.y);
        const std::uint8_t* q =
            rgba.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
        return {q[0], q[1], q[2], q[3]};
    }
};

Pixels readBack(const levels::PaintTexture& paint) {
    platform::Image* image = paint.texture()->newImage();
    Pixels p{image->getWidth(), image->getHeight(),
             std::vector<std::uint8_t>(image->getData(), image->getData() + image->getDataLen())};
    image->release();
    return p;
}

// The placeholder fill of a picture (away from its label and border).
void expectPicture(const Pixels& pixels, Vec2 at, const char* picture) {
    const platform::Color3B fill = platform::PlaceholderArt::colorForName(picture);
    const platform::Color4B got = pixels.at(at);
    EXPECT_EQ(got.a, 255) << picture;
    EXPECT_NEAR(got.r, fill.r, 2) << picture;
    EXPECT_NEAR(got.g, fill.g, 2) << picture;
    EXPECT_NEAR(got.b, fill.b, 2) << picture;
}

// A point a fifth of the way into a sprite from its bottom-left corner, in its parent's units.
Vec2 intoCorner(const Sprite* s) {
    const platform::Rect box = s->getBoundingBox();
    return box.origin + Vec2(box.size.width / 5, box.size.height / 5);
}

TEST(MainRoomCapture, DressShowsTheWashedOverTheIronedAndTheWallItsUncolouredLook) {
    Bench b;
    auto* room = runLevel<MainRoomClean_View14>(b);
    using A = MainRoomAccess;
    A::washedDress(*room)->setVisible(true);
    A::washedDress(*room)->setPosition(A::ironedDress(*room)->getPosition());
    A::washedDress(*room)->setRotation(0);
    A::washedDress(*room)->setScale(1);
    room->VisitMask();
    const Pixels dress = readBack(A::dressPaint(*room));
    expectPicture(dress, intoCorner(A::washedDress(*room)), "V14_Popup1_IronDress_2.png");
    EXPECT_FALSE(A::washedDress(*room)->isVisible()) << "the real washed dress is hidden after";
    EXPECT_TRUE(A::ironedDress(*room)->isVisible());

    A::wall(*room)->setTexture("V14_Popup2_Wall_1.png");
    room->WallVisit();
    const Pixels wall = readBack(A::wallPaint(*room));
    expectPicture(wall, intoCorner(A::wall(*room)), "V14_Popup2_Wall_1.png");
    EXPECT_EQ(wall.at({5, 5}).a, 0) << "nothing but the wall";
}

TEST(SubRoomCapture, CementShowsCrackOneOverTheStandOverCrackTwoThenColourCrackTwoAlone) {
    Bench b;
    auto* side = runLevel<SubRoomClean_View14>(b);
    using A = SubRoomAccess;
    A::toStep(*side, SubRoomClean_View14::Cement);
    side->VisitMask();
    Pixels p = readBack(A::paint(*side));
    expectPicture(p, intoCorner(A::crack(*side, 1)), "V14_SubViewPop_Crack_1.png");
    // Above the cracks the stand covers crack 2.
    const platform::Rect stand = A::crackStand(*side)->getBoundingBox();
    expectPicture(p, {stand.getMidX(), stand.getMaxY() - 20}, "V14_SubViewPop_CrackStand.png");
    EXPECT_FALSE(A::crack(*side, 1)->isVisible());
    EXPECT_TRUE(A::crack(*side, 2)->isVisible());

    A::toStep(*side, SubRoomClean_View14::Colour);
    side->VisitMask();
    p = readBack(A::paint(*side));
    expectPicture(p, intoCorner(A::crack(*side, 2)), "V14_SubViewPop_Crack_2.png");
    EXPECT_EQ(p.at({stand.getMidX(), stand.getMaxY() - 20}).a, 0) << "crack 2 alone";
    EXPECT_FALSE(A::crack(*side, 2)->isVisible());
}

// With the banner's ad scale the capture lands where it does at scale 1, and the scene is back
// at 0.91 after it.
TEST(SubRoomCapture, UnderTheAdScaleThePixelsAreThoseAtScaleOne) {
    Pixels plain, squeezed;
    for (const bool banner : {false, true}) {
        Bench b;
        auto* side = runLevel<SubRoomClean_View14>(b);
        if (banner) {
            platform::SettingsStore::instance().setFloat("AdScale", 0.91f);
            b.h().runningScene()->setScaleY(0.91f);
        }
        SubRoomAccess::toStep(*side, SubRoomClean_View14::Cement);
        side->VisitMask();
        (banner ? squeezed : plain) = readBack(SubRoomAccess::paint(*side));
        EXPECT_FLOAT_EQ(b.h().runningScene()->getScaleY(), banner ? 0.91f : 1.0f);
    }
    EXPECT_TRUE(plain.rgba == squeezed.rgba);
}

// ---------------------------------------------------------------------------------------------
// Strokes in the side room's cement step: the brush erases under it, a re-pick paints on from
// where the finger is, and the threshold clears the texture.

TEST(SubRoomStrokes, ErasingAlongThePathRepickWithoutLineThresholdClears) {
    Bench b;
    auto* side = runLevel<SubRoomClean_View14>(b);
    using A = SubRoomAccess;
    b.h().wait(3.1f);
    A::openPopup(*side);
    b.h().wait(1.1f);
    ASSERT_TRUE(A::popup(*side).isOpen());
    A::toStep(*side, SubRoomClean_View14::Cement);
    platform::Sprite* tool = A::popupTool(*side, SubRoomClean_View14::Cement);
    const Vec2 home = Bench::screenOf(tool);
    // The stamps sit 80 units left of the game-layer point; the crack is at (342, 552).
    const platform::Node* layer = A::popup(*side).layer();
    const Vec2 a = Bench::screenOf(layer, {420, 600}), c = Bench::screenOf(layer, {470, 600});
    b.h().down(home);
    b.h().move(a);
    b.h().move(c);
    Pixels p = readBack(A::paint(*side));
    EXPECT_EQ(p.at({360, 600}).a, 0) << "erased under the stamps (80 left of the path)";
    EXPECT_EQ(p.at({342, 450}).a, 255) << "untouched beside the path";
    b.h().up(c);
    b.h().wait(0.7f);
    // Picked again far from where it was let go: the first move paints from the new point.
    b.h().down(Bench::screenOf(tool));
    const Vec2 d = Bench::screenOf(layer, {600, 760});
    b.h().move(d);
    b.h().move(d + Vec2(1.5f, 0));  // 1.5 units: nothing
    p = readBack(A::paint(*side));
    EXPECT_EQ(p.at({360, 600}).a, 0) << "no new capture: the erased stays erased";
    // A line from where it was let go, (390, 600) in stamps, to (520, 760) would cross
    // (455, 680), which no stamp of the two strokes reaches.
    EXPECT_EQ(p.at({455, 680}).a, 255) << "no line from where it was let go";
    // The threshold: the probes are met one after the other.
    int guard = 0;
    while (side->popupStep() == SubRoomClean_View14::Cement && guard++ < 40) {
        const Sprite* probe = A::probes(*side).probe(guard);
        b.h().move(Bench::screenOf(layer, probe->getPosition() + Vec2(80, 0)));
        if (!levels::isDragged(tool)) break;
    }
    EXPECT_FALSE(levels::isDragged(tool)) << "the cement step has ended";
    p = readBack(A::paint(*side));
    EXPECT_EQ(p.at({342, 450}).a, 0) << "the threshold clears the whole capture";
    b.h().up(d);
}

// ---------------------------------------------------------------------------------------------
// Each painting step's brush: one move of 10 units over an opaque texture erases a box whose
// centre sits at the step's stamp offset from the path and whose size follows its scale.

struct BrushCase {
    const char* name;
    Vec2 scale;
    Vec2 offset;
    // Opens the step with its tool ready; returns the texture and the tool's layer and point.
    std::function<levels::PaintTexture*(Bench&, platform::Node*&, Vec2&)> open;
};

// The erased box (alpha below half) in texture units: left, right, bottom, top.
std::array<int, 4> erasedBox(const Pixels& p) {
    std::array<int, 4> box{p.width, -1, p.height, -1};
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (p.at({float(x), float(y)}).a >= 128) continue;
            box = {std::min(box[0], x), std::max(box[1], x), std::min(box[2], y),
                   std::max(box[3], y)};
        }
    }
    return box;
}

const BrushCase kBrushes[] = {
    {"Ironing",
     {2.5f, 2.5f},
     {0, 0},
     [](Bench& b, platform::Node*& layer, Vec2& tool) {
         auto* room = runLevel<MainRoomClean_View14>(b);
         b.h().wait(3.1f);
         room->DressPopupOpen();
         b.h().wait(2.0f);
         MainRoomAccess::iron(*room)->setPosition({513, 371});
         layer = MainRoomAccess::dressPopup(*room).layer();
         tool = Bench::screenOf(MainRoomAccess::iron(*room));
         return &MainRoomAccess::dressPaint(*room);
     }},
    {"WallColour",
     {2.0f, 1.5f},
     {0, 150},
     [](Bench& b, platform::Node*& layer, Vec2& tool) {
         auto* room = runLevel<MainRoomClean_View14>(b);
         b.h().wait(3.1f);
         MainRoomAccess::enterWall(*room);
         room->WallPopupOpen();
         b.h().wait(2.5f);
         Sprite* colour = MainRoomAccess::colourTool(*room);
         colour->setPosition({484, 410});
         colour->setOpacity(levels::kReady);
         layer = MainRoomAccess::wallPopup(*room).layer();
         tool = Bench::screenOf(colour);
         return &MainRoomAccess::wallPaint(*room);
     }},
    {"Cement",
     {1, 1},
     {-80, 0},
     [](Bench& b, platform::Node*& layer, Vec2& tool) {
         auto* side = runLevel<SubRoomClean_View14>(b);
         b.h().wait(3.1f);
         SubRoomAccess::openPopup(*side);
         b.h().wait(1.1f);
         SubRoomAccess::toStep(*side, SubRoomClean_View14::Cement);
         layer = SubRoomAccess::popup(*side).layer();
         tool = Bench::screenOf(SubRoomAccess::popupTool(*side, SubRoomClean_View14::Cement));
         return &SubRoomAccess::paint(*side);
     }},
    {"SideColour",
     {2.5f, 1},
     {0, 150},
     [](Bench& b, platform::Node*& layer, Vec2& tool) {
         auto* side = runLevel<SubRoomClean_View14>(b);
         b.h().wait(3.1f);
         SubRoomAccess::openPopup(*side);
         b.h().wait(1.1f);
         SubRoomAccess::toStep(*side, SubRoomClean_View14::Colour);
         layer = SubRoomAccess::popup(*side).layer();
         tool = Bench::screenOf(SubRoomAccess::popupTool(*side, SubRoomClean_View14::Colour));
         return &SubRoomAccess::paint(*side);
     }},
};

class PaintingBrushes : public ::testing::TestWithParam<BrushCase> {};

TEST_P(PaintingBrushes, OneMoveErasesAtTheStepsOffsetAndScale) {
    const BrushCase& c = GetParam();
    // The same move with the brush the step should have, on a plain texture, for reference.
    int referenceWidth = 0, referenceHeight = 0;
    {
        Bench plainBench;
        platform::Scene* scene = platform::Scene::create();
        plainBench.h().run(scene);
        levels::PaintTexture plain;
        plain.create(scene, {300, 300}, {150, 150}, 0);
        plain.texture()->clear(1, 1, 1, 1);
        plain.startStroke({100, 150});
        plain.strokeTo({110, 150}, {.scale = c.scale, .erase = true});
        const auto box = erasedBox(readBack(plain));
        referenceWidth = box[1] - box[0] + 1;
        referenceHeight = box[3] - box[2] + 1;
    }
    Bench b;
    platform::Node* layer = nullptr;
    Vec2 tool;
    levels::PaintTexture* paint = c.open(b, layer, tool);
    const Vec2 from{300, 600};  // the game-layer (and popup-layer) point of the path
    b.h().down(tool);
    b.h().move(Bench::screenOf(layer, from));
    paint->texture()->clear(1, 1, 1, 1);  // opaque, so only the next move's stamps show
    b.h().move(Bench::screenOf(layer, from + Vec2(10, 0)));
    const auto box = erasedBox(readBack(*paint));
    ASSERT_GE(box[1], 0) << "nothing erased";
    // Ten stamps from `from` one unit apart: their centres run from x + 0 to x + 9.
    EXPECT_NEAR((box[0] + box[1]) / 2.0, from.x + c.offset.x + 4.5, 1.5);
    EXPECT_NEAR((box[2] + box[3]) / 2.0, from.y + c.offset.y, 1.5);
    EXPECT_NEAR(box[1] - box[0] + 1, referenceWidth, 1);
    EXPECT_NEAR(box[3] - box[2] + 1, referenceHeight, 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, PaintingBrushes, ::testing::ValuesIn(kBrushes),
                         [](const auto& tp) { return std::string(tp.param.name); });

// The hand hint's four gestures: from the start to the end and back, forever.
TEST(MainRoomHand, GesturesGoToTheirEndAndBackAnyOtherNumberOnlyStops) {
    Bench b;
    auto* room = runLevel<MainRoomClean_View14>(b);
    Sprite* hand = MainRoomAccess::hand(*room);
    struct Gesture {
        int n;
        Vec2 start, end;
        float seconds;
        bool slidesBack;
    };
    const Gesture gestures[] = {{1, {306, 671}, {308, 313}, 1.0f, false},
                                {2, {484, 350}, {161, 350}, 0.8f, true},
                                {3, {513, 371}, {306, 609}, 1.0f, false},
                                {4, {484, 410}, {331, 670}, 1.0f, false}};
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.n);
        room->CallHandIndication(g.n);
        EXPECT_EQ(hand->getPosition(), g.start);
        b.h().wait(g.seconds);
        EXPECT_NEAR(hand->getPosition().distance(g.end), 0, 1);
        b.h().wait(g.slidesBack ? g.seconds : 0.2f + 1.0f / 60);
        // Back at the start, and at most one frame on its way again.
        const float frameStep = g.start.distance(g.end) / (60 * g.seconds);
        EXPECT_LE(hand->getPosition().distance(g.start), frameStep + 1);
    }
    room->CallHandIndication(7);
    const Vec2 still = hand->getPosition();
    b.h().wait(1.0f);
    EXPECT_EQ(hand->getPosition(), still);
}

// ---------------------------------------------------------------------------------------------
// Touch order and locks.

TEST(MainRoomTouchOrder, TriggersBeforeTheirTurnDoNothing) {
    Bench b;
    auto* room = runLevel<MainRoomClean_View14>(b);
    b.h().wait(3.1f);
    using A = MainRoomAccess;
    for (Sprite* trigger :
         {A::dirtyDress(*room), A::stand(*room), A::wallCrack(*room), A::mirror(*room)}) {
        b.h().trace().clear();
        b.h().tap(Bench::screenOf(trigger));
        b.h().wait(1.6f);
        EXPECT_EQ(trigger->getOpacity(), levels::kWaiting);
        for (const std::string& line : b.h().trace().lines()) {
            EXPECT_EQ(line.find("Panel Entry.mp3"), std::string::npos) << line;
            EXPECT_EQ(line.find("Tap Button.mp3"), std::string::npos) << line;
        }
    }
    EXPECT_FALSE(A::dressPopup(*room).isOpen() || A::standPopup(*room).isOpen() ||
                 A::wallPopup(*room).isOpen());
    EXPECT_EQ(b.h().director().getSceneStackDepth(), 1u) << "the mirror pushed nothing";
}

TEST(Level14TouchOrder, OverlappingReadyPiecesTakeTheHigherInTheMainRoomTheLowerInTheSide) {
    {
        Bench b;
        auto* room = runLevel<MainRoomClean_View14>(b);
        b.h().wait(3.1f);
        MainRoomAccess::enterSetItems(*room);
        Sprite* two = MainRoomAccess::item(*room, 2);
        two->setPosition(MainRoomAccess::item(*room, 1)->getPosition());
        b.h().down(Bench::screenOf(two));
        EXPECT_EQ(MainRoomAccess::heldItem(*room), 2);
        EXPECT_TRUE(levels::isDragged(two));
    }
    {
        Bench b;
        auto* side = runLevel<SubRoomClean_View14>(b);
        b.h().wait(3.1f);
        SubRoomAccess::enterObjects(*side);
        Sprite* two = SubRoomAccess::object(*side, 2);
        two->setPosition(SubRoomAccess::object(*side, 1)->getPosition());
        b.h().down(Bench::screenOf(two));
        EXPECT_EQ(SubRoomAccess::heldItem(*side), 1);
        EXPECT_FALSE(levels::isDragged(two));
    }
}

struct LockCase {
    const char* name;
    float seconds;
    // Makes the step that locks, on a room whose first lock is over.
    std::function<void(Bench&, MainRoomClean_View14&)> act;
};

const LockCase kLocks[] = {
    {"RubGate", 0.8f,
     [](Bench& b, MainRoomClean_View14& room) {
         MainRoomAccess::enterTools(room);
         b.h().wait(1.1f);  // the cobweb tool has come in
         const Vec2 tool = Bench::screenOf(MainRoomAccess::cobwebTool(room)) + Vec2(-50, 50);
         b.h().down(tool);
         // Its hit sprite rides 80 left of and 150 above the finger.
         b.h().move(Bench::screenOf(MainRoomAccess::cobweb(room, 1)) + Vec2(80, -150));
     }},
    {"ItemLetGo", 0.5f,
     [](Bench& b, MainRoomClean_View14& room) {
         MainRoomAccess::enterSetItems(room);
         const Vec2 at = Bench::screenOf(MainRoomAccess::item(room, 1));
         b.h().down(at);
         b.h().move(at + Vec2(40, 0));
         b.h().up(at + Vec2(40, 0));
     }},
    {"WallPieceFitted", 1.6f,
     [](Bench& b, MainRoomClean_View14& room) {
         MainRoomAccess::enterWall(room);
         room.WallPopupOpen();
         b.h().wait(2.2f);
         Sprite* thumb = MainRoomAccess::wallThumb(room, 1);
         b.h().down(Bench::screenOf(thumb));
         b.h().move(Bench::screenOf(MainRoomAccess::hole(room, 1)));
     }},
    {"PopupToolLetGo", 0.6f,
     [](Bench& b, MainRoomClean_View14& room) {
         room.StandPopupOpen();
         b.h().wait(1.7f);
         const Vec2 welder = Bench::screenOf(MainRoomAccess::standPopup(room).layer(), {496, 439});
         b.h().down(welder);
         b.h().move(welder + Vec2(-30, 0));
         b.h().up(welder + Vec2(-30, 0));
     }},
};

class MainRoomLocks : public ::testing::TestWithParam<LockCase> {};

TEST_P(MainRoomLocks, InputWaitsJustAsLongAsTheStepsLock) {
    Bench b;
    auto* room = runLevel<MainRoomClean_View14>(b);
    b.h().wait(3.1f);
    levels::LevelFrame& frame = MainRoomAccess::frame(*room);
    GetParam().act(b, *room);
    EXPECT_TRUE(frame.isBusy());
    b.h().wait(GetParam().seconds - 0.05f);
    EXPECT_TRUE(frame.isBusy());
    b.h().wait(0.1f);
    EXPECT_FALSE(frame.isBusy());
}

INSTANTIATE_TEST_SUITE_P(Steps, MainRoomLocks, ::testing::ValuesIn(kLocks),
                         [](const auto& tp) { return std::string(tp.param.name); });

// The welder's sparks burn only while it is held and, grouped with the welder, travel with it
// across the crack instead of trailing where it has been.
TEST(MainRoomStand, WelderSparksWhileHeldAndTravelWithTheWelder) {
    Bench b;
    auto* room = runLevel<MainRoomClean_View14>(b);
    b.h().wait(3.1f);
    room->StandPopupOpen();
    b.h().wait(1.7f);
    platform::ParticleSystem* sparks = MainRoomAccess::welding(*room);
    EXPECT_EQ(sparks->getParent(), MainRoomAccess::welder(*room));
    EXPECT_EQ(sparks->getPositionType(), platform::ParticleSystem::PositionType::Grouped);
    EXPECT_FALSE(sparks->isActive());
    const Vec2 welder = Bench::screenOf(MainRoomAccess::welder(*room));
    b.h().down(welder);
    b.h().tick();
    EXPECT_TRUE(sparks->isActive());
    b.h().move(welder + Vec2(-30, 0));
    b.h().tick();
    EXPECT_TRUE(sparks->isActive());
    b.h().up(welder + Vec2(-30, 0));
    b.h().tick();
    EXPECT_FALSE(sparks->isActive());
}

// ---------------------------------------------------------------------------------------------
// Closed popups are wholly out of sight on a tall window, before they open and after they
// close.

float lowestWorldY(const platform::Node* layer) {
    float lowest = 1e9f;
    for (const platform::Node* child : layer->getChildren()) {
        const platform::Rect box = child->getBoundingBox();
        lowest = std::min(lowest, layer->convertToWorldSpace(box.origin).y);
    }
    return lowest;
}

TEST(Level14Popups, ClosedPopupsShowNoPixelOnATallWindow) {
    {
        Bench b({1080, 2640});
        auto* room = runLevel<MainRoomClean_View14>(b);
        const float top = b.h().director().getVisibleSize().height;
        using A = MainRoomAccess;
        for (levels::InScenePopup* popup :
             {&A::dressPopup(*room), &A::standPopup(*room), &A::wallPopup(*room)}) {
            EXPECT_GT(lowestWorldY(popup->layer()), top);
        }
        b.h().wait(3.1f);
        A::enterWall(*room);
        room->WallPopupOpen();
        b.h().wait(2.0f);
        ASSERT_TRUE(A::wallPopup(*room).isOpen());
        A::wallPopup(*room).closeAfterDimming(A::frame(*room), nullptr);
        b.h().wait(2.0f);
        EXPECT_FALSE(A::wallPopup(*room).isOpen());
        EXPECT_GT(lowestWorldY(A::wallPopup(*room).layer()), top);
    }
    Bench side({1080, 2640});
    auto* sub = runLevel<SubRoomClean_View14>(side);
    EXPECT_GT(lowestWorldY(SubRoomAccess::popup(*sub).layer()),
              side.h().director().getVisibleSize().height);
}

// ---------------------------------------------------------------------------------------------
// Home.

// After home from either room (the side room pushed over the main room), the three paint
// textures are gone: nothing holds a reference to them any more.
TEST(Level14Home, EveryPaintTextureIsGoneAfterHomeFromEitherRoom) {
    for (const bool fromSide : {false, true}) {
        Bench b;
        auto* room = runLevel<MainRoomClean_View14>(b);
        platform::RefPtr<platform::RenderTexture> dress(
            MainRoomAccess::dressPaint(*room).texture());
        platform::RefPtr<platform::RenderTexture> wall(MainRoomAccess::wallPaint(*room).texture());
        platform::RefPtr<platform::RenderTexture> side;
        if (fromSide) {
            ASSERT_TRUE(SceneFlow::pushScene(SubRoomClean_View14::createScene()));
            b.h().tick();
            auto* sub =
                dynamic_cast<SubRoomClean_View14*>(b.h().runningScene()->getChildren().front());
            ASSERT_NE(sub, nullptr);
            side.reset(SubRoomAccess::paint(*sub).texture());
        }
        SceneFlow::goHome();
        b.h().wait(0.6f);
        ASSERT_EQ(b.h().director().getSceneStackDepth(), 1u);
        b.h().tick(2);
        EXPECT_EQ(dress->referenceCount(), 1u) << "only this test holds the dress texture";
        EXPECT_EQ(wall->referenceCount(), 1u);
        if (side) {
            EXPECT_EQ(side->referenceCount(), 1u);
        }
    }
}

// Home at awkward moments: in the side room mid-task and 0.2 s before its pop, and in the main
// room between the mirror tap and the push. Each ends on the loading screen alone, with input on.
struct HomeCase {
    const char* name;
    std::function<void(Bench&, MainRoomClean_View14&)> before;
};

const HomeCase kHomes[] = {
    {"SideRoomMidTask",
     [](Bench& b, MainRoomClean_View14&) {
         SceneFlow::pushScene(SubRoomClean_View14::createScene());
         b.h().wait(4.0f);
     }},
    {"SideRoomJustBeforeItsPop",
     [](Bench& b, MainRoomClean_View14&) {
         SceneFlow::pushScene(SubRoomClean_View14::createScene());
         b.h().tick();
         // The side room pops itself 0.8 s from now; home is tapped 0.2 s before.
         b.h().runningScene()->getChildren().front()->runAction(
             platform::Sequence::create(platform::DelayTime::create(0.8f),
                                        platform::CallFunc::create([] { SceneFlow::popScene(); })));
         b.h().wait(0.6f);
     }},
    {"MainRoomBetweenMirrorTapAndPush",
     [](Bench& b, MainRoomClean_View14& room) {
         b.h().wait(3.1f);
         // The mirror's turn: its tap starts the 0.5 s wait before the push.
         MainRoomAccess::enterMirror(room);
         b.h().tap(Bench::screenOf(MainRoomAccess::mirror(room)));
         b.h().wait(0.2f);
         EXPECT_EQ(b.h().director().getSceneStackDepth(), 1u) << "not pushed yet";
     }},
};

class Level14HomeAt : public ::testing::TestWithParam<HomeCase> {};

TEST_P(Level14HomeAt, EndsOnTheLoadingScreenAloneWithInputOn) {
    Bench b;
    auto* room = runLevel<MainRoomClean_View14>(b);
    GetParam().before(b, *room);
    SceneFlow::goHome();
    b.h().wait(1.0f);
    EXPECT_EQ(b.h().director().getSceneStackDepth(), 1u);
    EXPECT_NE(dynamic_cast<LoadingScreen*>(b.h().runningScene()->getChildren().front()), nullptr);
    EXPECT_TRUE(b.h().dispatcher().isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Moments, Level14HomeAt, ::testing::ValuesIn(kHomes),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
