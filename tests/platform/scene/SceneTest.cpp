/*
 * Tests how scenes and layers size and place themselves, how a colour layer splits its colour, how
 * a scene names its screen, and how a progress timer limits its percentage. The scene tests share
 * a harness with a tall frame, so a size that ignored the frame's shape would show up. The timer
 * cases need only a default harness and set one value each.
 */
#include <gtest/gtest.h>

#include "platform/director/Director.hpp"
#include "platform/scene/ColorLayer.hpp"
#include "platform/scene/Layer.hpp"
#include "platform/scene/ProgressTimer.hpp"
#include "platform/scene/Scene.hpp"
#include "tests/support/Harness.hpp"

namespace game_side {

// Stands for a screen class of the game, declared in a namespace of its own.
class SampleScreen : public platform::Layer {
public:
    // Calls init() before handing the layer to the pool; the caller has to give it a parent to
    // keep it.
    static SampleScreen* create() {
        auto* layer = new SampleScreen();
        layer->init();
        layer->autorelease();
        return layer;
    }
};

}  // namespace game_side

namespace {

using platform::RefPtr;
using platform::Size;
using platform::Vec2;

class SceneTest : public ::testing::Test {
protected:
    // A tall phone: the visible frame is 640 x 1386.67.
    testsupport::Harness harness{Size(1080, 2340)};
};

TEST_F(SceneTest, LayersAndScenesFillTheVisibleFrameAndIgnoreTheirAnchor) {
    RefPtr<platform::Scene> scene(platform::Scene::create());
    auto* layer = platform::Layer::create();
    scene->addChild(layer);
    // The 1080 pixels of width map to 640 units, a factor of 1.6875, so 2340 pixels become 1386.67
    // units.
    const Size visible = harness.director().getVisibleSize();
    EXPECT_EQ(layer->getContentSize(), visible);
    EXPECT_EQ(scene->getContentSize(), visible);
    layer->setPosition(Vec2(0, 125));
    EXPECT_EQ(layer->getBoundingBox().origin, Vec2(0, 125));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
}

TEST_F(SceneTest, ColorLayerTakesItsOpacityFromTheColour) {
    // The fourth component, 150, becomes the opacity, while getColor() returns just the other
    // three.
    RefPtr<platform::ColorLayer> dim(platform::ColorLayer::create({0, 0, 0, 150}, 100, 50));
    EXPECT_EQ(dim->getOpacity(), 150);
    EXPECT_EQ(dim->getColor(), platform::Color3B::BLACK);
    EXPECT_EQ(dim->getContentSize(), Size(100, 50));
}

TEST_F(SceneTest, LayerClassNameIsTheFirstLayersPlainClassName) {
    RefPtr<platform::Scene> scene(platform::Scene::create());
    EXPECT_EQ(scene->layerClassName(), "Scene");
    // A plain node is no layer and must be skipped. Before any layer is added the scene reports
    // its own class name, and the result carries no namespace.
    scene->addChild(platform::Node::create());
    scene->addChild(game_side::SampleScreen::create());
    EXPECT_EQ(scene->layerClassName(), "SampleScreen");
}

struct PercentCase {
    float given;
    float kept;
};

class ProgressTimerTest : public ::testing::TestWithParam<PercentCase> {
protected:
    testsupport::Harness harness;
};

// NaN compares false with both limits, so an ordinary clamp could let it through; it has to end up
// as 0. The bar also works without a sprite.
TEST_P(ProgressTimerTest, PercentageIsClampedToZeroToHundred) {
    RefPtr<platform::ProgressTimer> bar(platform::ProgressTimer::create(nullptr));
    bar->setPercentage(GetParam().given);
    EXPECT_EQ(bar->getPercentage(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressTimerTest,
                         ::testing::Values(PercentCase{-5, 0}, PercentCase{0, 0},
                                           PercentCase{42.5f, 42.5f}, PercentCase{100, 100},
                                           PercentCase{150, 100}, PercentCase{NAN, 0}));

}  // namespace
