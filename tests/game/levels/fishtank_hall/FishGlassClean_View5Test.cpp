// Level 5, the fish tank: how many move events each spot takes, the net's reach and its one
// catch per half second, the locks, the pipe popup's parking, and the decoration stage.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/Wear.hpp"
#include "game/levels/fishtank_hall/FishGlassClean_View5.hpp"
#include "platform/render/TextureCache.hpp"
#include "tests/game/levels/fishtank_hall/DecorationTaps.hpp"
#include "tests/game/levels/rooms/RoomsBench.hpp"

using platform::Sprite;
using platform::Vec2;

struct FishGlassClean_View5Access {
    using L = FishGlassClean_View5;
    static levels::LevelFrame& frame(L& l) { return l.m_frame; }
    static levels::DecorationPanel& deco(L& l) { return l.m_deco; }
    static levels::InScenePopup& popup(L& l) { return l.m_popup; }
    static Sprite* towel(L& l) { return l.m_towel; }
    static Sprite* spiderMachine(L& l) { return l.m_spiderMachine; }
    static Sprite* dust(L& l, int n) { return l.m_dust[std::size_t(n - 1)]; }
    static Sprite* spider(L& l, int n) { return l.m_spiders[std::size_t(n - 1)]; }
    static Sprite* glue(L& l, int n) { return l.m_glue[std::size_t(n - 1)]; }
    static Sprite* crack(L& l, int n) { return l.m_cracks[std::size_t(n - 1)]; }
    static Sprite* fish(L& l, int n) { return l.m_fish[std::size_t(n - 1)]; }
    static Sprite* netFish(L& l, int n) { return l.m_netFish[std::size_t(n - 1)]; }
    static Sprite* thumb(L& l, int k) { return l.thumb(k); }
    static Sprite* net(L& l) { return l.panelTool(L::Net); }
    static Sprite* welder(L& l) { return l.m_welder; }
    static Sprite* popupCrack(L& l) { return l.m_popupCrack; }
    static Sprite* pipeCrack(L& l) { return l.m_pipeCrack; }
    static Sprite* handle(L& l) { return l.m_handle; }
    static platform::ProgressTimer* oldWater(L& l) { return l.m_oldWater; }
    static platform::ProgressTimer* newWater(L& l) { return l.m_newWater; }
    static levels::WaterDrops& drops(L& l) { return l.m_drops; }
    static Sprite* categoryMark(L& l, int k) { return l.m_categoryMarks[std::size_t(k - 1)]; }
    static int progress(L& l) { return l.m_progress; }
    static int decorations(L& l) { return l.m_decorationCount; }
    static bool done(L& l) { return l.m_levelDone; }
    static void setRefill(L& l) { l.m_refill = true; }
    static void setReleasePass(L& l) { l.m_releasePass = true; }
    static void chooseCategory(L& l, int k) { l.m_chosenCategory = k; }
    static void applyDesign(L& l, int k, int n) { l.applyDesign(k, n); }
    static void setPanelStep(L& l, int step) { l.m_panelStep = step; }
    static void openPipePopup(L& l) { l.pipeLinePopupOpn(); }
    static void setCurrentTool(L& l, int t) { l.m_currentTool = t; }
    // A sprite made ready where it stands now (or at `at`), its own actions stopped.
    static void ready(Sprite* s, Vec2 at) {
        s->stopAllActions();
        s->setPosition(at);
        s->setOpacity(levels::kReady);
    }
};

