// The garden played through touches from chosen starting states: the crack remover's load over
// two cracks, where it is aimed loaded and unloaded, the bench that opens once, the house that
// answers only after it, and the decoration's reveals.
#include <gtest/gtest.h>

#include "game/app/Globals.hpp"
#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "tests/game/levels/pool_garden/PoolGardenAccess.hpp"
#include "tests/support/Harness.hpp"

namespace {

using platform::Vec2;
using Task = GardenClean_View8::Task;

constexpr int kCrackRemover = 3;
constexpr Vec2 kCrackFinger[] = {{505, 403}, {335, 287}};  // the hit sprite on each crack's ring
constexpr Vec2 kDipFinger{185, 240};                       // the hit sprite on the dip arrow

class GardenBench : public ::testing::Test {
protected:
    GardenBench() {
        resetGlobals();
        WhichLevel = 8;
        platform::Scene* scene = GardenClean_View8::createScene();
        h.run(scene);
        level = dynamic_cast<GardenClean_View8*>(scene->getChildren()[0]);
        h.wait(3.1f);  // past the first lock
    }
    ~GardenBench() override { resetGlobals(); }

    bool played(const std::string& clip) {
        for (const auto& line : h.trace().linesOf("effect")) {
            if (line.find(clip) != std::string::npos) return true;
        }
        return false;
    }
    void movesAt(Vec2 p, int count) {
        for (int i = 0; i < count; ++i) h.move(p);
    }

