// Textures by name: real pictures, placeholders for missing or broken ones, and purging.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/Image.hpp"
#include "platform/render/PlaceholderArt.hpp"
#include "platform/render/Resources.hpp"
#include "platform/render/TextureCache.hpp"
#include "platform/scene/Sprite.hpp"
#include "tests/platform/render/RenderTestSupport.hpp"
#include "tests/support/Harness.hpp"

namespace {

using namespace platform;

class TextureCacheTest : public ::testing::Test {
protected:
    // The singletons outlive a test, so the cache is reset before the folder and table change,
    // which leaves no texture from earlier settings under a name used here. The members are built
    // before this body runs, so m_dir can already be used.
    TextureCacheTest() {
        TextureCache::instance().reset();
        Resources::instance().setRoot(m_dir.path());
        Resources::instance().clearPictureTable();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before loadPictureTable reads it.
        std::ofstream(m_dir.file("pictures.tsv")) << "Wide.png\t100\t10\n";
        Resources::instance().loadPictureTable(m_dir.file("pictures.tsv"));
    }
    // This body runs before m_dir and m_harness are destroyed, so the singletons stop referring to
    // the temporary folder while it still exists. Later tests in the same process then start from
    // the usual root.
    ~TextureCacheTest() override {
        TextureCache::instance().reset();
        Resources::instance().setRoot("resources");
        Resources::instance().clearPictureTable();
    }
    // Counts log lines, not occurrences: a line that holds the text twice adds one. The match is a
    // plain substring search, so the picture names in these tests must not contain one another.
    std::size_t logsMentioning(const std::string& text) {
        std::size_t count = 0;
        for (const std::string& line : m_harness.trace().logLines()) {
            if (line.find(text) != std::string::npos) ++count;
        }
        return count;
    }
    testsupport::Harness m_harness;
    rendertest::TempDir m_dir{"cache"};
};

TEST_F(TextureCacheTest, LoadsRealPicturesOnceAndSharesThem) {
    // Straight RGBA for two pixels, an opaque red and a half-transparent blue. The second shows
    // the premultiplying: blue becomes 255 * 128 / 255 = 128, so the stored value is 0x80000080
    // with alpha in the top byte.
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 128};
    Image image;
    image.initWithRawData(pixels, 2, 1);
    image.saveToFile(m_dir.file("Real.png"));
    Texture2D* texture = TextureCache::instance().addImage("Real.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->isPlaceholder());
    EXPECT_EQ(texture->getPixelsWide(), 2);
    EXPECT_EQ(texture->getKey(), "Real.png");
    // Stored premultiplied: half-transparent blue is 128 blue at alpha 128.
    EXPECT_EQ(texture->premultipliedPixels()[1], 0x80000080u);
    // Comparing pointers proves that the second request reuses the cached texture instead of
    // decoding the file again. A lookup by key only searches, so a name that was not added gives
    // null rather than a placeholder.
    EXPECT_EQ(TextureCache::instance().addImage("Real.png"), texture);
    EXPECT_EQ(TextureCache::instance().getTextureForKey("Real.png"), texture);
    EXPECT_EQ(TextureCache::instance().getTextureForKey("Other.png"), nullptr);
}

TEST_F(TextureCacheTest, MissingOrBrokenPicturesGetPlaceholdersLoggedOncePerName) {
    std::ofstream(m_dir.file("Broken.png")) << "garbage";
    // The second round has to make both textures again, because the first ends with a purge. One
    // log line per name after two rounds therefore shows that the record of what was logged
    // outlives removeAllTextures.
    for (int round = 0; round < 2; ++round) {
        Texture2D* missing = TextureCache::instance().addImage("Wide.png");
        Texture2D* broken = TextureCache::instance().addImage("Broken.png");
        ASSERT_NE(missing, nullptr);
        ASSERT_NE(broken, nullptr);
        EXPECT_TRUE(missing->isPlaceholder());
        EXPECT_TRUE(broken->isPlaceholder());
        // Wide.png has a table row but no file, so its size comes from the row. Broken.png has a
        // file that cannot be decoded and no row, so it gets the 64 x 64 default.
        EXPECT_EQ(missing->getContentSize(), Size(100, 10));  // from the table
        EXPECT_EQ(broken->getContentSize(), Size(64, 64));    // the default
        TextureCache::instance().removeAllTextures();         // purged: the next round draws again
    }
    EXPECT_EQ(logsMentioning("Wide.png"), 1u);
    EXPECT_EQ(logsMentioning("Broken.png"), 1u);
    // Even an empty name gives something drawable.
    Sprite* sprite = Sprite::create("");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
}

TEST_F(TextureCacheTest, PurgingKeepsTexturesThatSpritesStillShow) {
    Sprite* shown = Sprite::create("Shown.png");
    // The test's own reference keeps the sprite, and through it the texture, alive across both
    // purges. It is given back on the last line, after the drawing.
    shown->retain();
    // Nothing but the cache holds this texture, so removeUnusedTextures drops it, while Shown.png
    // stays because the sprite holds it too.
    TextureCache::instance().addImage("Unused.png");
    TextureCache::instance().removeUnusedTextures();
    EXPECT_EQ(TextureCache::instance().size(), 1u);
    EXPECT_NE(TextureCache::instance().getTextureForKey("Shown.png"), nullptr);
    TextureCache::instance().removeAllTextures();
    EXPECT_EQ(TextureCache::instance().size(), 0u);
    // The sprite's texture lives on and still draws.
    ASSERT_NE(shown->getTexture(), nullptr);
    // A count of one means that the cache gave up its reference and only the sprite's is left.
    EXPECT_EQ(shown->getTexture()->referenceCount(), 1u);
    // A 64 x 64 frame over a 64 x 64 area maps one unit to one pixel. The sprite's placeholder has
    // the default size, so at (32, 32) it covers the pixel read below.
    Compositor frame(64, 64, Rect(0, 0, 64, 64));
    frame.clear(rendertest::kNone);
    shown->setPosition(32, 32);
    frame.drawNode(*shown, AffineTransform::identity());
    EXPECT_EQ(frame.pixelAt(32, 32).a, 255);
    shown->release();
}

// Placeholder pictures by kind.
std::vector<Color4B> pixelsOf(const std::vector<std::uint8_t>& rgba) {
    std::vector<Color4B> out;
    // Testing i + 3 rather than subtracting from the size keeps the unsigned arithmetic from
    // wrapping on an empty buffer. An incomplete group of bytes at the end is dropped.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        out.push_back(Color4B{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]});
    }
    return out;
}

