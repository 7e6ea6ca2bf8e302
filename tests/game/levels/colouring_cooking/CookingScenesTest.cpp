// The cooking scenes' shared pieces and their steps: drops at the targets' edges, releases off
// target, counted mixing and blending with pauses, the drink tick, the eat texture's capture
// under the ad scale and its bites, and a Next step whose scene cannot be built.
#include <gtest/gtest.h>

#include <functional>

#include "game/levels/colouring_cooking/CookingKit.hpp"
#include "game/levels/colouring_cooking/CookingStar_View13.hpp"
#include "game/levels/colouring_cooking/CupCakeMaking_View13.hpp"
#include "game/levels/colouring_cooking/TeaMaking_View13.hpp"
#include "game/levels/common/Wear.hpp"
#include "tests/game/levels/rooms/RoomsBench.hpp"
#include "tests/platform/render/RenderTestSupport.hpp"

using platform::Node;
using platform::Rect;
using platform::Vec2;

namespace {

using roomstest::Bench;

// A 20 x 20 box (the hit sprite's size) centred at a point.
Node* boxAt(Vec2 centre) {
    Node* node = Node::create();
    node->setContentSize({20, 20});
    // The middle anchor makes the position the box's centre, which the 10-unit edge sums in
    // DropTargets and the lane positions in CountedMixing rest on.
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(centre);
    return node;
}

// The name becomes the suffix of the generated test's name, so it has to be unique in the table
// and made of letters and digits.
struct TargetCase {
    const char* name;
    Rect target;
};
const TargetCase kTargets[] = {
    {"Bowl", cooking::target(84, 582, 170, 90)},     {"Rim", cooking::target(240, 546, 45, 45)},
    {"Machine", cooking::target(245, 550, 120, 70)}, {"Pan", cooking::target(247, 636, 100, 40)},
    {"Kettle", cooking::target(229, 651, 150, 81)},  {"Mould", cooking::target(245, 550, 120, 70)},
    {"Oven", cooking::target(178, 600, 180, 60)},
};

class DropTargets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(DropTargets, ABoxTouchingAnEdgeDropsAndOneUnitShortDoesNot) {
    testsupport::Harness h;
    const Rect t = GetParam().target;
    const float midX = t.getMidX(), midY = t.getMidY();
    // Box edges 10 units from the centre: touching at centre +/- (edge + 10).
    const Vec2 touching[] = {{t.getMinX() - 10, midY},
                             {t.getMaxX() + 10, midY},
                             {midX, t.getMinY() - 10},
                             {midX, t.getMaxY() + 10}};
    // Each point puts one box edge exactly on a target edge, so meets must count bare contact as a
    // drop.
    for (const Vec2 at : touching) {
        EXPECT_TRUE(cooking::meets(boxAt(at), t)) << at.x << "," << at.y;
        // Dividing the outward offset by its length gives a step of exactly 1 unit. On the left
        // side the offset has only a negative x, so the box moves from x minX - 10 to minX - 11
        // and leaves a gap of 1.
        const Vec2 out = at - Vec2(midX, midY);
        const Vec2 away = at + out * (1.0f / out.length());
        EXPECT_FALSE(cooking::meets(boxAt(away), t)) << away.x << "," << away.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, DropTargets, ::testing::ValuesIn(kTargets),
                         [](const auto& tp) { return std::string(tp.param.name); });

struct MixCase {
    const char* name;
    cooking::CountedMix mix;
    int pauseAfter;  // move events before the tool is let go and picked up again (0: none)
    int endsOn;      // the move event that ends the mixing
    int animations;  // starts of the batter's animation (again after a pause once it is full)
};
// Both end events lie 84 above the third mix number: 49 + 84 = 133 and 84 + 84 = 168. The star
// mixer is paused after events 60 and 120 yet expects only 2 starts, because at event 60 the
// batter is not full and its animation has not begun. The blender's pause at 100 comes after that
// point, so it adds a start.
const MixCase kMixes[] = {
    {"StarMixerUnbroken", {113, 256, 49}, 0, 133, 1},
    {"StarMixerPausedTwice", {113, 256, 49}, 60, 133, 2},
    {"CupcakeBlenderUnbroken", {170, 313, 84}, 0, 168, 1},
    {"CupcakeBlenderPaused", {170, 313, 84}, 100, 168, 2},
};

class CountedMixing : public ::testing::TestWithParam<MixCase> {};

TEST_P(CountedMixing, EndsOnItsCountedEventPausesKeepTheCountAndTheToolStaysInItsLane) {
    testsupport::Harness h;
    const MixCase& c = GetParam();
    platform::Scene* scene = platform::Scene::create();
    h.run(scene);
    Node* tool = boxAt({200, 720});
    Node* batter = Node::create();
    batter->setOpacity(0);
    Node* hit = Node::create();
    for (Node* n : {tool, batter, hit}) scene->addChild(n);
    // The count lives here and goes to mixMove by reference. pauseMix is not given it, so progress
    // carries over a pause.
    int count = 0, animations = 0;
    int event = 0;
    for (event = 1; event <= 400; ++event) {
        // Odd events pull to the right and even ones to the left, so a tool held to its lane has
        // to land exactly on maxX or minX, and its height must stay 720 although the finger is at
        // 300.
        const Vec2 finger{event % 2 == 0 ? 0.0f : 640.0f, 300};  // far outside the lane
        // Leaving the loop here keeps event at the number of the move that ended the mixing. If
        // mixing never ended, event would be 401 and the check after the loop would fail.
        if (cooking::mixMove(c.mix, finger, tool, batter, hit, count, [&] { ++animations; })) {
            break;
        }
        EXPECT_TRUE(tool->getPositionX() == c.mix.minX || tool->getPositionX() == c.mix.maxX);
        EXPECT_EQ(tool->getPositionY(), 720);
        // The test for a positive pauseAfter comes first because 0 means no pause and must not
        // reach the remainder.
        if (c.pauseAfter > 0 && event % c.pauseAfter == 0) cooking::pauseMix(batter, hit);
        h.tick();
    }
    EXPECT_EQ(event, c.endsOn);
    EXPECT_EQ(batter->getOpacity(), 255);
    EXPECT_EQ(animations, c.animations)
        << "the animation starts again on the first counted event after a pause";
}

INSTANTIATE_TEST_SUITE_P(Tools, CountedMixing, ::testing::ValuesIn(kMixes),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(CookingSteps, AnIcingLayerTakes84MovesAndACupIsDrunkOnThe91stTick) {
    testsupport::Harness h;
    Node* layer = Node::create();
    layer->setOpacity(0);
    int moves = 0;
    while (!levels::buildOpacity(layer, 3)) ++moves;
    // The loop counts only the calls that return false, so the finishing call is added here. 84
    // steps of 3 make 252, which means a layer counts as done one step before 255.
    EXPECT_EQ(moves + 1, 84);
    Node* tea = Node::create();
    // Starting at 1 includes the finishing call. From full scale, 90 steps of 0.01 come down to
    // about 0.1 and the 91st goes below it, after which the scale must be exactly 0 and not the
    // small remainder.
    int ticks = 1;
    while (!levels::wearScale(tea, 0.01, 0.1)) ++ticks;
    EXPECT_EQ(ticks, 91);
    EXPECT_EQ(tea->getScale(), 0.0f);
}

TEST(EatTexture, TheDishIsCapturedUnsquashedUnderTheAdScaleAndBitesClearIt) {
    Bench b(13);
    platform::Scene* scene = platform::Scene::create();
    platform::Layer* game = platform::Layer::create();
    game->setContentSize({640, 1136});
    game->setPosition(0, 100);  // a tall window's game-layer position
    scene->addChild(game);
    levels::LevelFrame frame;
    frame.begin(platform::Layer::create());
    scene->addChild(frame.level());
    frame.addBackground("V13_Background.png", "");
    b.h().run(scene);
    // The stored setting and the scene's real scale are set to the same value, so the capture
    // meets a consistent squashed frame.
    platform::SettingsStore::instance().setFloat("AdScale", 0.91f);
    scene->setScaleY(0.91f);
    cooking::EatTexture eat;
    ASSERT_TRUE(eat.create(game));
    platform::Sprite* dish =
        platform::Sprite::createWithTexture(rendertest::solidTexture(100, 100, rendertest::kRed));
    dish->setPosition(300, 500);
    game->addChild(dish);
    Node* const nodes[] = {dish};
    b.wait(3.1f);
    eat.make(frame, nodes);
    EXPECT_TRUE(eat.isMade());
    EXPECT_TRUE(frame.isBusy()) << "2 s while the texture is made";
    // Scale and layer position must read the same after the capture as before it, or the running
    // scene would visibly shift.
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.91f);
    EXPECT_EQ(game->getPosition(), Vec2(0, 100));
    // Reads the alpha byte of one texel, 4 bytes to a texel. Image rows run from the top while y
    // runs from the bottom, so in an image 1136 rows high y 500 is row 635. A new image is taken
    // on each call, so readings after a bite see the changed texture, and the caller has to
    // release it.
    const auto alphaAt = [&](Vec2 p) {
        platform::Image* image = eat.texture()->newImage();
        const int w = image->getWidth(), hgt = image->getHeight();
        const std::uint8_t a =
            image->getData()[(std::size_t(hgt - 1 - int(p.y)) * std::size_t(w) + std::size_t(p.x)) *
                                 4 +
                             3];
        image->release();
        return a;
    };
    EXPECT_EQ(alphaAt({300, 500}), 255) << "the dish at its own place in the game layer";
    // The dish covers y 450 to 550, so this point is 10 above it. Had the layer's offset of 100
    // leaked into the capture, the dish would cover 550 to 650 and both this check and the one
    // before would fail.
    EXPECT_EQ(alphaAt({300, 560}), 0);
    eat.bite({300, 500}, nullptr, nullptr);
    EXPECT_LT(alphaAt({300, 500}), 8);
    // This point is 45 units from the bite on both axes, about 64 in a straight line, and still 5
    // inside the dish's corner.
    EXPECT_EQ(alphaAt({345, 545}), 255) << "a bite is one brush wide";
    EXPECT_EQ(b.h().trace().linesOf("effect play eatSound.mp3").size(), 1u);
}

// A scene factory that fails, passed to pressNext in place of a real createScene.
platform::Scene* noScene() {
    return nullptr;
}

TEST(CookingSteps, ANextSceneThatCannotBeBuiltLeavesTheSceneWithItsNextButtonReady) {
    Bench b(13);
    platform::Scene* scene = platform::Scene::create();
    levels::LevelFrame frame;
    platform::Layer* level = platform::Layer::create();
    scene->addChild(level);
    frame.begin(level);
    frame.addBackground("V13_Background.png", "");
    platform::Sprite* next = cooking::addNextButton(level);
    b.h().run(scene);
    // addNextButton leaves the button hidden, so it is shown by hand before the press.
    next->setVisible(true);
    b.wait(3.1f);
    cooking::pressNext(frame, next, &noScene);
    // The wait gives the press time to run its course, so the checks below see the settled state:
    // same scene, button visible and fully opaque.
    b.wait(2.0f);
    EXPECT_EQ(b.h().runningScene(), scene);
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(next->getOpacity(), 255);
    EXPECT_EQ(b.h().trace().logLines().back(),
              "cooking: the next scene could not be built; staying here");
}

struct SceneCase {
    const char* name;
    platform::Scene* (*create)();
    Vec2 tool;  // the first panel tool's home
    const char* scene;
};
const SceneCase kScenes[] = {
    {"StarCakes", &CookingStar_View13::createScene, {462, 581}, "CookingStar_View13"},
    {"Tea", &TeaMaking_View13::createScene, {558, 536}, "TeaMaking_View13"},
    {"Cupcake", &CupCakeMaking_View13::createScene, {486, 602}, "CupCakeMaking_View13"},
};

class ReleaseOffTarget : public ::testing::TestWithParam<SceneCase> {};

TEST_P(ReleaseOffTarget, ExitClipAndA06sLockEvenAtHomeThenTheToolIsReadyAgain) {
    Bench b(13);
    b.h().run(GetParam().create());
    b.wait(3.1f);
    // Counts over the whole trace so far, which is why the checks compare with the count taken
    // before the first touch.
    const auto exits = [&] { return b.h().trace().linesOf("effect play Panel Exit.mp3").size(); };
    const std::size_t before = exits();
    b.down(GetParam().tool);
    b.up(GetParam().tool);  // let go where it was picked up
    EXPECT_EQ(exits(), before + 1);
    b.wait(0.55f);
    b.down(GetParam().tool);  // under the lock: nothing
    b.up(GetParam().tool);
    EXPECT_EQ(exits(), before + 1);
    // With the 0.55 s above, about 1.25 s have passed since the first release. The lock must
    // therefore still hold at 0.55 s and be over by now.
    b.wait(0.7f);
    b.down(GetParam().tool);
    b.up(GetParam().tool);
    EXPECT_EQ(exits(), before + 2) << "picked up again after the lock";
    const auto writes = b.h().trace().linesOf("settingBool");
    EXPECT_TRUE(writes.empty()) << "no cooking step stores a setting before the cupcake's end";
}

INSTANTIATE_TEST_SUITE_P(Scenes, ReleaseOffTarget, ::testing::ValuesIn(kScenes),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace

namespace {

TEST(CookingKit, HandGesturesJumpBackAfterARestOrSwingBackAndTheNextButtonFollowsTheFrame) {
    Bench b(13, {1080, 2340});
    platform::Scene* scene = platform::Scene::create();
    platform::Layer* level = platform::Layer::create();
    scene->addChild(level);
    b.h().run(scene);
    platform::Sprite* hand = platform::Sprite::create("Common_hand.png");
    level->addChild(hand);
    // With the default timing one round takes 1.2 s: 1 s of travel and 0.2 s of rest. The last
    // reading, at 1.25 s, is 0.05 s into the second round, so the hand is only a few units past x
    // 100, hence the tolerance of 20.
    cooking::loopGesture(hand, {{100, 100}, {200, 100}});
    b.wait(1.0f);
    EXPECT_NEAR(hand->getPositionX(), 200, 1) << "there in 1 s";
    b.wait(0.1f);
    EXPECT_NEAR(hand->getPositionX(), 200, 1) << "it rests 0.2 s";
    b.wait(0.15f);
    EXPECT_NEAR(hand->getPositionX(), 100, 20) << "then jumps back and goes again";
    // The second gesture starts while the first is still looping and has to replace it. At 1.2 s
    // it is 0.4 s into the 0.8 s way back, half of 182 units, so x is 262 - 91 = 171.
    cooking::loopGesture(hand, {{80, 620}, {262, 620}, 0.8f, true});
    b.wait(1.2f);
    EXPECT_NEAR(hand->getPositionX(), 262 - (262 - 80) * 0.4f / 0.8f, 4) << "swinging back";
    // Stopping must both park the hand and end its actions, since a loop left running would move
    // it away again.
    cooking::stopHand(hand);
    EXPECT_EQ(hand->getPosition(), levels::kParked);
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    platform::Sprite* next = cooking::addNextButton(level);
    EXPECT_FALSE(next->isVisible());
    // The 1080 x 2340 window at a design width of 640 is about 1386.7 units high, which puts the
    // button near y 1308.5.
    EXPECT_NEAR(next->getPositionY(), 1072 * (640.0f / 1080 * 2340) / 1136, 0.5f)
        << "1072 of 1136 on the taller frame";
}

}  // namespace
