// The shared pieces the outdoor levels build on: tool exits and popup tools, the litter's bin
// copies, the popup close, water drops, progress reveals, panel tools, ring targets, the
// full-size flying copy and the bench parts.
#include <gtest/gtest.h>

#include <array>

#include "game/app/Globals.hpp"
#include "game/levels/common/DecorationPanel.hpp"
#include "game/levels/common/InScenePopup.hpp"
#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelFrame.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/PopupPanelTool.hpp"
#include "game/levels/common/PopupPieces.hpp"
#include "game/levels/common/PopupTools.hpp"
#include "game/levels/common/ProgressReveal.hpp"
#include "game/levels/common/RingTargets.hpp"
#include "game/levels/common/ToolMoves.hpp"
#include "game/levels/common/TrashTask.hpp"
#include "game/levels/common/WaterDrops.hpp"
#include "tests/support/Harness.hpp"

namespace {

using platform::Sprite;
using platform::Vec2;

// Puts the shared level parts on a live scene with a real frame and follows their positions,
// opacities, sounds and locks as time passes. The constructor builds the frame, starts the scene
// and waits past the first lock, so a busy frame later in a test comes from that test's own calls.
// Tests then build a part on the game layer or in a popup, act on it with a finger position or a
// placed hit sprite, and read the result from the nodes and the effect trace. Waits within a test
// add up, so inserting or changing one shifts the later checks.
class PiecesBench : public ::testing::Test {
protected:
    PiecesBench() {
        resetGlobals();
        level = platform::Layer::create();
        platform::Scene* scene = platform::Scene::create();
        scene->addChild(level);
        frame.begin(level);
        frame.addBackground("V7_Background.png");
        frame.addRoundIndicators();
        frame.addArrowHint({555, 246});
        frame.addPraiseParticle();
        h.run(scene);
        h.wait(3.1f);  // past the first lock
    }
    ~PiecesBench() override { resetGlobals(); }

    std::vector<std::string> effects() { return h.trace().linesOf("effect"); }
    // Searches the effect lines recorded since the bench started, not just the latest. Once a clip
    // has been heard the answer stays true, so a check for silence has to come before the clip's
    // first play.
    bool played(const std::string& clip) {
        for (const auto& line : effects()) {
            if (line.find(clip) != std::string::npos) return true;
        }
        return false;
    }
    Sprite* sprite(const char* picture, Vec2 at, platform::Node* parent = nullptr) {
        // With no parent given, the sprite goes on the frame's game layer; popup parts pass their
        // own layer.
        return levels::addSprite(parent != nullptr ? parent : frame.gameLayer(), picture, at);
    }

