// Level 6, the hall: how many move events each spot takes, the sofa's stapler, the chimney's
// capture and probes, what one popup counted never reaching the next, the popups' parking, the
// pot popup letting the scene's tests run, and the decoration's particles and hidden objects.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/fishtank_hall/HallClean_View6.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/TextureCache.hpp"
#include "tests/game/levels/fishtank_hall/DecorationTaps.hpp"
#include "tests/game/levels/rooms/RoomsBench.hpp"

using platform::Sprite;
using platform::Vec2;

struct HallClean_View6Access {
    using L = HallClean_View6;
    static levels::LevelFrame& frame(L& l) { return l.m_frame; }
    static levels::TrashTask& trash(L& l) { return l.m_trash; }
    static HallSofaPopup& sofa(L& l) { return l.m_sofa; }
    static HallClockPopup& clock(L& l) { return l.m_clock; }
    static HallChimneyPopup& chimney(L& l) { return l.m_chimney; }
    static HallPotPopup& pot(L& l) { return l.m_pot; }
    static Sprite* tool(L& l, int t) { return l.tool(t); }
    static Sprite* towelDirt(L& l, int n) { return l.m_towelDirt[std::size_t(n - 1)]; }
    static Sprite* chimneyDust(L& l, int n) { return l.m_chimneyDust[std::size_t(n - 1)]; }
    static Sprite* sofaDirt(L& l, int n) { return l.m_sofaDirt[std::size_t(n - 1)]; }
    static Sprite* slot(L& l, int k) { return l.m_slots[std::size_t(k - 1)]; }
    static Sprite* toyBox(L& l) { return l.m_toyBox; }
    static Sprite* leftPot(L& l) { return l.m_leftPot; }
    static Sprite* rightPot(L& l) { return l.m_rightPot; }
    static Sprite* standingFlower(L& l) { return l.m_standingFlower; }
    static platform::ParticleSystem* categoryFive(L& l, int i) {
        return l.m_categoryFiveParticles[std::size_t(i)];
    }
    static void chooseCategory(L& l, int k) { l.m_chosenCategory = k; }
    static void applyDesign(L& l, int k, int n) { l.applyDesign(k, n); }
    // Tool t at its home, ready, as if its turn had come.
    static void offerTool(L& l, int t) {
        l.m_task.enter(L::Task::Tools);
        l.m_currentTool = t;
        Sprite* s = tool(l, t);
        s->stopAllActions();
        constexpr Vec2 homes[] = {{499, 385}, {200, 252}, {509, 400},
                                  {498, 386}, {508, 400}, {498, 386}};
        s->setPosition(homes[t - 1]);
        s->setOpacity(levels::kReady);
    }
    static void openSofa(L& l) { l.SofaPopupOpen(); }
    static void openChimney(L& l) { l.ChimanyPopupOpen(); }
    static void openPot(L& l) { l.PotPopupOpen(); }
    static levels::DecorationPanel& deco(L& l) { return l.m_deco; }
};

