// The level-scene skeleton: praise vocal, round indicators, busy lock and the completion.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "game/app/Globals.hpp"
#include "game/levels/common/LevelFrame.hpp"
#include "tests/support/Harness.hpp"

namespace {

// Runs a level frame on a live scene and checks what its calls leave behind: sprite state, the
// input lock, stored settings and the effect lines in the harness trace. Each test starts alike,
// with globals reset, the background, rings, praise particle and falling stars added, and the
// scene then started. The tests move time on with h.wait, and successive waits add up, so a timing
// check depends on the waits before it. Tests that set WhichLevel rely on the reset at both ends
// of the bench to keep their level from reaching the next test.
class FrameBench : public ::testing::Test {
protected:
    FrameBench() {
        resetGlobals();
        level = platform::Layer::create();
        platform::Scene* scene = platform::Scene::create();
        scene->addChild(level);
        frame.begin(level);
        frame.addBackground("V1_Background.png");
        frame.addRoundIndicators();
        frame.addPraiseParticle();
        frame.addFallingStars();
        h.run(scene);
    }
    ~FrameBench() override { resetGlobals(); }

    std::vector<std::string> effects() { return h.trace().linesOf("effect"); }

    testsupport::Harness h;
    platform::Layer* level = nullptr;
    // Declared after the harness, so it is built after it and destroyed before it. Keep that
    // order, as the frame's nodes run under the harness.
    levels::LevelFrame frame;
};

TEST_F(FrameBench, BusyForTheFirstThreeSeconds) {
    EXPECT_TRUE(frame.isBusy());
    // 2.9 s falls just inside the 3 s lock and the further 0.2 s makes 3.1 s, just outside it.
    h.wait(2.9f);
    EXPECT_TRUE(frame.isBusy());
    h.wait(0.2f);
    EXPECT_FALSE(frame.isBusy());
    frame.lockInput(1.5f);
    EXPECT_TRUE(frame.isBusy()) << "a lock holds from the moment it is asked for";
}

TEST_F(FrameBench, PraiseVocalStopsTheClipPlayedLastAndDrawsAllFive) {
    std::set<std::string> heard;
    // 0 stands for no clip yet, so the first pass skips the check for a stop line.
    unsigned previous = 0;
    for (int i = 0; i < 60; ++i) {
        frame.randomVocal();
        const auto lines = effects();
        if (previous != 0) {
            EXPECT_EQ(lines[lines.size() - 2].rfind("effect stop ", 0), 0u)
                << lines[lines.size() - 2];
            // The space in front keeps a short id from matching the tail of a longer one: 5 is not
            // found in 15.
            EXPECT_NE(lines[lines.size() - 2].find(" " + std::to_string(previous)),
                      std::string::npos);
        }
        // The line is cut before .mp3, so whatever follows the clip name cannot make one clip
        // count twice.
        heard.insert(lines.back().substr(0, lines.back().find(".mp3")));
        previous = frame.lastPraiseClip();
    }
    // With even draws among five clips, the chance that 60 draws miss one is about 5 x 0.8^60, or
    // 1 in 100,000.
    EXPECT_EQ(heard.size(), 5u);
}

TEST_F(FrameBench, IndicatorsTurnClockwiseWhenOddAndBackWhenEven) {
    frame.showIndicator(1, {100, 100}, 0);
    frame.showIndicator(2, {200, 100}, 0.5f);
    EXPECT_TRUE(frame.indicator(1)->isVisible());
    EXPECT_FALSE(frame.indicator(2)->isVisible());
    // Ring 2 appears after its 0.5 s delay, which leaves it half a second to turn before the signs
    // are compared.
    h.wait(1.0f);
    EXPECT_TRUE(frame.indicator(2)->isVisible());
    EXPECT_GT(frame.indicator(1)->getRotation(), 0.0f);
    EXPECT_LT(frame.indicator(2)->getRotation(), 0.0f);
    frame.hideIndicators();
    for (int n = 1; n <= frame.indicatorCount(); ++n) {
        EXPECT_FALSE(frame.indicator(n)->isVisible());
        // A hidden ring must hold no action either, or it would go on turning unseen.
        EXPECT_EQ(frame.indicator(n)->getNumberOfRunningActions(), 0u);
    }
    // Nothing is expected afterwards; the test passes if the call simply returns.
    frame.showIndicator(15, {0, 0}, 0);  // no such indicator: ignored
}

// A tool picked up marks the spots it still has to work: those not cleared, or with onlyReady
// those still at full opacity (a spray's spots, which it only makes wet).
TEST_F(FrameBench, RingsMarkTheSpotsLeftAtOnce) {
    const std::uint8_t opacities[] = {255, 0, 120, 255};
    std::array<platform::Sprite*, 4> spots{};
    for (std::size_t i = 0; i < spots.size(); ++i) {
        spots[i] = platform::Sprite::create();
        spots[i]->setPosition(100 * float(i + 1), 300);
        spots[i]->setOpacity(opacities[i]);
        level->addChild(spots[i]);
    }
    struct Case {
        bool onlyReady;
        std::array<bool, 4> ringed;
    };
    // Spots 1 to 4 have opacities 255, 0, 120 and 255. The plain call rings 1, 3 and 4, while
    // onlyReady drops the half-faded spot 3.
    for (const Case& c :
         {Case{false, {true, false, true, true}}, Case{true, {true, false, false, true}}}) {
        SCOPED_TRACE(c.onlyReady);
        // Without this, ring 3 would still be showing from the first case and fail the second.
        frame.hideIndicators();
        frame.showIndicatorsOnSpotsLeft(spots, c.onlyReady);
        for (std::size_t i = 0; i < spots.size(); ++i) {
            // Ring n belongs to spot n, so a cleared spot leaves a gap and the later rings do not
            // move up.
            const platform::Sprite* ring = frame.indicator(int(i + 1));
            EXPECT_EQ(ring->isVisible(), c.ringed[i]) << "spot " << i + 1;
            if (c.ringed[i]) {
                EXPECT_EQ(ring->getPosition(), spots[i]->getPosition());
            }
        }
        EXPECT_FALSE(frame.indicator(5)->isVisible());
    }
}

TEST_F(FrameBench, CompletionStoresTheKeyOfTheChosenLevelAndCheers) {
    WhichLevel = 12;
    frame.completeLevel();
    EXPECT_TRUE(platform::SettingsStore::instance().getBool("LevelComplate_12"));
    const auto lines = h.trace().lines();
    const auto stored = std::find(lines.begin(), lines.end(), "settingBool LevelComplate_12 true");
    ASSERT_NE(stored, lines.end());
    // The search starts at the stored line, so a flush made before the key was written does not
    // count.
    EXPECT_NE(std::find(stored, lines.end(), "settingsFlushed"), lines.end());
    EXPECT_EQ(effects().back().rfind("effect play cheer.mp3", 0), 0u);
    EXPECT_TRUE(frame.fallingStars()->isActive());
}

TEST_F(FrameBench, HandHintFormsFlippedHiddenOrParkedAbovePopups) {
    platform::Sprite* flipped = frame.addFlippedHandHint();
    EXPECT_TRUE(flipped->isFlippedY());
    EXPECT_FALSE(flipped->isVisible());
    EXPECT_EQ(flipped->getPosition(), platform::Vec2(456, 798));
    EXPECT_FLOAT_EQ(flipped->getScale(), 0.7f);
    EXPECT_EQ(flipped->getLocalZOrder(), levels::kHintZ);

    platform::Sprite* parked = frame.addParkedHandHint();
    EXPECT_FALSE(parked->isFlippedY());
    EXPECT_TRUE(parked->isVisible()) << "shown, but far out of sight";
    EXPECT_EQ(parked->getPosition(), levels::kParked);
    EXPECT_FLOAT_EQ(parked->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(parked->getGlobalZOrder(), 10.0f);
    // handHint gives the hint added last; the flipped one is no longer reachable through it.
    EXPECT_EQ(frame.handHint(), parked);
}

TEST_F(FrameBench, RingsRaisedAbovePopupsAndTheSlowRingTurnsOnePerThreeSeconds) {
    EXPECT_FLOAT_EQ(frame.indicator(1)->getGlobalZOrder(), 0.0f);
    frame.setIndicatorsGlobalZ(10);
    for (int n = 1; n <= frame.indicatorCount(); ++n) {
        EXPECT_FLOAT_EQ(frame.indicator(n)->getGlobalZOrder(), 10.0f);
    }
    frame.showIndicatorTurning(1, {316, 635}, 3.0f, 5);
    EXPECT_TRUE(frame.indicator(1)->isVisible());
    // The ring's own z of 5 replaces the 10 just given to all rings.
    EXPECT_FLOAT_EQ(frame.indicator(1)->getGlobalZOrder(), 5.0f);
    h.wait(1.5f);
    // Half of a 3 s turn is 180 degrees; the margin of 4 allows for time moving in frame steps.
    EXPECT_NEAR(frame.indicator(1)->getRotation(), 180.0f, 4.0f);
    frame.showIndicatorTurning(99, {0, 0}, 3.0f, 5);  // no such ring: ignored
}

TEST_F(FrameBench, PraiseParticleCanDrawAbovePopups) {
    EXPECT_FLOAT_EQ(frame.praiseParticle()->getGlobalZOrder(), 0.0f) << "levels 1 to 4";
    EXPECT_FLOAT_EQ(frame.addPraiseParticle({320, 550}, 15)->getGlobalZOrder(), 15.0f);
    // The extra particles are added on the next line, so this call must cope with finding none.
    frame.extraPraiseAt(1, {10, 10});  // not built: nothing happens
    frame.addExtraPraiseParticles();
    frame.extraPraiseAt(2, {593, 769});
    EXPECT_EQ(frame.extraPraise(2)->getPosition(), platform::Vec2(593, 769));
    EXPECT_TRUE(frame.extraPraise(2)->isActive());
    EXPECT_FALSE(frame.extraPraise(1)->isActive());
}

TEST_F(FrameBench, CompletionStepRunsOnceThenLeavesEverythingAlone) {
    WhichLevel = 7;
    EXPECT_FALSE(frame.levelDone());
    EXPECT_TRUE(frame.completeOnce());
    EXPECT_TRUE(frame.levelDone());
    // Counts taken after the first completion are compared after the second, so a repeated cheer
    // or store shows even though the key itself would look the same.
    const auto cheered = effects().size();
    const auto stores = h.trace().linesOf("settingBool").size();
    EXPECT_FALSE(frame.completeOnce());
    EXPECT_EQ(effects().size(), cheered) << "no second cheer";
    EXPECT_EQ(h.trace().linesOf("settingBool").size(), stores) << "nothing stored again";
    EXPECT_TRUE(platform::SettingsStore::instance().getBool("LevelComplate_7"));
}

}  // namespace