namespace {

using A = FishGlassClean_View5Access;
using L = FishGlassClean_View5;
using roomstest::Bench;

L* start(Bench& b) {
    b.h().run(L::createScene());
    L* l = b.level<L>();
    b.wait(3.1f);  // past the first busy lock; the trash is ready
    return l;
}

// Move events at `finger` (alternating 1 unit either side) until `done`, at most `limit`.
int eventsUntil(Bench& b, Vec2 finger, const std::function<bool()>& done, int limit = 400) {
    for (int i = 1; i <= limit; ++i) {
        b.rub(finger, 1);
        if (done()) return i;
    }
    return -1;
}

struct SpotCase {
    const char* name;
    std::function<void(L&)> offer;   // the tool of the stage made ready at its home
    std::function<Vec2(L&)> grip;    // where the finger takes it
    std::function<Vec2(L&)> finger;  // where the finger works the spot
    std::function<bool(L&)> done;    // the spot is finished
    int events;
};

const SpotCase kSpotCases[] = {
    {"TowelDust",
     [](L& l) {
         A::ready(A::towel(l), {524, 259});
     },
     [](L&) { return Vec2(524, 259); },
     [](L& l) { return A::dust(l, 1)->getPosition() - Vec2(0, 50); },
     [](L& l) { return A::dust(l, 1)->getOpacity() == 0; }, 245},
    {"Spider",
     [](L& l) {
         A::setCurrentTool(l, 2);
         A::ready(A::spiderMachine(l), {200, 118});
     },
     [](L&) { return Vec2(150, 160); },
     [](L& l) { return A::spider(l, 1)->getPosition() - Vec2(100, 250); },
     [](L& l) { return A::spider(l, 1)->getOpacity() == 0; }, 245},
    {"Glue",
     [](L& l) {
         A::setPanelStep(l, L::GlueTube);
         A::ready(A::thumb(l, L::GlueTube), {381, 234});
     },
     [](L&) { return Vec2(381, 234); },
     [](L& l) { return A::crack(l, 1)->getPosition() - Vec2(-80, 80); },
     [](L& l) { return A::glue(l, 1)->getOpacity() == 255; }, 250},
    {"Drain", [](L& l) { A::handle(l)->setOpacity(levels::kReady); },
     [](L&) { return Vec2(558, 947); }, [](L&) { return Vec2(500, 900); },
     [](L& l) { return A::oldWater(l)->getPercentage() == 0; }, 180},
    {"Refill",
     [](L& l) {
         A::setRefill(l);
         A::handle(l)->setOpacity(levels::kReady);
     },
     [](L&) { return Vec2(558, 947); }, [](L&) { return Vec2(500, 900); },
     [](L& l) { return A::newWater(l)->getPercentage() == 100; }, 190},
};

void PrintTo(const SpotCase& c, std::ostream* os) {
    *os << c.name;
}

class FishSpots : public ::testing::TestWithParam<SpotCase> {};

TEST_P(FishSpots, EachSpotTakesItsNumberOfMoveEvents) {
    Bench b(5);
    L& l = *start(b);
    const SpotCase& c = GetParam();
    c.offer(l);
    b.down(c.grip(l));
    b.path(c.grip(l), c.finger(l), 4);
    const int used = eventsUntil(b, c.finger(l), [&] { return c.done(l); });
    // The path's own four events may already have counted over the spot.
    EXPECT_GE(used, c.events - 4);
    EXPECT_LE(used, c.events);
    b.up(c.finger(l));
}

INSTANTIATE_TEST_SUITE_P(Stages, FishSpots, ::testing::ValuesIn(kSpotCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The spray ends at 15 drops shown or more: a move that shows the 15th and 16th at once ends it.
TEST(FishSpray, TwoDropsInOneMoveEndTheSprayPastItsGoal) {
    Bench b(5);
    L& l = *start(b);
    levels::WaterDrops& drops = A::drops(l);
    for (int n = 1; n <= L::kDropCount; ++n) {
        drops.drop(n)->stopAllActions();  // held still where they were built
    }
    const Vec2 places[] = {{62, 626},  {146, 576}, {237, 622}, {310, 573}, {418, 626},
                           {487, 579}, {577, 621}, {66, 501},  {159, 475}, {233, 537},
                           {318, 479}, {413, 538}, {495, 478}, {564, 516}, {96, 552},
                           {355, 526}, {179, 627}, {32, 553},  {245, 466}, {366, 590}};
    for (int n = 1; n <= L::kDropCount; ++n) drops.drop(n)->setPosition(places[n - 1]);
    A::setPanelStep(l, L::Spray);
    A::ready(A::thumb(l, L::Spray), {73, 296});
    b.down({73, 296});
    A::frame(l).hitSprite()->setScale(1.0f);  // a small hit sprite: one drop at a time
    const Vec2 hit{-100, 140};
    Vec2 at{73, 296};
    for (const int n : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16}) {
        const Vec2 finger = places[n - 1] - hit;
        b.path(at, finger, 1);
        at = finger;
    }
    ASSERT_EQ(A::progress(l), 14);
    // Drops 2 and 15 lie 50 apart: the 20 x 20 hit sprite between them meets both.
    b.path(at, Vec2(121, 564) - hit, 1);
    EXPECT_EQ(A::thumb(l, L::Spray)->getOpacity(), 150);
    EXPECT_EQ(drops.shownCount(), L::kDropCount);
    b.up(Vec2(121, 564) - hit);
}

TEST(FishWelding, TheCrackOnThePipeFadesOneStepBehindAndBothEndAtZero) {
    Bench b(5);
    L& l = *start(b);
    A::openPipePopup(l);
    b.wait(1.2f);
    ASSERT_TRUE(A::popup(l).isOpen());
    ASSERT_EQ(A::welder(l)->getOpacity(), levels::kReady);
    // Popup points coincide with game-layer points on this window.
    b.down({471, 514});
    b.wait(0.6f);  // the pick-up's own 0.5 s lock
    const Vec2 finger = A::popupCrack(l)->getPosition() - Vec2(-70, 135);
    b.path({471, 514}, finger, 2);
    b.rub(finger, 50);
    const int popup = A::popupCrack(l)->getOpacity();
    EXPECT_LT(popup, 255);
    EXPECT_EQ(int(A::pipeCrack(l)->getOpacity()), popup - 1);
    b.rub(finger, 200);
    EXPECT_EQ(A::popupCrack(l)->getOpacity(), 0);
    EXPECT_EQ(A::pipeCrack(l)->getOpacity(), 0);
    b.up(finger);
    b.wait(3.0f);
    EXPECT_FALSE(A::popup(l).isOpen());
}

// On the tallest window the closed popup, parked back where it was built, shows nothing: its
// dimmer stays at full opacity up there.
TEST(FishPipePopup, ParkedAboveTheFrameWhenClosed) {
    for (const platform::Size window : {platform::Size(640, 1136), platform::Size(1080, 2560)}) {
        Bench b(5, window);
        L& l = *start(b);
        A::openPipePopup(l);
        b.wait(1.2f);
        A::popupCrack(l)->setOpacity(12);
        const Vec2 finger = A::popupCrack(l)->getPosition() - Vec2(-70, 135);
        const Vec2 popupToFrame{GameLayerPositionX, 3 * LongdeviceScaleYDiff};
        b.h().down({471 + popupToFrame.x, 514 + popupToFrame.y});
        b.h().tick();
        b.h().move(finger + popupToFrame);
        b.h().tick();
        b.h().move(finger + popupToFrame + Vec2(1, 0));
        b.h().tick();
        b.h().move(finger + popupToFrame);
        b.h().tick();
        b.wait(3.0f);
        ASSERT_FALSE(A::popup(l).isOpen()) << window.height;
        Sprite* dimmer = A::popup(l).dimmer();
        EXPECT_EQ(dimmer->getOpacity(), 255);
        const float bottom = dimmer->convertToWorldSpace({0, 0}).y;
        EXPECT_GE(bottom, ViewResolutionSize.height) << "window height " << window.height;
    }
}

TEST(FishNet, SweepSlidesOnlySidewaysWithinTheTankAndCatchesOneFishPerHalfSecond) {
    Bench b(5);
    L& l = *start(b);
    Sprite* net = A::net(l);
    A::ready(net, {560, 850});
    // Every fish still, right where the sweep's hit sprite works (80 left of and 300 below).
    for (int k = 1; k <= 4; ++k) A::ready(A::fish(l, k), {420, 550});
    b.down({510, 800});
    b.path({510, 800}, {100, 700}, 2);
    EXPECT_EQ(net->getPosition(), Vec2(285, 850));  // clamped left, never moved down
    b.path({100, 700}, {500, 775}, 1);
    EXPECT_FALSE(A::fish(l, 1)->isVisible());
    EXPECT_TRUE(A::netFish(l, 1)->isVisible());
    EXPECT_EQ(A::progress(l), 1);
    b.rub({500, 775}, 20);  // a third of a second: the latch holds
    EXPECT_EQ(A::progress(l), 1);
    b.rub({500, 775}, 12);
    EXPECT_EQ(A::progress(l), 2);
    EXPECT_FALSE(A::fish(l, 2)->isVisible());
    b.up({500, 775});
}

// The sweep's hit sprite (at y 550, 300 below the lowered net, at scale 3) reaches every tank
// fish at its own swimming height in every phase of its wobble.
TEST(FishNet, TheSweepReachesEveryFishInEveryWobblePhase) {
    Bench b(5);
    L& l = *start(b);
    Sprite* hit = A::frame(l).hitSprite();
    hit->setScale(3);
    const Vec2 phases[] = {{1, 1}, {1.08f, 0.98f}, {0.98f, 1.02f}};
    const float heights[] = {583, 555, 505, 535};
    for (int k = 1; k <= 4; ++k) {
        for (const Vec2 phase : phases) {
            Sprite* fish = A::fish(l, k);
            fish->stopAllActions();
            fish->setScale(phase.x, phase.y);
            fish->setPosition(400, heights[k - 1]);
            hit->setPosition(400, 550);
            EXPECT_TRUE(levels::overlaps(hit, fish)) << "fish " << k << " at " << phase.x;
        }
    }
}

TEST(FishNet, SecondPassLetsOneFishOutPerHalfSecondWhereverTheNetIs) {
    Bench b(5);
    L& l = *start(b);
    A::setReleasePass(l);
    for (int k = 1; k <= 4; ++k) {
        A::fish(l, k)->setVisible(false);
        A::netFish(l, k)->setVisible(true);
    }
    A::ready(A::net(l), {560, 850});
    b.down({510, 800});
    b.rub({300, 775}, 1);
    EXPECT_TRUE(A::fish(l, 1)->isVisible());
    EXPECT_FALSE(A::fish(l, 2)->isVisible());
    b.rub({300, 775}, 29);
    EXPECT_FALSE(A::fish(l, 2)->isVisible());
    b.rub({300, 775}, 2);
    EXPECT_TRUE(A::fish(l, 2)->isVisible());
    b.up({300, 775});
}

// A lock holds for its length: touches that begin meanwhile do nothing.
struct LockCase {
    const char* name;
    std::function<void(Bench&, L&)> trigger;
    float seconds;
};

const LockCase kLockCases[] = {
    {"Start", [](Bench& b, L&) { b.h().run(L::createScene()); }, 3.0f},
    {"SpiderRub",
     [](Bench& b, L& l) {
         A::setCurrentTool(l, 2);
         A::ready(A::spiderMachine(l), {200, 118});
         b.down({150, 160});
         b.path({150, 160}, A::spider(l, 1)->getPosition() - Vec2(100, 250), 1);
     },
     0.8f},
    {"WeldingPick",
     [](Bench& b, L& l) {
         A::openPipePopup(l);
         b.wait(1.2f);
         b.down({471, 514});
     },
     0.5f},
};

void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.name;
}

class FishLocks : public ::testing::TestWithParam<LockCase> {};

TEST_P(FishLocks, HoldsForItsLength) {
    Bench b(5);
    L* l = start(b);
    GetParam().trigger(b, *l);
    l = b.level<L>();
    const double from = b.h().simulatedSeconds();
    while (A::frame(*l).isBusy() && b.h().simulatedSeconds() - from < 10) b.h().tick();
    EXPECT_NEAR(b.h().simulatedSeconds() - from, GetParam().seconds, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Locks, FishLocks, ::testing::ValuesIn(kLockCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(FishDecoration, PlacedDecorationsStayInTheirBoxAndTheLowestTagIsTaken) {
    Bench b(5);
    L& l = *start(b);
    A::chooseCategory(l, 1);
    A::applyDesign(l, 1, 3);
    A::applyDesign(l, 1, 4);
    b.wait(0.6f);
    ASSERT_EQ(A::decorations(l), 2);
    auto* first = static_cast<Sprite*>(A::frame(l).gameLayer()->getChildByTag(1001));
    auto* second = static_cast<Sprite*>(A::frame(l).gameLayer()->getChildByTag(1002));
    for (const Sprite* d : {first, second}) {
        EXPECT_GE(d->getPositionX(), 100);
        EXPECT_LT(d->getPositionX(), 239);
        EXPECT_GE(d->getPositionY(), 500);
        EXPECT_LT(d->getPositionY(), 550);
    }
    second->setPosition(first->getPosition());  // overlapping: the first placed is taken
    const Vec2 at = first->getPosition();
    b.down(at);
    b.path(at, {300, 540}, 2);
    EXPECT_EQ(first->getPosition(), Vec2(300, 540));
    EXPECT_EQ(second->getPosition(), at);
    b.path({300, 540}, {600, 540}, 1);  // beyond x 519: stays
    EXPECT_EQ(first->getPosition(), Vec2(300, 540));
    b.path({600, 540}, {400, 650}, 1);  // above y 570: stays
    EXPECT_EQ(first->getPosition(), Vec2(300, 540));
    b.path({400, 650}, {450, 510}, 1);  // back inside: jumps to the finger
    EXPECT_EQ(first->getPosition(), Vec2(450, 510));
    b.up({450, 510});
}

TEST(FishDecoration, CategoryThreeRecoloursOneFishOfTheDesignsPair) {
    Bench b(5);
    L& l = *start(b);
    // Designs 1, 2, 5, 6, 9, 10 go to fish 1 or 3; designs 3, 4, 7, 8 to fish 2 or 4.
    const int pairOf[] = {1, 1, 2, 2, 1, 1, 2, 2, 1, 1};
    for (int design = 1; design <= 10; ++design) {
        A::applyDesign(l, 3, design);
        const std::string picture = "V5_UseItms_3_" + std::to_string(design) + ".png";
        const int first = pairOf[design - 1];
        const platform::Texture2D* texture =
            platform::TextureCache::instance().getTextureForKey(picture);
        const bool onFirst = A::fish(l, first)->getTexture() == texture;
        const bool onSecond = A::fish(l, first + 2)->getTexture() == texture;
        EXPECT_TRUE(onFirst != onSecond) << "design " << design;
    }
}

// A design touched while the lock of the one before still runs and lifted after it counts as
// a tap from where it began: it adds a second decoration.
TEST(FishDecoration, ATapHeldAcrossTheEndOfALockAppliesItsDesign) {
    Bench b(5);
    L& l = *start(b);
    fishtankhalltest::tapHeldAcrossALock(b, A::deco(l));
    EXPECT_EQ(A::decorations(l), 2);
}

}  // namespace
