// A level scene and a close-up scene follow one finger: a second finger that touches down and
// lifts while the first one holds a tool neither takes it over nor drops it.
#include <gtest/gtest.h>

#include <functional>

#include "game/levels/common/LevelConstants.hpp"
#include "tests/game/levels/kitchen_washroom/WashroomAccess.hpp"

namespace {

using platform::Vec2;
using washroomtest::Bench;

struct CloseUpCase {
    const char* name;
    std::function<platform::Scene*()> create;
};

const CloseUpCase kCloseUps[] = {
    {"Tub", [] { return TubCleanPopupV4::createScene(); }},
    {"Toilet", [] { return ToiletCleanPopupV4::createScene(); }},
    {"Basin", [] { return GendiCleanPopupV4::createScene(); }},
};

class OneFinger : public ::testing::TestWithParam<CloseUpCase> {};

TEST_P(OneFinger, ASecondFingerLeavesTheHeldToolToTheFirst) {
    Bench b;
    WhichLevel = 4;
    b.h().run(washroomtest::coveredScene());
    b.h().director().pushScene(GetParam().create());
    b.h().tick();
    auto* p = washroomtest::layerOf<WashroomPopupScene>(b.h().runningScene());
    ASSERT_NE(p, nullptr);
    b.h().wait(3.05f);  // the first lock is over, the spray is home
    platform::Sprite* spray = p->tool(1);
    const Vec2 home = spray->getPosition();
    const Vec2 finger = Bench::screenOf(spray);
    b.h().down(finger);
    b.h().move(finger + Vec2(0, 40));
    ASSERT_EQ(spray->getTag(), levels::kDragged);

    // The other finger lands on the spray's home slot, then lifts.
    b.h().down(Bench::screenOf(spray->getParent(), home), /*id=*/1);
    b.h().up(Bench::screenOf(spray->getParent(), home), /*id=*/1);
    EXPECT_EQ(spray->getTag(), levels::kDragged) << "the first finger still holds the spray";
    b.h().move(finger + Vec2(0, 80));
    EXPECT_NE(spray->getPosition(), home) << "and still moves it";

    b.h().up(finger + Vec2(0, 80));
    EXPECT_NE(spray->getTag(), levels::kDragged);
    EXPECT_EQ(spray->getPosition(), home) << "released, it goes home";
}

INSTANTIATE_TEST_SUITE_P(CloseUps, OneFinger, ::testing::ValuesIn(kCloseUps),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