    testsupport::Harness h;
    GardenClean_View8* level = nullptr;
};

TEST_F(GardenBench, OneLoadSpreadOverBothCracksStopsAtEmptyAndBothKeepTheirWear) {
    GardenAccess a(*level);
    a.offerTool(kCrackRemover);
    a.loaded() = true;
    a.load()->setOpacity(255);
    h.down(GardenAccess::toolHome(kCrackRemover));
    movesAt(kCrackFinger[0], 200);
    EXPECT_EQ(a.crack(1)->getOpacity(), 55);
    EXPECT_EQ(a.load()->getOpacity(), 55);
    movesAt(kCrackFinger[1], 60);
    EXPECT_EQ(a.load()->getOpacity(), 0) << "an empty load does not wrap round to 255";
    EXPECT_EQ(a.crack(1)->getOpacity(), 55);
    EXPECT_EQ(a.crack(2)->getOpacity(), 195);
    EXPECT_TRUE(levels::isDragged(a.tool(kCrackRemover)));
}

TEST_F(GardenBench, CrackRemoverWorksCracksOnlyLoadedAndDipsOnlyEmpty) {
    GardenAccess a(*level);
    a.offerTool(kCrackRemover);
    // Unloaded: the arrow over the scoop source shows; a crack under it does nothing.
    h.down(GardenAccess::toolHome(kCrackRemover));
    EXPECT_TRUE(a.frame().arrowHint()->isVisible());
    movesAt(kCrackFinger[0], 20);
    EXPECT_EQ(a.crack(1)->getOpacity(), 255);
    h.up(kCrackFinger[0]);
    EXPECT_FALSE(a.frame().arrowHint()->isVisible()) << "let go, the arrow hides";
    // Loaded (as after a dip, turned): over the arrow it does not dip again.
    a.loaded() = true;
    a.tool(kCrackRemover)->setRotation(-30);
    a.frame().arrowHint()->setPosition(120, 220);
    h.down(GardenAccess::toolHome(kCrackRemover));
    movesAt(kDipFinger, 10);
    EXPECT_TRUE(levels::isDragged(a.tool(kCrackRemover)));
    EXPECT_FALSE(played("Mixer lid close.mp3"));
    h.up(kDipFinger);
    EXPECT_TRUE(a.loaded()) << "released, it stays loaded";
    EXPECT_FLOAT_EQ(a.tool(kCrackRemover)->getRotation(), -30.0f);
    // Unloaded again, over the arrow: the dip.
    a.loaded() = false;
    h.down(GardenAccess::toolHome(kCrackRemover));
    movesAt(kDipFinger, 3);
    EXPECT_TRUE(a.loaded());
    EXPECT_FALSE(levels::isDragged(a.tool(kCrackRemover)));
    h.wait(0.6f);
    EXPECT_TRUE(played("Mixer lid close.mp3"));
}

TEST_F(GardenBench, TheBenchOpensOnceAndTheHouseAnswersOnlyAfterItOnce) {
    GardenAccess a(*level);
    a.enter(Task::Bench);
    a.bench()->setOpacity(levels::kReady);
    const Vec2 inHouse{223, 899};
    h.tap(inHouse);
    h.wait(1.5f);
    EXPECT_FALSE(a.housePopup().isOpen()) << "not before the bench";
    h.tap({425, 628});
    EXPECT_TRUE(a.benchOpened());
    h.wait(1.2f);
    ASSERT_TRUE(a.benchPopup().isOpen());
    h.wait(0.4f);       // the parts jump onto the tray
    h.tap({900, 100});  // outside the close-up: nothing
    // A part onto another part's silhouette is refused and turns home.
    h.drag({323, 360}, {166, 565 - 50}, 8);
    EXPECT_TRUE(played("Panel Exit.mp3")) << "taken, refused and sent home";
    EXPECT_EQ(a.benchPopup().part(1)->getOpacity(), levels::kReady);
    h.wait(0.7f);
    const Vec2 homes[] = {{323, 360}, {315, 306}, {175, 225}, {308, 230}, {439, 228}};
    const Vec2 shadows[] = {{333, 723}, {359.6f, 639}, {166, 565}, {137, 674}, {521, 560}};
    for (int n = 0; n < 5; ++n) {
        h.drag(homes[n], shadows[n] - Vec2(0, 50), 8);
        h.wait(0.1f);
    }
    h.wait(2.2f);
    EXPECT_FALSE(a.benchPopup().isOpen());
    EXPECT_TRUE(a.houseReady());
    h.tap({425, 628});
    h.wait(1.5f);
    EXPECT_FALSE(a.benchPopup().isOpen()) << "the bench opens once";
    h.tap(inHouse);
    EXPECT_FALSE(a.houseReady());
    h.wait(1.2f);
    EXPECT_TRUE(a.housePopup().isOpen());
}

TEST_F(GardenBench, ASecondPathDesignReplacesTheFirstRevealAndTheSlotStaysHidden) {
    GardenAccess a(*level);
    a.enter(Task::Decoration);
    a.applyDesign(1, 3);
    platform::ProgressTimer* first = a.pathReveal().current();
    ASSERT_NE(first, nullptr);
    h.wait(0.3f);
    a.applyDesign(1, 4);
    EXPECT_NE(a.pathReveal().current(), first);
    int reveals = 0;
    for (platform::Node* child : a.frame().gameLayer()->getChildren()) {
        if (dynamic_cast<platform::ProgressTimer*>(child) != nullptr) ++reveals;
    }
    EXPECT_EQ(reveals, 1);
    EXPECT_FALSE(a.slot(1)->isVisible());
    EXPECT_EQ(a.slot(1)->getOpacity(), levels::kReady) << "decorated at the tap";
}

// Move events each garden spot takes under its tool, the finger held where the tool's hit
// sprite lies on the spot.
struct SpotCase {
    const char* name;
    int tool;
    Vec2 finger;
    platform::Sprite* (GardenAccess::*spot)(int) const;
    int events;
};
const SpotCase kSpotCases[] = {
    {"BrushOnItsFirstSpot", 1, {231, 576}, &GardenAccess::brushDirt, 245},
    {"AxeOnTheFirstCutTree", 2, {97, 563}, &GardenAccess::cutTree, 82},
    {"BroomOnItsFirstSpot", 4, {180, 863}, &GardenAccess::broomDirt, 245},
};

class GardenSpots : public GardenBench, public ::testing::WithParamInterface<SpotCase> {};

TEST_P(GardenSpots, EventsUntilTheSpotIsCleared) {
    const SpotCase& c = GetParam();
    GardenAccess a(*level);
    a.offerTool(c.tool);
    platform::Sprite* spot = (a.*c.spot)(1);
    const Vec2 grip = c.tool == 2 ? Vec2(528, 472)
                                  : (c.tool == 4 ? Vec2(579, 423) : GardenAccess::toolHome(c.tool));
    h.down(grip);
    ASSERT_TRUE(levels::isDragged(a.tool(c.tool)));
    int events = 0;
    while (spot->getOpacity() != 0 && events < 400) {
        h.move(c.finger);
        ++events;
    }
    EXPECT_EQ(events, c.events);
}

INSTANTIATE_TEST_SUITE_P(Tools, GardenSpots, ::testing::ValuesIn(kSpotCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(GardenBench, TheJugGrowsEveryRoseUnderItInOneMoveIn96Events) {
    GardenAccess a(*level);
    a.offerTool(7);
    // The second rose set beside the first, both under the jug's wide hit sprite.
    a.rose(2)->setPosition(178, 421);
    a.growth(2)->setPosition(178, 421);
    h.down(GardenAccess::toolHome(7));
    const Vec2 finger{158 + 180, 431 + 40};
    for (int event = 1; event <= 95; ++event) h.move(finger);
    EXPECT_LT(a.growth(1)->getScale(), 0.95f);
    EXPECT_FLOAT_EQ(a.growth(1)->getScale(), a.growth(2)->getScale()) << "they grow together";
    h.move(finger);
    EXPECT_FLOAT_EQ(a.growth(1)->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(a.growth(2)->getScale(), 1.0f);
    EXPECT_EQ(a.rose(1)->getOpacity(), levels::kWaiting);
    EXPECT_EQ(a.rose(2)->getOpacity(), levels::kWaiting);
    EXPECT_FALSE(levels::isDragged(a.tool(7))) << "both grown: the jug leaves";
}

}  // namespace
