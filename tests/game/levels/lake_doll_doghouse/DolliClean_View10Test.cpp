// Level 10, the doll house: the spray and towel on the two wet spots praise each spot once, the
// wheels and the door only in their order, and only all five categories complete it.
#include <gtest/gtest.h>

#include <vector>

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/lake_doll_doghouse/DolliClean_View10.hpp"
#include "tests/game/levels/lake_doll_doghouse/DecorationSteps.hpp"
#include "tests/game/levels/lake_doll_doghouse/LakeDollDogHouseAccess.hpp"
#include "tests/game/levels/rooms/RoomsBench.hpp"

using platform::Sprite;
using platform::Vec2;

namespace {

using A = DolliClean_View10Access;
using roomstest::Bench;

DolliClean_View10* start(Bench& b) {
    b.h().run(DolliClean_View10::createScene());
    DolliClean_View10* l = b.level<DolliClean_View10>();
    b.wait(3.1f);
    return l;
}

// Works every drop of the given dirts in turn with the held tool (hit sprite `hit` from the
// finger), `moves` events on each; returns the praise clips played meanwhile.
int workDrops(Bench& b, Vec2 home, Vec2 hit, std::vector<int> dirts, int moves) {
    constexpr Vec2 kDropPlaces[] = {{211, 844}, {220, 876}, {252, 873}, {287, 855},
                                    {158, 849}, {186, 867}, {42, 571},  {56, 586},
                                    {73, 592},  {103, 591}, {136, 586}, {138, 560}};
    const int before = lakedolltest::timesPlayed(b, "PARTICLE1.mp3");
    b.down(home);
    Vec2 at = home;
    for (int n : dirts) {
        for (int j = 1; j <= DolliClean_View10::kDropsPerDirt; ++j) {
            const Vec2 place = kDropPlaces[(n - 1) * DolliClean_View10::kDropsPerDirt + j - 1];
            const Vec2 finger = place - Vec2(0, 15) - hit;
            b.path(at, finger, 4);
            b.rub(finger, moves);
            at = finger;
        }
    }
    b.up(at);
    return lakedolltest::timesPlayed(b, "PARTICLE1.mp3") - before;
}

TEST(DollWetSpots, TheSprayPraisesEachSpotOnItsSixthDropOnly) {
    Bench b(10);
    DolliClean_View10* l = start(b);
    A::offerTool(*l, DolliClean_View10::DirtSpray, {535, 249});
    // Many moves over every drop: each spot is praised once, when its sixth drop shows.
    EXPECT_EQ(workDrops(b, {535, 249}, {-100, 100}, {1}, 20), 1);
    EXPECT_EQ(A::sprayDirt(*l, 1)->getOpacity(), levels::kWaiting);
    EXPECT_EQ(A::sprayDirt(*l, 2)->getOpacity(), levels::kReady);
    A::offerTool(*l, DolliClean_View10::DirtSpray, {535, 249});
    EXPECT_EQ(workDrops(b, {535, 249}, {-100, 100}, {1, 2}, 20), 1);
    EXPECT_EQ(A::sprayDirt(*l, 2)->getOpacity(), levels::kWaiting);
    for (int n = 1; n <= 2; ++n) {
        for (int j = 1; j <= DolliClean_View10::kDropsPerDirt; ++j) {
            EXPECT_TRUE(A::drop(*l, n, j)->isVisible()) << n << "," << j;
        }
    }
}

TEST(DollWetSpots, TheTowelClearsEachSpotOnceByTheWipeThatTakesItToFiveOrLess) {
    Bench b(10);
    DolliClean_View10* l = start(b);
    for (int n = 1; n <= 2; ++n) {
        A::sprayDirt(*l, n)->setOpacity(levels::kWaiting);
        for (int j = 1; j <= DolliClean_View10::kDropsPerDirt; ++j)
            A::drop(*l, n, j)->setVisible(true);
    }
    A::offerTool(*l, DolliClean_View10::DirtTowel, {535, 257});
    EXPECT_EQ(workDrops(b, {535, 257}, {0, 50}, {1}, 3), 1);
    EXPECT_EQ(A::sprayDirt(*l, 1)->getOpacity(), levels::kCleared);
    // 100 more moves, over spot 2 (six drops), praise spot 2 once and spot 1 never again.
    A::offerTool(*l, DolliClean_View10::DirtTowel, {535, 257});
    EXPECT_EQ(workDrops(b, {535, 257}, {0, 50}, {2}, 16), 1);
    EXPECT_EQ(A::sprayDirt(*l, 2)->getOpacity(), levels::kCleared);
}

TEST(DollOrder, TheWheelsAndTheDoorAnswerOnlyInTheirTurn) {
    struct Case {
        const char* what;
        Vec2 tap;
    };
    const Case cases[] = {
        {"wheel 2 before wheel 1", {498, 568}},
        {"the door before the wheels", {215, 717}},
    };
    for (const Case& c : cases) {
        Bench b(10);
        DolliClean_View10* l = start(b);
        A::setTask(*l, DolliClean_View10::Task::Wheels);
        A::wheel(*l, 1)->setOpacity(levels::kReady);
        b.tap(c.tap);
        b.wait(1.0f);
        EXPECT_EQ(A::wheel(*l, 2)->getOpacity(), levels::kWaiting) << c.what;
        EXPECT_EQ(A::doorDust(*l)->getOpacity(), levels::kWaiting) << c.what;
        EXPECT_FALSE(A::doorPopup(*l).isOpen()) << c.what;
    }
    Bench b(10);
    DolliClean_View10* l = start(b);
    A::setTask(*l, DolliClean_View10::Task::Wheels);
    A::wheel(*l, 1)->setOpacity(levels::kReady);
    b.tap({335, 466});
    b.wait(0.6f);
    EXPECT_EQ(A::wheel(*l, 2)->getOpacity(), levels::kReady);
    b.tap({335, 466});  // a changed wheel answers no more
    b.wait(0.6f);
    EXPECT_EQ(lakedolltest::timesPlayed(b, "PARTICLE1.mp3"), 1);
}

TEST(DollCompletion, NeedsADesignInEachOfTheFiveCategoriesAndRunsOnce) {
    struct Case {
        std::vector<int> categories;
        bool completes;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, false},
        {{1, 1, 2, 3, 4, 4}, false},
        {{1, 2, 3, 4, 5}, true},
        {{5, 4, 3, 2, 1, 1}, true},
    };
    for (const Case& c : cases) {
        Bench b(10);
        DolliClean_View10* l = start(b);
        A::setTask(*l, DolliClean_View10::Task::Decoration);
        A::enterDecoration(*l);
        b.wait(2.6f);
        for (int category : c.categories) lakedolltest::decorate(b, category);
        EXPECT_EQ(platform::SettingsStore::instance().getBool("LevelComplate_10", false),
                  c.completes)
            << c.categories.size();
        EXPECT_EQ(lakedolltest::timesPlayed(b, "cheer.mp3"), c.completes ? 1 : 0);
        EXPECT_EQ(A::slot(*l, 1)->isVisible(), false) << "its reveal shows the design";
    }
}

}  // namespace
