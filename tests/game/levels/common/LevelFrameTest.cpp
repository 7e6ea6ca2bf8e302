// The level-scene skeleton: praise vocal, round indicators, busy lock and the completion.
#include <gtest/gtest.h>

#include <set>

#include "game/app/Globals.hpp"
#include "game/levels/common/LevelFrame.hpp"
#include "tests/support/Harness.hpp"

namespace {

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
    levels::LevelFrame frame;
};

TEST_F(FrameBench, BusyForTheFirstThreeSeconds) {
    EXPECT_TRUE(frame.isBusy());
    h.wait(2.9f);
    EXPECT_TRUE(frame.isBusy());
    h.wait(0.2f);
    EXPECT_FALSE(frame.isBusy());
    frame.lockInput(1.5f);
    EXPECT_TRUE(frame.isBusy()) << "a lock holds from the moment it is asked for";
}

TEST_F(FrameBench, PraiseVocalStopsTheClipPlayedLastAndDrawsAllFive) {
    std::set<std::string> heard;
    unsigned previous = 0;
    for (int i = 0; i < 60; ++i) {
        frame.randomVocal();
        const auto lines = effects();
        if (previous != 0) {
            EXPECT_EQ(lines[lines.size() - 2].rfind("effect stop ", 0), 0u)
                << lines[lines.size() - 2];
            EXPECT_NE(lines[lines.size() - 2].find(" " + std::to_string(previous)),
                      std::string::npos);
        }
        heard.insert(lines.back().substr(0, lines.back().find(".mp3")));
        previous = frame.lastPraiseClip();
    }
    EXPECT_EQ(heard.size(), 5u);
}

TEST_F(FrameBench, IndicatorsTurnClockwiseWhenOddAndBackWhenEven) {
    frame.showIndicator(1, {100, 100}, 0);
    frame.showIndicator(2, {200, 100}, 0.5f);
    EXPECT_TRUE(frame.indicator(1)->isVisible());
    EXPECT_FALSE(frame.indicator(2)->isVisible());
    h.wait(1.0f);
    EXPECT_TRUE(frame.indicator(2)->isVisible());
    EXPECT_GT(frame.indicator(1)->getRotation(), 0.0f);
    EXPECT_LT(frame.indicator(2)->getRotation(), 0.0f);
    frame.hideIndicators();
    for (int n = 1; n <= frame.indicatorCount(); ++n) {
        EXPECT_FALSE(frame.indicator(n)->isVisible());
        EXPECT_EQ(frame.indicator(n)->getNumberOfRunningActions(), 0u);
    }
    frame.showIndicator(15, {0, 0}, 0);  // no such indicator: ignored
}

TEST_F(FrameBench, CompletionStoresTheKeyOfTheChosenLevelAndCheers) {
    WhichLevel = 12;
    frame.completeLevel();
    EXPECT_TRUE(platform::SettingsStore::instance().getBool("LevelComplate_12"));
    const auto lines = h.trace().lines();
    const auto stored = std::find(lines.begin(), lines.end(), "settingBool LevelComplate_12 true");
    ASSERT_NE(stored, lines.end());
    EXPECT_NE(std::find(stored, lines.end(), "settingsFlushed"), lines.end());
    EXPECT_EQ(effects().back().rfind("effect play cheer.mp3", 0), 0u);
    EXPECT_TRUE(frame.fallingStars()->isActive());
}

TEST_F(FrameBench, PraiseParticleDrawsAboveOtherParentsOnlyWhenAsked) {
    EXPECT_EQ(frame.praiseParticle()->getGlobalZOrder(), 0.0f) << "levels 1 to 4 keep 0";
    EXPECT_EQ(frame.praiseParticle()->getLocalZOrder(), levels::kPraiseParticleZ);
    levels::LevelFrame lifted;
    lifted.begin(platform::Layer::create());
    lifted.addPraiseParticle({320, 550}, 15);
    EXPECT_EQ(lifted.praiseParticle()->getGlobalZOrder(), 15.0f);
    EXPECT_EQ(lifted.praiseParticle()->getPosition(), platform::Vec2(320, 550));
}

}  // namespace
