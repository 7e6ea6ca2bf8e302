// Off-screen pictures: drawing nodes into them, erasing with a stamp, showing them.
#include <gtest/gtest.h>

#include "platform/render/BlendFunc.hpp"
#include "platform/render/Image.hpp"
#include "platform/scene/Node.hpp"
#include "platform/scene/RenderTexture.hpp"
#include "platform/scene/Sprite.hpp"
#include "tests/platform/render/RenderTestSupport.hpp"
#include "tests/support/Harness.hpp"

namespace {

using namespace platform;
using rendertest::kBlue;
using rendertest::kNone;
using rendertest::kRed;
using Rows = std::vector<std::string>;

// Rows of a read-back image, as in rendertest::picture.
Rows rowsOf(const Image& image) {
    Rows rows;
    for (int y = 0; y < image.getHeight(); ++y) {
        std::string row;
        for (int x = 0; x < image.getWidth(); ++x) {
            // Four bytes per pixel, rows from the top: in a 4 wide image, pixel (1, 2) starts at
            // byte (2 * 4 + 1) * 4 = 36.
            const std::uint8_t* p = image.getData() + (y * image.getWidth() + x) * 4;
            const Color4B c{p[0], p[1], p[2], p[3]};
            // Only alpha 0 gives a dot here, so opaque black reads as '?', as do green and white.
            row += c.a == 0 ? '.' : c == kRed ? 'R' : c == kBlue ? 'B' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// The caller owns the image newImage returns, so it is released once its rows have been copied
// into text.
Rows readBack(const RenderTexture& texture) {
    Image* image = texture.newImage();
    Rows rows = rowsOf(*image);
    image->release();
    return rows;
}

class RenderTextureTest : public ::testing::Test {
protected:
    // Makes a 2 x 2 square whose position is its bottom-left corner, because the anchor is (0, 0).
    // Without a parent it goes under the root.
    Sprite* stamp(Color4B color, Vec2 position, Node* parent = nullptr) {
        Sprite* sprite = Sprite::createWithTexture(rendertest::solidTexture(2, 2, color));
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(position);
        (parent ? parent : m_root.get())->addChild(sprite);
        return sprite;
    }
    // Declared before the root so that it is built first and destroyed last; nodes then live
    // entirely within the harness.
    testsupport::Harness m_harness;
    RefPtr<Node> m_root{Node::create()};
};

TEST_F(RenderTextureTest, AStampWithTheEraseBlendCutsAHole) {
    RenderTexture* canvas = RenderTexture::create(4, 4);
    ASSERT_NE(canvas, nullptr);
    Sprite* eraser = stamp(kRed, {0, 0});
    eraser->setBlendFunc(BlendFunc::ERASE);
    // Channels run from 0 to 1, so this fills the canvas with opaque red for the eraser to cut
    // into.
    canvas->beginWithClear(1, 0, 0, 1);
    eraser->visit();
    canvas->end();
    // The world origin is the texture's bottom-left corner; read-back rows start at the top.
    EXPECT_EQ(readBack(*canvas), (Rows{"RRRR", "RRRR", "..RR", "..RR"}));
}

TEST_F(RenderTextureTest, NodesDrawWithTheirFullTransformAndHiddenOnesNotAtAll) {
    RenderTexture* canvas = RenderTexture::create(4, 4);
    Node* moved = Node::create();
    moved->setPosition(2, 2);
    m_root->addChild(moved);
    Sprite* blue = stamp(kBlue, {0, 0}, moved);  // lands at (2, 2): the top-right quarter
    Sprite* hiddenParent = stamp(kRed, {0, 0});
    // This child is visible by its own flag and must still not appear, because its parent is
    // hidden.
    stamp(kRed, {0, 0}, hiddenParent);
    hiddenParent->setVisible(false);
    canvas->begin();  // no clear: starts transparent
    // Visited directly rather than through its parent, yet the parent's (2, 2) must count;
    // otherwise it would land in the bottom-left quarter.
    blue->visit();
    hiddenParent->visit();
    canvas->end();
    EXPECT_EQ(readBack(*canvas), (Rows{"..BB", "..BB", "....", "...."}));
    // Without a clear, later drawing adds to what is there.
    canvas->begin();
    stamp(kRed, {0, 0})->visit();
    canvas->end();
    EXPECT_EQ(readBack(*canvas), (Rows{"..BB", "..BB", "RR..", "RR.."}));
    // Clearing works outside begin and end, and takes effect at once.
    canvas->clear(0, 0, 0, 0);
    EXPECT_EQ(readBack(*canvas), (Rows{"....", "....", "....", "...."}));
}

TEST_F(RenderTextureTest, ShowsAtOnceTheRightWayUp) {
    RenderTexture* canvas = RenderTexture::create(4, 4);
    canvas->beginWithClear(0, 0, 1, 1);
    Sprite* red = stamp(kRed, {0, 0});  // bottom-left quarter
    red->visit();
    canvas->end();
    // The texture is placed by its centre, so a 4 x 4 one at (2, 2) covers 0 to 4 both ways.
    canvas->setPosition(2, 2);  // centred on the frame
    // The red stamp is still under the root. Drawn into the frame itself, it would put red in the
    // bottom-left quarter even if the texture were upside down.
    m_root->removeAllChildren();
    m_root->addChild(canvas);
    Compositor frame(4, 4, Rect(0, 0, 4, 4));
    frame.clear(kNone);
    frame.drawNode(*m_root, AffineTransform::identity());
    EXPECT_EQ(rendertest::picture(frame), (Rows{"BBBB", "BBBB", "RRBB", "RRBB"}));
}

TEST_F(RenderTextureTest, VisitOutsideBeginAndEndIsLoggedAndDrawsNothing) {
    RenderTexture* canvas = RenderTexture::create(2, 2);
    Sprite* red = stamp(kRed, {0, 0});
    // With no texture begun there is nowhere to draw: the visit adds one log line and leaves the
    // canvas transparent.
    red->visit();
    EXPECT_EQ(m_harness.trace().logLines().size(), 1u);
    canvas->end();  // end without begin: logged too
    EXPECT_EQ(m_harness.trace().logLines().size(), 2u);
    EXPECT_EQ(readBack(*canvas), (Rows{"..", ".."}));
    EXPECT_EQ(RenderTexture::create(0, 4), nullptr);
    // Creation returns null for a side that is too long, just as for a zero side.
    EXPECT_EQ(RenderTexture::create(4, 100000), nullptr);
}

TEST_F(RenderTextureTest, NestedTexturesDrawIntoTheInnermost) {
    RenderTexture* outer = RenderTexture::create(2, 2);
    RenderTexture* inner = RenderTexture::create(2, 2);
    outer->begin();
    inner->begin();
    stamp(kRed, {0, 0})->visit();
    // Ending the inner texture makes the outer one the target again, so the blue stamp goes there.
    // Ends must come in the reverse order of begins.
    inner->end();
    stamp(kBlue, {0, 0})->visit();
    outer->end();
    EXPECT_EQ(readBack(*inner), (Rows{"RR", "RR"}));
    EXPECT_EQ(readBack(*outer), (Rows{"BB", "BB"}));
    // After the last end no target may remain, or later visits would still draw into it.
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

}  // namespace
