/*
 * Tests the size and box of sprites, the fallback for missing pictures, the timing of animations
 * and the stencil of a clipping node. Most sprites get a blank texture made in memory, so the
 * numbers depend on no picture file. The stencil test is the only one that needs a running scene
 * and the harness clock, because it follows an action over time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/actions/Actions.hpp"
#include "platform/render/Texture2D.hpp"
#include "platform/scene/Animation.hpp"
#include "platform/scene/ClippingNode.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Sprite.hpp"
#include "tests/support/Harness.hpp"

namespace {

using platform::RefPtr;
using platform::Size;
using platform::Sprite;
using platform::Vec2;

// A texture of the given size, transparent black.
RefPtr<platform::Texture2D> blankTexture(int width, int height) {
    // The RefPtr adds its own reference to the one from new, so the release must come after it;
    // released first, the texture would already be gone.
    RefPtr<platform::Texture2D> texture(new platform::Texture2D());
    texture->release();  // the pointer owns it
    // Four bytes a pixel, so a 40 x 20 texture takes 3200 bytes.
    const std::vector<std::uint8_t> pixels(std::size_t(width * height * 4), 0);
    texture->initWithData(pixels.data(), width, height);
    return texture;
}

class SpriteTest : public ::testing::Test {
protected:
    testsupport::Harness harness;
};

TEST_F(SpriteTest, TakesItsPicturesSizeAndIsCentredOnItsPosition) {
    // The temporary pointer to the texture ends with this statement, so the sprite must hold a
    // reference of its own.
    RefPtr<Sprite> sprite(Sprite::createWithTexture(blankTexture(40, 20).get()));
    EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    sprite->setPosition(Vec2(100, 100));
    // The centred anchor moves the corner by half the size: 100 - 20 = 80 and 100 - 10 = 90.
    EXPECT_EQ(sprite->getBoundingBox(), platform::Rect(80, 90, 40, 20));
}

TEST_F(SpriteTest, RetexturingResetsTheContentSize) {
    RefPtr<Sprite> sprite(Sprite::createWithTexture(blankTexture(40, 20).get()));
    sprite->setContentSize(Size(500, 500));
    const RefPtr<platform::Texture2D> bigger = blankTexture(64, 32);
    // A new texture replaces even a size that was set by hand, and a null texture brings the size
    // down to zero.
    sprite->setTexture(bigger.get());
    EXPECT_EQ(sprite->getTexture(), bigger.get());
    EXPECT_EQ(sprite->getContentSize(), Size(64, 32));
    sprite->setTexture(static_cast<platform::Texture2D*>(nullptr));
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
}

TEST_F(SpriteTest, FlippingChangesNoBox) {
    RefPtr<Sprite> sprite(Sprite::createWithTexture(blankTexture(30, 10).get()));
    sprite->setPosition(Vec2(50, 50));
    sprite->setAnchorPoint(Vec2(0, 0));
    // Taken after the position and anchor are set, so flipping is the only difference between the
    // two boxes.
    const platform::Rect box = sprite->getBoundingBox();
    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    EXPECT_EQ(sprite->getBoundingBox(), box);
}

TEST_F(SpriteTest, AMissingPictureStillGivesASpriteWithAPlaceholder) {
    Sprite* sprite = Sprite::create("no_such_picture_anywhere.png");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getTexture(), nullptr);
    // The caller gets a marked placeholder with a real size, not null, so code that lays out by
    // picture size keeps working.
    EXPECT_TRUE(sprite->getTexture()->isPlaceholder());
    EXPECT_GT(sprite->getContentSize().width, 0);
    EXPECT_GT(sprite->getContentSize().height, 0);
}

TEST_F(SpriteTest, AnEmptySpriteHasNoPictureAndNoSize) {
    RefPtr<Sprite> sprite(Sprite::create());
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    // A box without area contains no point, not even its own origin.
    EXPECT_FALSE(sprite->getBoundingBox().containsPoint(Vec2(0, 0)));
}

TEST_F(SpriteTest, AnimationFramesAreLoadedByNameAndTimed) {
    RefPtr<platform::Animation> animation(platform::Animation::create());
    animation->addSpriteFrameWithFile("head_click1.png");
    animation->addSpriteFrameWithFile("head_click2.png");
    animation->setDelayPerUnit(0.5f);
    animation->setLoops(3);
    ASSERT_EQ(animation->frames().size(), 2u);
    EXPECT_NE(animation->frames()[0].get(), nullptr);
    // Two frames of 0.5 s played three times make 3 s, so the duration includes the loops.
    EXPECT_FLOAT_EQ(animation->getDuration(), 3.0f);
}

TEST_F(SpriteTest, AClippingNodesStencilLivesAndRunsWithIt) {
    platform::Scene* scene = platform::Scene::create();
    harness.run(scene);
    Sprite* stencil = Sprite::create();
    platform::ClippingNode* clip = platform::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.05f);
    clip->setInverted(true);
    EXPECT_EQ(clip->getStencil(), stencil);
    // Started before the stencil is running. The stencil is not added to the scene itself; it
    // enters with the clipping node, and the action then moves it the full 60 units in one second.
    stencil->runAction(platform::MoveBy::create(1, Vec2(60, 0)));
    scene->addChild(clip);
    EXPECT_TRUE(stencil->isRunning());
    harness.wait(1);
    EXPECT_NEAR(stencil->getPositionX(), 60, 1e-3f);

    // The node is added to the scene again below, so it must survive its removal.
    RefPtr<platform::ClippingNode> keep(clip);
    clip->removeFromParent();  // with clean-up: the stencil stops too
    EXPECT_FALSE(stencil->isRunning());
    stencil->runAction(platform::MoveBy::create(1, Vec2(60, 0)));
    scene->addChild(clip);
    // Takes the stencil away while the node is running and the stencil has an action under way.
    // The stencil pointer is not used after this, as the clipping node may have held its last
    // reference.
    clip->setStencil(nullptr);
    EXPECT_EQ(clip->getStencil(), nullptr);
}

}  // namespace