TEST(PlaceholderArtTest, ClearDimAndLineArtHaveTheirOwnPixels) {
    const auto clear =
        pixelsOf(PlaceholderArt::draw("Dummy.png", {20, 20, PlaceholderKind::Clear}));
    ASSERT_EQ(clear.size(), 400u);
    for (const Color4B& c : clear) ASSERT_EQ(c, (Color4B{}));

    const auto dim = pixelsOf(PlaceholderArt::draw("Transprant.png", {8, 8, PlaceholderKind::Dim}));
    for (const Color4B& c : dim) ASSERT_EQ(c, (Color4B{0, 0, 0, PlaceholderArt::kDimAlpha}));
    // Strictly between the two ends, so the dimming darkens what lies under it without hiding it.
    EXPECT_GT(PlaceholderArt::kDimAlpha, 0);
    EXPECT_LT(PlaceholderArt::kDimAlpha, 255);

    const auto line =
        pixelsOf(PlaceholderArt::draw("Colour.png", {120, 90, PlaceholderKind::LineArt}));
    std::size_t black = 0, white = 0;
    for (const Color4B& c : line) {
        if (c == rendertest::kBlack) ++black;
        if (c == rendertest::kWhite) ++white;
    }
    EXPECT_EQ(black + white, line.size()) << "only pure black and pure white, no smoothing";
    EXPECT_GT(black, 0u);
    // Paper must outweigh ink, which a picture filled solid or with its colours swapped would
    // fail.
    EXPECT_GT(white, black);

    // The outline is the same lines on transparent: what lies under it shows between them.
    const auto outline =
        pixelsOf(PlaceholderArt::draw("Outline.png", {120, 90, PlaceholderKind::Outline}));
    ASSERT_EQ(outline.size(), line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        ASSERT_EQ(outline[i], line[i] == rendertest::kBlack ? rendertest::kBlack : Color4B{}) << i;
    }
}