    testsupport::Harness h;
    platform::Layer* level = nullptr;
    levels::LevelFrame frame;
};

TEST_F(PiecesBench, ToolExitsTheirSoundsTimesAndEnds) {
    struct Case {
        const char* name;
        // A plain function pointer lets the three exits share one set of checks.
        void (*send)(platform::Node*, std::function<void()>);
        const char* clip;  // nullptr: silent
        float soundAt;     // seconds after the call
        float arrivesBy;
        // The first two exits move the tool 1200 to the right and the popup exit 1500, with y
        // unchanged.
        Vec2 end;  // from (300, 400)
    };
    const Case cases[] = {
        {"net", levels::sendNetAway, "Panel Entry.mp3", 0.5f, 1.5f, {1500, 400}},
        {"offRight", levels::sendToolOffRight, "Panel Exit.mp3", 0.0f, 0.5f, {1500, 400}},
        {"popupTool", levels::slidePopupToolAway, nullptr, 0.0f, 0.5f, {1800, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* tool =
            levels::createTool(frame.gameLayer(), "V5_UseTool_Jali.png", {300, 400}, 5, 0);
        // Marked as dragged first, so that the tag check below proves the exit itself lets go of
        // the tool.
        tool->setTag(levels::kDragged);
        // Earlier rows have already played clips, so each row counts from its own start.
        const auto before = effects().size();
        bool gone = false;
        c.send(tool, [&gone] { gone = true; });
        // Opacity and tag are read before any wait: the tool must stop being usable at the call,
        // not on arrival.
        EXPECT_EQ(tool->getOpacity(), levels::kWaiting);
        EXPECT_EQ(tool->getTag(), levels::kNotDragged);
        if (c.soundAt > 0) {
            h.wait(c.soundAt - 0.05f);
            EXPECT_EQ(effects().size(), before) << "nothing before the wait is over";
        }
        // Brings the total to 0.1 s before arrival. For the net that is 0.45 + 0.95 = 1.4 s, for
        // the others 0.4 s. The 0.15 s after it then steps past the arrival, to 1.55 s or 0.55 s.
        h.wait(c.arrivesBy - std::max(0.0f, c.soundAt - 0.05f) - 0.1f);
        EXPECT_FALSE(gone);
        h.wait(0.15f);
        EXPECT_TRUE(gone);
        EXPECT_NEAR(tool->getPositionX(), c.end.x, 0.01);
        EXPECT_NEAR(tool->getPositionY(), c.end.y, 0.01);
        const auto after = effects();
        if (c.clip == nullptr) {
            EXPECT_EQ(after.size(), before);
        } else {
            ASSERT_EQ(after.size(), before + 1);
            EXPECT_NE(after.back().find(c.clip), std::string::npos) << after.back();
        }
    }
}

TEST_F(PiecesBench, ReleasedToolPulsesAboveOneAndPopupToolsComeInSlowly) {
    Sprite* tool = levels::createTool(frame.gameLayer(), "V7_Brush.png", {533, 294}, 5, 0);
    levels::pickUpTool(tool, frame.hitSprite());
    levels::releaseTool(tool, {533, 294}, nullptr, 1.1f);
    h.wait(0.5f);
    EXPECT_NEAR(tool->getScale(), 1.1f, 0.01f);

    Sprite* spray = sprite("V1_WaterSprey_1.png", {1562, 412});
    spray->setOpacity(levels::kWaiting);
    // The tool waits 0.5 s before it sets off, so the clip is still silent at 0.45 s, and by 1.05
    // s it is home and ready.
    levels::bringPopupToolIn(spray, {562, 412}, 0.5f, "Panel Entry.mp3", 1.0f);
    h.wait(0.45f);
    EXPECT_FALSE(played("Panel Entry.mp3"));
    h.wait(0.6f);
    EXPECT_TRUE(played("Panel Entry.mp3"));
    EXPECT_EQ(spray->getPosition(), Vec2(562, 412));
    EXPECT_EQ(spray->getOpacity(), levels::kReady);
    // At 2.05 s the pulse, which starts on arrival, has had about one second to grow.
    h.wait(1.0f);
    EXPECT_NEAR(spray->getScale(), 1.1f, 0.02f) << "a 1 s half reaches 1.1 after 1 s";
}

TEST_F(PiecesBench, LitterCopiesHideOnLandingAndReleasedPiecesTakeTheirOwnZ) {
    const std::array<Vec2, 2> places{Vec2(160, 136), Vec2(138, 795)};
    const std::array<Vec2, 2> copyPlaces{Vec2(76, 115), Vec2(69, 114)};
    levels::TrashTask trash;
    trash.addPieces(frame.gameLayer(), "V7_DustbinItm_%d.png", places, 1);
    trash.addDustbin(frame.gameLayer(), {559, 112}, copyPlaces);
    trash.hideCopyOnLanding = true;
    trash.releaseZ = 2;
    int binned = 0;
    trash.onBinned = [&binned](int) { ++binned; };
    trash.comeIn({});
    // The pieces need this time to come in before one can be picked at its place.
    h.wait(1.1f);

    // A failed pick ends the test here, since release and drag mean nothing without a carried
    // piece.
    ASSERT_TRUE(trash.pickUp(places[1], frame));
    trash.release(frame);
    EXPECT_EQ(trash.piece(2)->getLocalZOrder(), 2) << "released at 2, built at 1";
    EXPECT_EQ(trash.piece(2)->getPosition(), places[1]);

    ASSERT_TRUE(trash.pickUp(places[0], frame));
    // The true result says the piece has reached the bin. From here the copy flies, and the two
    // waits look at it at 0.3 s and 0.7 s.
    EXPECT_TRUE(trash.drag(frame.arrowHint()->getPosition() - Vec2(0, 60), frame));
    h.wait(0.3f);
    EXPECT_TRUE(trash.binCopy(1)->isVisible()) << "in the air";
    h.wait(0.4f);
    EXPECT_EQ(binned, 1);
    EXPECT_FALSE(trash.binCopy(1)->isVisible()) << "hidden once it has landed";
}

TEST_F(PiecesBench, PopupClosesAfterTheDimmerBackWhereItWasBuilt) {
    levels::InScenePopup popup;
    popup.build(level);
    Sprite* hit = popup.addHitSprite(-1);
    EXPECT_EQ(hit->getPosition(), Vec2(319, 568));
    EXPECT_FALSE(hit->isVisible());
    EXPECT_EQ(hit->getParent(), popup.layer());
    // Read before opening, because opening moves the layer and the close must bring it back to
    // exactly this place.
    const Vec2 built = popup.layer()->getPosition();

    popup.open(frame, 0.5f);
    h.wait(2.1f);
    ASSERT_TRUE(popup.isOpen());
    bool closed = false, next = false;
    // Counted from this call, the dimmer is almost clear at 0.95 s, the clip has played and the
    // lock is gone by 1.05 s, the popup is closed by 1.55 s and the last callback has run by 2.05
    // s. The two callbacks are separate steps: closed comes first and next about half a second
    // later.
    popup.closeAfterDimming(
        frame, [&closed] { closed = true; }, [&next] { next = true; });
    EXPECT_TRUE(frame.isBusy());
    h.wait(0.95f);
    EXPECT_FALSE(played("close_popup.mp3"));
    EXPECT_LT(popup.dimmer()->getOpacity(), 20);
    h.wait(0.1f);
    EXPECT_TRUE(played("close_popup.mp3"));
    EXPECT_FALSE(frame.isBusy()) << "the lock is the dimmer's 1 s only";
    h.wait(0.5f);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(popup.isOpen());
    EXPECT_EQ(popup.layer()->getPosition(), built);
    // Checked between the two callbacks, so running both at once would fail.
    EXPECT_FALSE(next);
    h.wait(0.5f);
    EXPECT_TRUE(next);
}

TEST_F(PiecesBench, WaterDropsShownAndHiddenWhereTheHitSpriteMeetsThem) {
    // The first two drops lie 10 by 5 apart so that one hit sprite between them meets both; the
    // other two are far from everything.
    const std::array<Vec2, 4> places{Vec2(100, 100), Vec2(110, 105), Vec2(400, 400),
                                     Vec2(600, 900)};
    levels::WaterDrops drops;
    drops.build(frame.gameLayer(), places);
    EXPECT_EQ(drops.shownCount(), 0);
    Sprite* hit = frame.hitSprite() != nullptr ? frame.hitSprite() : frame.addHitSprite();
    hit->setPosition(105, 102);
    // The result counts the drops this call changed, not the drops under the hit sprite, which is
    // why the same call then gives 0.
    EXPECT_EQ(drops.showTouched(hit), 2) << "one event shows every drop it meets";
    EXPECT_EQ(drops.showTouched(hit), 0) << "a shown drop does not count again";
    hit->setPosition(400, 400);
    EXPECT_EQ(drops.hideTouched(hit), 0) << "a hidden drop does not count for the dryer";
    drops.showAll();
    EXPECT_EQ(drops.shownCount(), 4);
    // At (400, 400) the hit sprite meets drop 3 and no other, so one of the four shown drops goes.
    EXPECT_EQ(drops.hideTouched(hit), 1);
    // The drops trickle: after 0.1 n + 0.25 s drop n is on its way down.
    h.wait(0.35f);
    EXPECT_LT(drops.drop(1)->getPositionY(), 100.0f);
    // Drop 4 starts at 0.1 x 4 + 0.25 = 0.65 s, so at 0.35 s it has not moved, while drop 1
    // started at 0.35 s.
    EXPECT_EQ(drops.drop(4)->getPositionY(), 900.0f);
    h.wait(0.3f);
    EXPECT_EQ(drops.drop(1)->getPositionY(), 100.0f) << "back up after its slip";
    drops.hideAll();
    EXPECT_EQ(drops.shownCount(), 0);
}

TEST_F(PiecesBench, ARevealGrowsInItsDirectionAndANewOneReplacesIt) {
    levels::ProgressReveal reveal;
    int shown = 0;
    // The change rate (0, 1) varies the bar in y alone, and the midpoint's y of 0 sets the edge it
    // grows from.
    platform::ProgressTimer* first =
        reveal.reveal(frame.gameLayer(), "V8_Decoration_UseItm_1_3.png", {313, 282}, 0, {1, 0},
                      {0, 1}, [&] { ++shown; });
    EXPECT_EQ(first->getType(), platform::ProgressTimer::Type::Bar);
    EXPECT_EQ(first->getMidpoint(), Vec2(1, 0));
    EXPECT_EQ(first->getBarChangeRate(), Vec2(0, 1));
    h.wait(0.4f);
    // Half shown after 0.4 s means a full reveal takes about 0.8 s.
    EXPECT_NEAR(first->getPercentage(), 50.0f, 3.0f);
    platform::ProgressTimer* second =
        reveal.reveal(frame.gameLayer(), "V8_Decoration_UseItm_1_4.png", {313, 282}, 0, {1, 0},
                      {0, 1}, [&] { ++shown; });
    EXPECT_EQ(reveal.current(), second);
    int reveals = 0;
    // The reveals are counted among the layer's children, since the pointer to the first may no
    // longer be valid once it has been replaced.
    for (platform::Node* child : frame.gameLayer()->getChildren()) {
        if (dynamic_cast<platform::ProgressTimer*>(child) != nullptr) ++reveals;
    }
    EXPECT_EQ(reveals, 1) << "the running reveal was replaced";
    h.wait(0.85f);
    EXPECT_EQ(second->getPercentage(), 100.0f);
    // The first reveal would have ended at 0.8 s and 1.25 s have passed, so a count of 1 shows
    // that its callback was dropped with it.
    EXPECT_EQ(shown, 1) << "the replaced reveal never finishes";
}

TEST_F(PiecesBench, PanelToolPickedFollowedReleasedAndUsedUp) {
    levels::InScenePopup popup;
    popup.build(level);
    Sprite* hit = popup.addHitSprite();
    levels::PopupPanelTool tool;
    tool.build(popup.layer(), "V7_PoolPop_Pnl_Tool_1.png", "V7_PoolPop_Use_Tool_1.png", {520, 654});
    EXPECT_FALSE(tool.canPick({520, 654})) << "254 at the build";
    EXPECT_FALSE(tool.use()->isVisible());
    // Ready at the call: the pick on the next line works with no wait for the pulse.
    tool.makeReady(0.5f);
    ASSERT_TRUE(tool.canPick({520, 654}));
    // A scale left over from another tool; the pick has to set it back to 1, or the hit area would
    // be twice as wide.
    hit->setScale(2);
    tool.pick({520, 654}, hit);
    EXPECT_TRUE(tool.isHeld());
    EXPECT_FLOAT_EQ(hit->getScale(), 1.0f);
    EXPECT_FALSE(tool.panel()->isVisible());
    EXPECT_TRUE(tool.use()->isVisible());
    // The carried picture rides 50 above the finger unless told otherwise: 654 + 50 = 704.
    EXPECT_EQ(tool.use()->getPosition(), Vec2(520, 704));
    tool.release();
    EXPECT_FALSE(tool.isHeld());
    EXPECT_TRUE(tool.panel()->isVisible());
    // After a release the carried picture is parked and the panel picture shows again, so the tool
    // can be picked anew.
    EXPECT_EQ(tool.use()->getPosition(), levels::kParked);

    tool.pick({520, 654}, hit, 50, /*hidePanel=*/false);
    EXPECT_TRUE(tool.panel()->isVisible()) << "a towel stays on its slot while used";
    tool.useUp();
    EXPECT_EQ(tool.panel()->getOpacity(), levels::kUsedUp);
    // Used up also means still: the pulse has to end, and the panel stays on its slot at the
    // dimmed opacity.
    EXPECT_EQ(tool.panel()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(tool.panel()->getPosition(), Vec2(520, 654));
    EXPECT_FALSE(tool.canPick({520, 654}));
}

TEST_F(PiecesBench, RingTargetsAreTheRingsBoxesWhetherTurnedOrNot) {
    Sprite* hit = frame.addHitSprite();
    std::array<Sprite*, 3> targets{sprite("V8_Pavda_Tree.png", {524, 445}),
                                   sprite("V8_Pavda_Tree.png", {428, 252}),
                                   sprite("V8_Pavda_Tree.png", {409, 100})};
    // Ring n is laid on target n; the lookup pairs them by this number and returns it, with 0 for
    // no target.
    for (int n = 1; n <= 3; ++n)
        frame.showIndicator(n, targets[std::size_t(n - 1)]->getPosition(), 0);
    struct Case {
        const char* name;
        float turnedBy;
        Vec2 hitAt;
        int expected;
    };
    const Case cases[] = {
        {"onRing2", 0, {428, 252}, 2},
        {"onRing2At45", 45, {428, 252}, 2},
        {"justOutsideEveryRing", 45, {428, 252 + 120}, 0},
        {"onRing1", 0, {524, 445}, 1},
    };
    for (const Case& c : cases) {
        for (int n = 1; n <= 3; ++n) {
            // Ends the ring's own turning, so the angle set next is the one the case is about.
            frame.indicator(n)->stopAllActions();
            frame.indicator(n)->setRotation(c.turnedBy);
        }
        hit->setPosition(c.hitAt);
        EXPECT_EQ(levels::ringTargetAt(frame, hit, targets), c.expected) << c.name;
    }
    hit->setPosition(428, 252);
    // Hiding keeps the ring in place, and the lookup uses the place, not the visibility.
    frame.hideIndicators();
    EXPECT_EQ(levels::ringTargetAt(frame, hit, targets), 2) << "a hidden ring still aims";
    targets[1]->setOpacity(levels::kWaiting);
    EXPECT_EQ(levels::ringTargetAt(frame, hit, targets), 0) << "a dug target does nothing";
    // The caller's own test takes the place of the default one, so a waiting target counts again
    // as long as its opacity is at least 10.
    EXPECT_EQ(levels::ringTargetAt(frame, hit, targets,
                                   [](const Sprite* s) { return s->getOpacity() >= 10; }),
              2);
}

TEST_F(PiecesBench, FullSizeCopyFliesWithoutGrowingAndGoes) {
    levels::DecorationPanel deco;
    deco.build(frame.gameLayer(), levels::DecorationLook{});
    bool landed = false;
    deco.flyFullSizeCopy("V8_Decoration_UseItm_5_2.png", 500, 200, {425, 628},
                         [&landed] { landed = true; });
    Sprite* copy = nullptr;
    for (platform::Node* child : frame.gameLayer()->getChildren()) {
        // The copy is not returned, so it is found by its z of 1. Another child at z 1 added later
        // would be taken instead.
        if (child->getLocalZOrder() == 1) copy = dynamic_cast<Sprite*>(child);
    }
    ASSERT_NE(copy, nullptr) << "the copy flies at z 1";
    // It starts at the sub panel's x and at 500 + 200 = 700, not at the place it flies to.
    EXPECT_EQ(copy->getPosition(), Vec2(deco.subPanel()->getPositionX(), 700));
    // Looked at in mid-flight, because a copy that grew on the way could still end at the right
    // scale.
    h.wait(0.25f);
    EXPECT_FLOAT_EQ(copy->getScale(), 1.0f);
    h.wait(0.3f);
    EXPECT_TRUE(landed);
}

TEST_F(PiecesBench, BenchPartsFitOnlyTheirOwnSilhouetteAndTurnHomeOtherwise) {
    Sprite* own = sprite("V8_BPop_Use_Itm_1.png", {333, 723});
    Sprite* other = sprite("V8_BPop_Use_Itm_3.png", {166, 565});
    // Each colour takes 0.5 s: the first is reached at 0.5 s and the second at 1 s.
    levels::blinkBetween(own, 0.5f, {0, 0, 0}, {50, 10, 10});
    h.wait(0.5f);
    EXPECT_EQ(own->getColor(), (platform::Color3B{0, 0, 0}));
    h.wait(0.5f);
    EXPECT_EQ(own->getColor(), (platform::Color3B{50, 10, 10}));

    Sprite* part = sprite("V8_BPop_Panel_Itm_1.png", {323, 360});
    Sprite* idle = sprite("V8_BPop_Panel_Itm_2.png", {315, 306});
    // A long-running action on a second part makes it visible if the pick stops more than the part
    // it was given.
    idle->runAction(platform::RotateBy::create(5, 90));
    levels::pickPopupPieceAlone(part);
    EXPECT_TRUE(levels::isDragged(part));
    EXPECT_EQ(part->getLocalZOrder(), 10);
    EXPECT_EQ(idle->getNumberOfRunningActions(), 1u) << "the other parts are left alone";

    // The finger is 50 below the wrong silhouette, so the lifted part lies right on it. The answer
    // is still false, because the part is compared with its own silhouette.
    EXPECT_FALSE(levels::fitPopupPieceAway(part, other->getPosition() - Vec2(0, 50), 50, own));
    levels::returnPopupPieceTurning(part, {323, 360}, frame);
    EXPECT_TRUE(frame.isBusy());
    EXPECT_TRUE(played("Panel Exit.mp3"));
    h.wait(0.25f);
    // A full turn goes with the 0.5 s way home, so half the time gives 180 degrees.
    EXPECT_NEAR(part->getRotation(), 180.0f, 8.0f);
    h.wait(0.3f);
    // At 0.55 s the part is home but the lock still has a moment to run; by 0.65 s it is over.
    EXPECT_EQ(part->getPosition(), Vec2(323, 360));
    h.wait(0.1f);
    EXPECT_FALSE(frame.isBusy()) << "0.6 s lock";

    levels::pickPopupPieceAlone(part);
    // The same 50 lift now brings the part onto its own silhouette. A fit makes it vanish by
    // opacity and scale and ends the drag.
    EXPECT_TRUE(levels::fitPopupPieceAway(part, own->getPosition() - Vec2(0, 50), 50, own));
    EXPECT_EQ(part->getOpacity(), 0);
    EXPECT_FLOAT_EQ(part->getScale(), 0.0f);
    EXPECT_FALSE(levels::isDragged(part));
}

// The hall's clock and pot parts: a pick leaves every other part (and a pop-in) alone, a set
// part goes to 0 and is parked, one let go goes home under a 0.7 s lock with a plain move.
TEST_F(PiecesBench, SilhouettePartsPickedAloneSetAwayAndReturnedPlainly) {
    Sprite* shadow = sprite("V6_ClockPop_Itm_1.png", {200, 600});
    Sprite* part = sprite("V6_ClockPop_Pnl_Itm_1.png", {550, 700});
    Sprite* popping = sprite("V6_ClockPop_Pnl_Itm_2.png", {550, 600});
    popping->setScale(0);
    // The pop-in starts from scale 0 and no time passes before the check, so the scale must still
    // be 0 after the pick.
    popping->runAction(platform::ScaleTo::create(0.7f, 1.0f));
    // Kept for comparison: this pick leaves the z as it was, whereas pickPopupPieceAlone raises it
    // to 10.
    const int z = part->getLocalZOrder();
    levels::pickPopupPieceAsItIs(part, "V6_ClockPop_Itm_1.png");
    EXPECT_TRUE(levels::isDragged(part));
    EXPECT_TRUE(played("Tap Button.mp3"));
    EXPECT_EQ(part->getLocalZOrder(), z);
    EXPECT_EQ(popping->getNumberOfRunningActions(), 1u) << "its pop-in goes on";
    EXPECT_FLOAT_EQ(popping->getScale(), 0.0f);

    EXPECT_FALSE(levels::setPopupPieceAway(part, {400, 400}, {0, 30}, shadow));
    // A miss still moves the part to the finger plus the offset: (400, 400) + (0, 30).
    EXPECT_EQ(part->getPosition(), Vec2(400, 430));
    levels::returnPopupPiecePlain(part, {550, 700}, "V6_ClockPop_Pnl_Itm_1.png", frame);
    EXPECT_FALSE(levels::isDragged(part));
    EXPECT_TRUE(frame.isBusy());
    // Halfway between (400, 430) and (550, 700) is (475, 565), which is what a move at even speed
    // reaches after 0.25 of 0.5 s.
    h.wait(0.25f);
    // A plain move: halfway in half the time.
    EXPECT_NEAR(part->getPositionX(), 475.0f, 8.0f);
    EXPECT_NEAR(part->getPositionY(), 565.0f, 8.0f);
    h.wait(0.3f);
    EXPECT_EQ(part->getPosition(), Vec2(550, 700));
    // Home at 0.55 s but still locked; the lock outlasts the move and ends before 0.75 s.
    EXPECT_TRUE(frame.isBusy());
    h.wait(0.2f);
    EXPECT_FALSE(frame.isBusy()) << "0.7 s lock";

    levels::pickPopupPieceAsItIs(part);
    // The offset puts the part at (200, 600), the centre of its shadow. On a fit it is parked as
    // well as made clear, so nothing remains at the shadow to touch.
    EXPECT_TRUE(levels::setPopupPieceAway(part, {200, 570}, {0, 30}, shadow));
    EXPECT_EQ(part->getOpacity(), 0);
    EXPECT_EQ(part->getPosition(), levels::kParked);
    EXPECT_FALSE(levels::isDragged(part));
    // A part not carried neither follows nor returns.
    EXPECT_FALSE(levels::setPopupPieceAway(part, {200, 570}, {0, 30}, shadow));
    levels::returnPopupPiecePlain(part, {550, 700}, "V6_ClockPop_Pnl_Itm_1.png", frame);
    // A return for a part that is not carried must not fetch a finished one back from its parking
    // place.
    EXPECT_EQ(part->getPosition(), levels::kParked);
}

// A popup's tool steps as table rows: the tool comes in, is picked only where it is ready
// and under the finger, carries the hit sprite at the row's offset and scale, and meets its
// target through the hit sprite, not through the tool.
struct PopupToolCase {
    const char* name;
    // Filled in order with picture, home, hit offset, hit scale, lift and the distance it leaves
    // by; rows that stop early take the defaults.
    levels::PopupToolStep step;
    Vec2 touch;  // where the finger comes down
    Vec2 to;     // where it moves
    bool picked;
    // Must be false wherever picked is false, since a tool that is not carried moves no hit
    // sprite.
    bool meetsTarget;  // the hit sprite over the 40 x 40 target at (300, 500)
};

// The towel's hit sprite lands at (300, 450) + (0, 50) and the spray's at (420, 480) + (-120, 20),
// both the target's centre (300, 500). The floor tool itself lies on the target, but its hit
// sprite is at (165, 400) and misses.
const PopupToolCase kPopupToolCases[] = {
    {"TowelRidesAboveTheFinger",
     {"V1_Towel.png", {520, 580}, {0, 50}, 2.5f},
     {520, 580},
     {300, 450},
     true,
     true},
    {"SprayHitAtItsNozzle",
     {"V1_WaterSprey_1.png", {520, 580}, {-120, 20}},
     {520, 580},
     {420, 480},
     true,
     true},
    {"FloorToolUnderTheFinger",
     {"V10_FloorCrackPop_Tool_1.png", {520, 580}, {-135, -100}, 1, {0, 0}, {-1500, 0}},
     {520, 580},
     {300, 500},
     true,
     false},
    {"TouchBesideTheTool",
     {"V1_Towel.png", {520, 580}, {0, 50}},
     {400, 580},
     {300, 450},
     false,
     false},
};

// PiecesBench supplies the test fixture and the second base just the row, so the test class has a
// single gtest Test base.
class PopupToolTable : public PiecesBench, public ::testing::WithParamInterface<PopupToolCase> {};

TEST_P(PopupToolTable, PickFollowAndMeetTheTarget) {
    const PopupToolCase& c = GetParam();
    Sprite* tool = sprite(c.step.picture, c.step.home + Vec2(1000, 0));
    tool->setOpacity(levels::kWaiting);
    Sprite* hit = sprite("Dummy.png", levels::kParked);
    Sprite* target = sprite("Dummy.png", {300, 500});
    // A fixed size makes the target's box known, whatever the size of the picture.
    target->setContentSize({40, 40});
    // The touch is at the home place, but the tool is still 1000 to the right and at waiting
    // opacity.
    EXPECT_FALSE(levels::pickPopupTool(tool, hit, c.step, c.step.home)) << "not there yet";
    levels::bringPopupToolIn(tool, c.step);
    h.wait(0.6f);
    EXPECT_TRUE(played(levels::sounds::kToolEntry));
    EXPECT_EQ(tool->getPosition(), c.step.home);
    EXPECT_EQ(levels::pickPopupTool(tool, hit, c.step, c.touch), c.picked);
    EXPECT_EQ(levels::isDragged(tool), c.picked);
    EXPECT_EQ(levels::followPopupTool(tool, hit, c.step, c.to, target), c.meetsTarget);
    if (!c.picked) {
        // The test ends here for such a row; the steps below need a carried tool.
        EXPECT_EQ(hit->getPosition(), levels::kParked) << "a tool not carried moves nothing";
        return;
    }
    EXPECT_FLOAT_EQ(hit->getScale(), c.step.hitScale);
    EXPECT_FLOAT_EQ(tool->getScale(), 1.0f) << "its pulse stopped";
    EXPECT_EQ(tool->getPosition(), c.to + c.step.lift);
    EXPECT_EQ(hit->getPosition(), c.to + c.step.hitOffset);
    // Without a target the result only tells whether the tool is carried, and the same call gives
    // false once it has been sent back.
    EXPECT_TRUE(levels::followPopupTool(tool, hit, c.step, c.to)) << "no target: carried";
    EXPECT_TRUE(levels::slidePopupToolBack(tool, c.step.home, frame));
    EXPECT_FALSE(levels::followPopupTool(tool, hit, c.step, c.to, nullptr));
    h.wait(0.7f);  // home again, past the lock

    // Its step done, the tool leaves by the row's distance.
    ASSERT_TRUE(levels::pickPopupTool(tool, hit, c.step, c.step.home));
    bool gone = false;
    levels::sendPopupToolAway(tool, c.step, [&gone] { gone = true; });
    EXPECT_FALSE(levels::isDragged(tool));
    EXPECT_EQ(tool->getOpacity(), levels::kWaiting);
    h.wait(0.45f);
    // The search covers the whole test so far, so this also shows that sliding the tool back did
    // not use the exit clip.
    EXPECT_FALSE(played(levels::sounds::kPanelExit));
    h.wait(0.6f);
    EXPECT_TRUE(played(levels::sounds::kPanelExit));
    EXPECT_TRUE(gone);
    // The leaving distance is added to home: the floor tool goes 1500 to the left.
    EXPECT_EQ(tool->getPosition(), c.step.home + c.step.away);
}

// The row's name becomes part of the test name, so it has to be unique and made of letters and
// digits without spaces.
INSTANTIATE_TEST_SUITE_P(Steps, PopupToolTable, ::testing::ValuesIn(kPopupToolCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