namespace {

using A = HallClean_View6Access;
using L = HallClean_View6;
using roomstest::Bench;

L* start(Bench& b) {
    b.h().run(L::createScene());
    L* l = b.level<L>();
    b.wait(3.1f);
    return l;
}

// Move events at `finger` until `done`, at most `limit`; -1 when never done.
int eventsUntil(Bench& b, Vec2 finger, const std::function<bool()>& done, int limit = 400) {
    for (int i = 1; i <= limit; ++i) {
        b.rub(finger, 1);
        if (done()) return i;
    }
    return -1;
}

struct SpotCase {
    const char* name;
    int tool;
    Vec2 grip;
    std::function<Sprite*(L&)> spot;
    Vec2 hit;  // the hit sprite from the finger
    int events;
};

void PrintTo(const SpotCase& c, std::ostream* os) {
    *os << c.name;
}

const SpotCase kSpotCases[] = {
    {"TowelDirt", L::Towel, {499, 385}, [](L& l) { return A::towelDirt(l, 1); }, {0, 50}, 245},
    {"ChimneyDust",
     L::ChimneyTowel,
     {498, 386},
     [](L& l) { return A::chimneyDust(l, 1); },
     {0, 50},
     49},
    {"SofaDirt", L::SofaTowel, {498, 386}, [](L& l) { return A::sofaDirt(l, 1); }, {0, 50}, 245},
};

class HallSpots : public ::testing::TestWithParam<SpotCase> {};

TEST_P(HallSpots, EachSpotTakesItsNumberOfMoveEvents) {
    Bench b(6);
    L& l = *start(b);
    const SpotCase& c = GetParam();
    A::offerTool(l, c.tool);
    Sprite* spot = c.spot(l);
    const Vec2 finger = spot->getPosition() - c.hit;
    b.down(c.grip);
    b.path(c.grip, finger, 1);  // the path's one event already works the spot
    const int used = eventsUntil(b, finger, [&] { return spot->getOpacity() == 0; });
    EXPECT_EQ(used + 1, c.events);
    b.up(finger);
}

INSTANTIATE_TEST_SUITE_P(Tools, HallSpots, ::testing::ValuesIn(kSpotCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(HallSofaStapler, OnlyAStapledPointMovesTheStitchCounterOn) {
    Bench b(6);
    L& l = *start(b);
    HallSofaPopup& sofa = A::sofa(l);
    A::openSofa(l);
    b.wait(1.2f);
    ASSERT_TRUE(sofa.isOpen());
    b.down({170, 339});
    // 24 move events far from the sofa staple nothing.
    b.path({170, 339}, {600, 150}, 4);
    b.rub({600, 150}, 20);
    EXPECT_EQ(sofa.stitch(), 1);
    EXPECT_EQ(sofa.stitchPoint(1)->getOpacity(), levels::kReady);
    EXPECT_FALSE(sofa.stitchPoint(2)->isVisible());
    // The 24 points met in order finish the stapling once.
    Vec2 at{600, 150};
    for (int n = 1; n <= HallSofaPopup::kStitchCount; ++n) {
        const Vec2 finger = sofa.stitchPoint(n)->getPosition() + Vec2(85, -95);
        b.path(at, finger, 2);
        at = finger;
        if (n < HallSofaPopup::kStitchCount) {
            EXPECT_EQ(sofa.stitch(), n + 1) << n;
        }
    }
    EXPECT_EQ(sofa.step(), HallSofaPopup::Spray);
    EXPECT_EQ(sofa.icon(HallSofaPopup::Stapler)->getOpacity(), 150);
    EXPECT_EQ(sofa.icon(HallSofaPopup::Spray)->getOpacity(), levels::kReady);
    b.up(at);
}

// The chimney's last paint event meets probes 18 and 19 at once: the 19th counts in the
// chimney only, and the pot popup that follows still needs all four of its parts.
TEST(HallPopups, WhatTheChimneyCountedNeverReachesThePot) {
    Bench b(6);
    L& l = *start(b);
    HallChimneyPopup& chimney = A::chimney(l);
    A::openChimney(l);
    b.wait(1.2f);
    ASSERT_TRUE(chimney.isOpen());
    const auto stroke = [&](Vec2 icon, Vec2 offset, std::initializer_list<int> probes) {
        b.down(icon);
        Vec2 at = icon;
        for (const int n : probes) {
            const Vec2 finger = chimney.probes().probe(n)->getPosition() - offset;
            b.path(at, finger, 4);
            at = finger;
        }
        b.up(at);
    };
    const Vec2 glue{-75, 20}, paint{-50, 80};
    stroke({204, 411}, glue, {20, 18, 19, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17});
    ASSERT_EQ(chimney.step(), HallChimneyPopup::Paint);
    ASSERT_EQ(chimney.progress(), 0);
    stroke({415, 451}, paint, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 15, 16});
    ASSERT_EQ(chimney.progress(), 17);
    // Probes 18 and 19 lie 11 apart: the 10 x 10 hit sprite between them meets both.
    const Vec2 pair = Vec2(152, 646) - paint;
    b.down({415, 451});
    b.path({415, 451}, pair, 4);
    EXPECT_EQ(chimney.progress(), 1);  // the 18th ended the step, the 19th counted after it
    b.up(pair);
    b.wait(3.2f);
    EXPECT_FALSE(chimney.isOpen());
    A::openPot(l);
    b.wait(3.4f);
    HallPotPopup& pot = A::pot(l);
    ASSERT_TRUE(pot.isOpen());
    EXPECT_EQ(pot.pieces().progress(), 0);
    for (int k = 1; k <= 3; ++k) {
        b.drag(pot.pieces().piece(k)->getPosition(),
               pot.pieces().silhouette(k)->getPosition() - Vec2(0, 50), 4);
        b.wait(2.6f);
    }
    EXPECT_TRUE(pot.isOpen());  // three of four
    b.drag(pot.pieces().piece(4)->getPosition(),
           pot.pieces().silhouette(4)->getPosition() - Vec2(0, 50), 4);
    b.wait(4.0f);
    EXPECT_FALSE(pot.isOpen());
}

// The glue's last probe, met after a pause long enough for its sound to be free again: the
// sound it starts is cut at once by the end of the step, so nothing of it plays over the praise.
TEST(HallChimney, TheGlueSoundOfTheLastProbeEndsWithTheStep) {
    Bench b(6);
    L& l = *start(b);
    HallChimneyPopup& chimney = A::chimney(l);
    A::openChimney(l);
    b.wait(1.2f);
    ASSERT_TRUE(chimney.isOpen());
    const Vec2 glue{-75, 20};
    b.down({204, 411});
    Vec2 at{204, 411};
    for (int n = 1; n <= 17; ++n) {
        const Vec2 finger = chimney.probes().probe(n)->getPosition() - glue;
        b.path(at, finger, 4);
        at = finger;
    }
    ASSERT_EQ(chimney.progress(), 17);
    b.wait(2.3f);  // longer than the glue sound's 2.19 s
    b.h().trace().clear();
    b.path(at, chimney.probes().probe(18)->getPosition() - glue, 4);
    ASSERT_EQ(chimney.step(), HallChimneyPopup::Paint);
    const auto effects = b.h().trace().linesOf("effect");
    std::size_t glueAt = effects.size(), stopAt = effects.size();
    for (std::size_t i = 0; i < effects.size(); ++i) {
        if (effects[i].find("GlueSound.mp3") != std::string::npos) glueAt = i;
        if (effects[i].find("stopall") != std::string::npos) stopAt = i;
    }
    ASSERT_LT(glueAt, effects.size());  // the 18th probe sounded...
    EXPECT_LT(glueAt, stopAt);          // ...and the step's end stopped it
    b.up(chimney.probes().probe(18)->getPosition() - glue);
}

TEST(HallPotPopup, TheSceneTestsStillRunWhileItIsOpen) {
    Bench b(6);
    L& l = *start(b);
    A::openPot(l);
    b.wait(1.2f);
    ASSERT_TRUE(A::pot(l).isOpen());
    Sprite* piece = A::trash(l).piece(1);
    piece->setVisible(true);
    piece->setOpacity(levels::kReady);
    piece->setPosition({100, 1000});
    b.down({100, 1000});
    EXPECT_TRUE(levels::isDragged(piece));
    b.up({100, 1000});
}

// A closed popup waits where it was built, 1500 above the game layer: on the tallest window
// nothing of it (its dimmer fills the design frame) is in sight.
TEST(HallPopups, ClosedPopupsAreOutOfSightOnTheTallestWindow) {
    Bench b(6, {1080, 2560});
    L& l = *start(b);
    for (levels::InScenePopup* popup : {&A::sofa(l).popup(), &A::clock(l).pieces().popup(),
                                        &A::chimney(l).popup(), &A::pot(l).pieces().popup()}) {
        const float bottom = popup->dimmer()->convertToWorldSpace({0, 0}).y;
        EXPECT_GE(bottom, ViewResolutionSize.height);
    }
}

TEST(HallChimney, EachStepCapturesItsPictureAndTheBrushErasesIt) {
    Bench b(6);
    L& l = *start(b);
    HallChimneyPopup& chimney = A::chimney(l);
    ASSERT_TRUE(chimney.painting());
    A::openChimney(l);
    b.wait(1.2f);
    b.down({204, 411});  // the glue: its first pick-up captures close-up and open crack
    EXPECT_TRUE(chimney.gluedCrack()->isVisible());
    platform::RenderTexture* texture = chimney.paint().texture();
    auto alphaAt = [texture](Vec2 p) {
        platform::Image* image = texture->newImage();
        const int row = image->getHeight() - 1 - int(p.y);
        const std::uint8_t a =
            image->getData()
                [(std::size_t(row) * std::size_t(image->getWidth()) + std::size_t(p.x)) * 4 + 3];
        image->release();
        return a;
    };
    const Vec2 crack{321, 614};
    EXPECT_EQ(alphaAt(crack), 255);
    // A stroke through the crack's middle erases it there (the hit sprite 75 left, 20 up).
    const Vec2 finger = crack + Vec2(75, -20);
    b.path({204, 411}, finger - Vec2(40, 0), 2);
    b.path(finger - Vec2(40, 0), finger + Vec2(40, 0), 4);
    EXPECT_LT(alphaAt(crack), 255);
    b.up(finger + Vec2(40, 0));
    // Let go and picked up again: no second capture, the erased part stays erased.
    b.down({204, 411});
    EXPECT_LT(alphaAt(crack), 255);
    b.up({204, 411});
}

// A paint texture that cannot be made (here: a window beyond the largest texture) leaves the
// chimney playable: nothing is painted, the probes still count, one log line says so.
TEST(HallChimney, PlayableWithoutItsPaintTexture) {
    Bench b(6);
    ViewResolutionSize.height = 100000;
    b.h().run(L::createScene());
    L& l = *b.level<L>();
    b.wait(3.1f);
    HallChimneyPopup& chimney = A::chimney(l);
    EXPECT_FALSE(chimney.painting());
    int said = 0;
    for (const std::string& line : b.h().trace().logLines()) {
        said += line.find("chimney's paint texture") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(said, 1);
    A::openChimney(l);
    b.wait(1.2f);
    ASSERT_TRUE(chimney.isOpen());
    b.down({204, 411});
    const Vec2 glue{-75, 20};
    Vec2 at{204, 411};
    for (int n = 1; n <= 5; ++n) {
        const Vec2 finger = chimney.probes().probe(n)->getPosition() - glue;
        b.path(at, finger, 4);
        at = finger;
    }
    EXPECT_GE(chimney.progress(), 5);
    b.up(at);
}

// With the banner's ad scale stored the capture is made at scale 1 and equals the one made
// without it; the scene is back at the stored scale afterwards.
TEST(HallChimney, TheCaptureUnderTheAdScaleEqualsTheOneWithout) {
    Bench b(6);
    L& l = *start(b);
    HallChimneyPopup& chimney = A::chimney(l);
    A::openChimney(l);
    b.wait(1.2f);
    const auto pixels = [&] {
        chimney.capture();
        platform::Image* image = chimney.paint().texture()->newImage();
        std::vector<std::uint8_t> copy(image->getData(), image->getData() + image->getDataLen());
        image->release();
        return copy;
    };
    const std::vector<std::uint8_t> plain = pixels();
    platform::SettingsStore::instance().setFloat("AdScale", 0.91f);
    platform::Scene* scene = b.h().runningScene();
    scene->setScaleY(0.91f);
    chimney.gluedCrack()->setVisible(false);  // the glue step's capture again
    EXPECT_TRUE(pixels() == plain);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.91f);
    platform::SettingsStore::instance().setFloat("AdScale", 1.0f);
}

// Each lock holds for its length: touches that begin meanwhile do nothing.
struct LockCase {
    const char* name;
    std::function<void(Bench&, L&)> trigger;
    float seconds;
};

void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.name;
}

// A clock or pot part picked up and let go at the bottom right, away from every silhouette.
void pickAndLetGo(Bench& b, HallPiecePopup& parts) {
    const Vec2 home = parts.piece(1)->getPosition();
    b.down(home);
    b.path(home, {600, 150}, 2);
    b.up({600, 150});
}

const LockCase kLockCases[] = {
    {"ClockRelease",
     [](Bench& b, L& l) {
         l.ClockPopupOpen();
         b.wait(3.4f);
         pickAndLetGo(b, A::clock(l).pieces());
     },
     0.7f},
    {"PotRelease",
     [](Bench& b, L& l) {
         l.PotPopupOpen();
         b.wait(3.4f);
         pickAndLetGo(b, A::pot(l).pieces());
     },
     0.7f},
    {"PotLanding",
     [](Bench& b, L& l) {
         l.PotPopupOpen();
         b.wait(3.4f);
         HallPiecePopup& parts = A::pot(l).pieces();
         b.down(parts.piece(1)->getPosition());
         b.path(parts.piece(1)->getPosition(), parts.silhouette(1)->getPosition() - Vec2(0, 50), 3);
     },
     2.5f},
};

class HallLocks : public ::testing::TestWithParam<LockCase> {};

TEST_P(HallLocks, HoldsForItsLength) {
    Bench b(6);
    L& l = *start(b);
    GetParam().trigger(b, l);
    const double from = b.h().simulatedSeconds();
    while (A::frame(l).isBusy() && b.h().simulatedSeconds() - from < 10) b.h().tick();
    // The gesture's own last frame already counted.
    EXPECT_NEAR(b.h().simulatedSeconds() - from, GetParam().seconds - 1.0 / 60, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Locks, HallLocks, ::testing::ValuesIn(kLockCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(HallDecoration, CategoriesFourAndFiveHideTheirObjectsAndFiveFiresBothParticles) {
    Bench b(6);
    L& l = *start(b);
    A::chooseCategory(l, 4);
    A::applyDesign(l, 4, 2);
    EXPECT_FALSE(A::toyBox(l)->isVisible());
    EXPECT_TRUE(A::leftPot(l)->isVisible());
    EXPECT_EQ(A::slot(l, 4)->getOpacity(), levels::kReady);
    EXPECT_TRUE(A::slot(l, 4)->isVisible());
    A::frame(l).praiseParticle()->stopSystem();
    A::chooseCategory(l, 5);
    A::applyDesign(l, 5, 3);
    for (const Sprite* s : {A::standingFlower(l), A::leftPot(l), A::rightPot(l)}) {
        EXPECT_FALSE(s->isVisible());
    }
    EXPECT_TRUE(A::categoryFive(l, 0)->isActive());
    EXPECT_TRUE(A::categoryFive(l, 1)->isActive());
    EXPECT_FALSE(A::frame(l).praiseParticle()->isActive());
}

// A design touched while the lock of the one before still runs and lifted after it counts as
// a tap from where it began.
TEST(HallDecoration, ATapHeldAcrossTheEndOfALockAppliesItsDesign) {
    Bench b(6);
    L& l = *start(b);
    fishtankhalltest::tapHeldAcrossALock(b, A::deco(l));
    EXPECT_EQ(A::slot(l, 1)->getTexture(),
              platform::TextureCache::instance().getTextureForKey("V6_UseItms_1_7.png"));
}

}  // namespace