TEST(PlaceholderArtTest, BrushIsASoftRoundSpot) {
    constexpr int kSize = 32;
    const auto brush =
        pixelsOf(PlaceholderArt::draw("Sv_Brush.png", {kSize, kSize, PlaceholderKind::Brush}));
    // Pixels lie row by row, so (x, y) is at y * 32 + x. The picture's middle falls on the corner
    // shared by pixels 15 and 16, which makes (16, 16) one of the four nearest to it.
    const auto alpha = [&](int x, int y) { return int(brush[std::size_t(y * kSize + x)].a); };
    EXPECT_GT(alpha(16, 16), 240);
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_LT(alpha(31, 16), 3);  // the last pixel before the rim
    // Falls off steadily from the middle outwards, the same in every direction.
    for (int x = 16; x < 31; ++x) EXPECT_GE(alpha(x, 16), alpha(x + 1, 16)) << x;
    // Swapping x and y keeps the distance from the middle, so the alpha must match exactly. The
    // point is about halfway to the rim, where the spot is neither full nor gone.
    EXPECT_EQ(alpha(16, 8), alpha(8, 16));
    EXPECT_GT(alpha(16, 8), 0);
    EXPECT_LT(alpha(16, 8), 255);
}

TEST(PlaceholderArtTest, BoxesAreColouredByNameWithADarkerBorderAndALabel) {
    const auto a = pixelsOf(PlaceholderArt::draw("V1_Bed.png", {64, 64, PlaceholderKind::Box}));
    const auto again = pixelsOf(PlaceholderArt::draw("V1_Bed.png", {64, 64, PlaceholderKind::Box}));
    const auto b = pixelsOf(PlaceholderArt::draw("V1_Lamp.png", {64, 64, PlaceholderKind::Box}));
    EXPECT_EQ(a, again);
    EXPECT_NE(PlaceholderArt::colorForName("V1_Bed.png"),
              PlaceholderArt::colorForName("V1_Lamp.png"));
    const Color3B fill = PlaceholderArt::colorForName("V1_Bed.png");
    // Row 4, column 4 is past the border but still clear of the label, so it shows the plain fill.
    // Index 0 is the corner, which belongs to the border.
    const Color4B inside = a[std::size_t(4 * 64 + 4)];
    const Color4B border = a[0];
    EXPECT_EQ(inside, (Color4B{fill.r, fill.g, fill.b, 255}));
    // The bytes are promoted to int before they are added, so the sums cannot wrap and compare
    // overall brightness.
    EXPECT_LT(border.r + border.g + border.b, inside.r + inside.g + inside.b);
    for (const Color4B& c : a) ASSERT_EQ(c.a, 255);
    // Some pixels are ink (the label) and differ from fill and border.
    std::size_t ink = 0;
    for (const Color4B& c : a) {
        if (c != inside && c != border) ++ink;
    }
    EXPECT_GT(ink, 20u);
    EXPECT_NE(a, b);
    // Too small for any letter: fill and border only.
    const auto tiny = pixelsOf(PlaceholderArt::draw("V1_Bed.png", {4, 4, PlaceholderKind::Box}));
    // In a picture 4 pixels wide, index 5 is row 1, column 1, the first pixel inside a one-pixel
    // border. A third colour would mean that part of a letter was drawn.
    for (const Color4B& c : tiny) {
        EXPECT_TRUE(c == tiny[0] || c == tiny[5]);
    }
}

TEST(PlaceholderArtTest, LettersComeFromTheBuiltInFont) {
    // "I" is three columns on the top and bottom rows and one in the middle.
    std::vector<std::uint8_t> rgba(3 * 5 * 4, 0);
    // The buffer is exactly one glyph, 3 x 5 pixels at scale 1, and starts transparent, so alpha
    // alone tells ink from background. The lower-case "i" must come out in the capital's shape.
    PlaceholderArt::drawText(rgba, 3, 5, "i", 0, 0, 1, rendertest::kWhite);
    const auto px = pixelsOf(rgba);
    const std::string expected = "###.#..#..#.###";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(px[i].a == 255, expected[i] == '#') << i;
    }
    // Three letters of three columns with two one-column gaps make 11 columns, and at scale 2 that
    // is 22 pixels. No gap follows the last letter.
    EXPECT_EQ(PlaceholderArt::textWidth(3, 2), 22);
}

}  // namespace
