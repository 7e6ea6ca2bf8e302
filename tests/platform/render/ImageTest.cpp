// PNG reading and writing, and textures whose pixels the game edits.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "platform/render/Image.hpp"
#include "platform/render/MutableTexture.hpp"
#include "platform/render/PictureLimits.hpp"
#include "platform/render/Resources.hpp"
#include "platform/render/TextureCache.hpp"
#include "platform/scene/Node.hpp"
#include "platform/scene/Sprite.hpp"
#include "tests/platform/render/RenderTestSupport.hpp"
#include "tests/support/Harness.hpp"

namespace {

using namespace platform;

// A 3 x 2 picture with straight, partly transparent pixels.
const std::vector<std::uint8_t> kPixels = {
    255, 0,  0,  255, 0, 255, 0, 128, 0,  0,  255, 0,  // top row
    10,  20, 30, 40,  1, 2,   3, 255, 99, 98, 97,  1,  // bottom row
};

// The pixel list holds colour under alpha 0 and under alpha 1. Premultiplied storage would lose
// both (99 at alpha 1 rounds to 0), so equality here shows that the file and the image keep
// straight colour.
TEST(ImageTest, WritesAndReadsBackTheSameStraightPixels) {
    testsupport::Harness harness;
    rendertest::TempDir dir("image");
    Image image;
    // No length is passed, so the buffer must hold width * height * 4 bytes: 3 * 2 * 4 = 24 here.
    ASSERT_TRUE(image.initWithRawData(kPixels.data(), 3, 2));
    ASSERT_TRUE(image.saveToFile(dir.file("p.png")));
    Image read;
    ASSERT_TRUE(read.initWithImageFile(dir.file("p.png")));
    EXPECT_EQ(read.getWidth(), 3);
    EXPECT_EQ(read.getHeight(), 2);
    EXPECT_EQ(std::vector<std::uint8_t>(read.getData(), read.getData() + read.getDataLen()),
              kPixels);
    // Resource names resolve against the resources folder.
    Resources::instance().setRoot(dir.path());
    Image byName;
    EXPECT_TRUE(byName.initWithImageFile("p.png"));
    // The root belongs to a shared instance that outlives this test, so it is put back before the
    // temporary folder goes.
    Resources::instance().setRoot("resources");
}

TEST(ImageTest, OpaqueAndSeeThroughPixelsReadBackAsWrittenAndFailedWritesSaySo) {
    testsupport::Harness harness;
    rendertest::TempDir dir("written");
    std::vector<std::uint8_t> opaque;
    // Gives 1200 different-looking pixels with alpha 255. The casts wrap at 256 (i = 300 gives red
    // 44), while i / 5 stays at 239 or below.
    for (int i = 0; i < 40 * 30; ++i) {
        opaque.insert(opaque.end(),
                      {std::uint8_t(i), std::uint8_t(i * 7), std::uint8_t(i / 5), 255});
    }
    // Holds a pointer to the pixels rather than a copy, so the vectors must outlive the loop and
    // stay unchanged in it.
    struct Case {
        const char* name;
        const std::vector<std::uint8_t>* rgba;
        int width, height;
    };
    for (const Case& c : {Case{"opaque", &opaque, 40, 30}, Case{"see-through", &kPixels, 3, 2}}) {
        const std::string file = dir.file(std::string(c.name) + ".png");
        ASSERT_TRUE(Image::writePngFile(file, c.rgba->data(), c.width, c.height)) << c.name;
        Image read;
        ASSERT_TRUE(read.initWithImageFile(file)) << c.name;
        ASSERT_EQ(read.getWidth(), c.width);
        EXPECT_EQ(std::vector<std::uint8_t>(read.getData(), read.getData() + read.getDataLen()),
                  *c.rgba)
            << c.name;
    }
    // A folder that does not exist: false, one log line, no file.
    const std::size_t before = harness.trace().logLines().size();
    const std::string nowhere = dir.file("no-such-folder/p.png");
    EXPECT_FALSE(Image::writePngFile(nowhere, opaque.data(), 40, 30));
    EXPECT_EQ(harness.trace().logLines().size(), before + 1);
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// Full paths must fail outright, unlike plain names listed in the picture table, which get
// placeholder pixels in a later test.
TEST(ImageTest, MissingAndBrokenFilesByPathFailWithOneLogLine) {
    testsupport::Harness harness;
    rendertest::TempDir dir("broken");
    {
        std::ofstream(dir.file("broken.png")) << "not a picture";
        // A real PNG header followed by nothing.
        std::ofstream truncated(dir.file("truncated.png"), std::ios::binary);
        // Sixteen bytes are the 8-byte signature, a length of 13 and the type IHDR. The count is
        // given because the text contains zero bytes. The enclosing block closes the stream, so
        // the bytes are on disk before the reading starts.
        truncated.write("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    }
    for (const std::string& name :
         {dir.file("missing.png"), dir.file("broken.png"), dir.file("truncated.png")}) {
        // Counted anew for each file, so that one file logging twice cannot make up for another
        // that logs nothing.
        const std::size_t before = harness.trace().logLines().size();
        Image image;
        EXPECT_FALSE(image.initWithImageFile(name)) << name;
        EXPECT_EQ(harness.trace().logLines().size(), before + 1) << name;
    }
    // An image that was never filled has no pixels to save, and null data with a zero width is
    // turned down as well.
    Image empty;
    EXPECT_FALSE(empty.saveToFile(dir.file("nothing.png")));
    EXPECT_FALSE(empty.initWithRawData(nullptr, 0, 5));
}

// The checksum PNG puts after each chunk, worked out bit by bit from the low end: start with all
// ones, fold in each byte, invert at the end. For "IEND" alone it gives 0xAE426082.
std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    // Unsigned, because a plain char of 0x89 may be negative and would then spread ones over the
    // upper 24 bits.
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // The mask replaces a branch: a low bit of 1 makes 0 - 1, all ones, and lets the
        // polynomial through; a low bit of 0 makes it 0.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores numbers with the high byte first: 16384 is 0x4000 and becomes 00 00 40 00. The braces
// build exactly four characters, zeros included.
std::string bigEndian(std::uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// The length counts the data alone, while the checksum covers type and data but not the length.
// Each chunk therefore adds 12 bytes to its data.
std::string chunk(const std::string& type, const std::string& data) {
    return bigEndian(std::uint32_t(data.size())) + type + data + bigEndian(crc32(type + data));
}

// A valid PNG header for a width x height RGBA picture, followed by a few bytes of image data
// and the end: a small file whose header asks for a large picture.
std::string headerOnlyPng(std::uint32_t width, std::uint32_t height) {
    // Thirteen bytes: two sizes of four, then 8 bits per channel, colour type 6 for RGBA and three
    // zeros. The explicit 5 keeps those zeros, which would otherwise end the string.
    const std::string ihdr =
        bigEndian(width) + bigEndian(height) + std::string("\x08\x06\0\0\0", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) +
           chunk("IDAT", std::string("\x78\x9c\x03\0\0\0\0\x01", 8)) + chunk("IEND", "");
}

// Loading fails for each case, so the flag tells which failure is expected: the size limit, or
// image data too short for the picture.
struct HeaderSize {
    std::uint32_t width, height;
    bool refused;  // by the size limit, before the pixels are allocated
};

TEST(ImageTest, AHeaderAskingForTooManyPixelsIsRefusedBeforeDecoding) {
    testsupport::Harness harness;
    rendertest::TempDir dir("huge");
    // The cases sit on both sides of two limits. A side may be 8192 but not 8193, and the area may
    // be 4096 * 4096 = 8192 * 2048 = 16777216 pixels, but not 4097 * 4096.
    const HeaderSize cases[] = {
        {16384, 16384, true}, {8192, 8192, true},  {8193, 1, true},     {1, 8193, true},
        {4097, 4096, true},   {4096, 4096, false}, {8192, 2048, false}, {1, 1, false},
    };
    for (const HeaderSize& c : cases) {
        const std::string file = dir.file("h.png");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded. Each case overwrites the last one.
        std::ofstream(file, std::ios::binary) << headerOnlyPng(c.width, c.height);
        Image image;
        std::string error;
        EXPECT_FALSE(image.loadPngFile(file, error)) << c.width << "x" << c.height;
        // Compares the message with the flag in both directions: a size within the limits must
        // fail for some other reason.
        EXPECT_EQ(error.find("more than a picture may have") != std::string::npos, c.refused)
            << c.width << "x" << c.height << ": " << error;
    }
    // 8 for the signature, 25 for IHDR, 20 for IDAT and 12 for the empty IEND.
    EXPECT_EQ(headerOnlyPng(16384, 16384).size(), 65u);
}

#if defined(__SANITIZE_ADDRESS__)
#define TIDYHOUSE_ADDRESS_LIMIT_WORKS 0  // the sanitizer reserves terabytes of address space
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The nested test is needed because a compiler without __has_feature could not parse the call in
// the same condition.
#define TIDYHOUSE_ADDRESS_LIMIT_WORKS 0
#endif
#endif
#ifndef TIDYHOUSE_ADDRESS_LIMIT_WORKS
#define TIDYHOUSE_ADDRESS_LIMIT_WORKS 1
#endif

TEST(ImageTest, ATinyFileForAHugePictureDrawsAsAPlaceholderUnderAMemoryLimit) {
    // An ordinary if on a constant keeps the rest of the test compiled even where it is skipped.
    if (!TIDYHOUSE_ADDRESS_LIMIT_WORKS) GTEST_SKIP() << "address-space limits do not mix with ASan";
    rendertest::TempDir dir("limit");
    std::ofstream(dir.file("Huge.png"), std::ios::binary) << headerOnlyPng(16384, 16384);
    // The limit goes on a child process, since a lowered hard limit would stay with the test
    // runner for its remaining tests. The file is written beforehand and both processes see it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A phone's worth of memory: the 1 GiB the header asks for does not fit.
        const rlimit limit{700u << 20, 700u << 20};
        // Using _exit in the child skips destructors and exit handlers, so the folder is left for
        // the parent to remove and no second test report appears. Code 3 means the limit could not
        // be set, 4 that no sprite was made.
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
        testsupport::Harness harness;
        Resources::instance().setRoot(dir.path());
        Texture2D* texture = TextureCache::instance().addImage("Huge.png");
        Sprite* sprite = texture ? Sprite::createWithTexture(texture) : nullptr;
        _exit(sprite != nullptr ? 0 : 4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal, for example after an uncaught failed allocation, has not exited
    // normally and fails here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(ImageTest, MissingOrBrokenPicturesByNameGetPlaceholderPixels) {
    // A colouring page decodes its line pictures itself: it must get something to fill.
    testsupport::Harness harness;
    rendertest::TempDir dir("names");
    // One table row with %d covers both names and supplies the 40 x 30 size that neither file can
    // give: the first is missing, the second unreadable.
    std::ofstream(dir.file("pictures.tsv")) << "Colour_%d.png\t40\t30\tlineart\n";
    std::ofstream(dir.file("Colour_2.png")) << "broken";
    Resources::instance().setRoot(dir.path());
    Resources::instance().clearPictureTable();
    Resources::instance().loadPictureTable(dir.file("pictures.tsv"));
    // The second round asks for the same names again; the count below then shows that a repeated
    // failure is not logged again.
    for (int round = 0; round < 2; ++round) {
        for (const char* name : {"Colour_1.png", "Colour_2.png"}) {
            Image image;
            ASSERT_TRUE(image.initWithImageFile(name)) << name;
            EXPECT_TRUE(image.isPlaceholder());
            EXPECT_EQ(image.getWidth(), 40);
            EXPECT_EQ(image.getHeight(), 30);
            EXPECT_EQ(image.getDataLen(), 40u * 30u * 4u);
            EXPECT_EQ(image.getData()[3], 255);  // line art is opaque
        }
    }
    std::size_t mentions = 0;
    for (const std::string& line : harness.trace().logLines()) {
        if (line.find("Colour_1.png") != std::string::npos) ++mentions;
    }
    EXPECT_EQ(mentions, 1u);
    Resources::instance().setRoot("resources");
    Resources::instance().clearPictureTable();
}

TEST(MutableTextureTest, EditsStraightPixelsAndShowsThemAfterApply) {
    testsupport::Harness harness;
    Image image;
    image.initWithRawData(kPixels.data(), 3, 2);
    MutableTexture* texture = MutableTexture::create(&image);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelAt(1, 0), (Color4B{0, 255, 0, 128}));
    // Fractions are dropped, so (0.9, 1.2) means texel (0, 1), the first of the bottom row. Rows
    // count from the top.
    EXPECT_EQ(texture->pixelAt(Vec2(0.9f, 1.2f)), (Color4B{10, 20, 30, 40}));
    // Outside: transparent, and writes are dropped.
    for (const Vec2 outside :
         {Vec2(-1, 0), Vec2(3, 0), Vec2(0, 2), Vec2(1e30f, 0), Vec2(std::nanf(""), 0)}) {
        // 1e30 fits no int and NaN compares false with everything, yet both must count as outside.
        EXPECT_EQ(texture->pixelAt(outside), (Color4B{})) << outside.x << "," << outside.y;
        texture->setPixelAt(outside, rendertest::kRed);
    }
    texture->setPixelAt(2, 1, rendertest::kBlue);
    EXPECT_EQ(texture->pixelAt(2, 1), rendertest::kBlue);

    // Drawn before apply: the old pixel (almost transparent); after: blue.
    Compositor frame(3, 2, Rect(0, 0, 3, 2));
    RefPtr<Node> root(Node::create());
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setAnchorPoint(Vec2(0, 0));
    root->addChild(sprite);
    frame.clear(rendertest::kNone);
    frame.drawNode(*root, AffineTransform::identity());
    EXPECT_EQ(frame.pixelAt(2, 1).a, 1);
    // Edits reach pixelAt at once, but drawing uses a separate premultiplied copy that changes
    // here.
    texture->apply();
    frame.clear(rendertest::kNone);
    frame.drawNode(*root, AffineTransform::identity());
    EXPECT_EQ(frame.pixelAt(2, 1), rendertest::kBlue);
}

TEST(MutableTextureTest, AShortBufferFillsWhatItHas) {
    testsupport::Harness harness;
    const std::uint8_t four[] = {1, 2, 3, 4};
    MutableTexture* texture = MutableTexture::create(four, sizeof four, 2, 2, Size(2, 2));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelAt(0, 0), (Color4B{1, 2, 3, 4}));
    // Four bytes fill one of the four texels; this one had no data and is transparent.
    EXPECT_EQ(texture->pixelAt(1, 1), (Color4B{}));
    EXPECT_EQ(MutableTexture::create(four, sizeof four, 0, 2, Size()), nullptr);
}

TEST(MutableTextureTest, ApplyUploadsOnlyTheWrittenBoxAndKeepsTheOpaqueFlagTrue) {
    testsupport::Harness harness;
    const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    MutableTexture* texture = MutableTexture::create(white.data(), white.size(), 4, 4, Size(4, 4));
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isOpaque());
    // Each entry is one premultiplied texel with alpha in the top byte, then red, green and blue:
    // opaque red is 0xFFFF0000.
    const auto uploaded = [&](int x, int y) { return texture->premultipliedPixels()[y * 4 + x]; };
    // A bulk write outside the marked box is not uploaded; inside it is.
    std::uint8_t* p = texture->straightPixels();
    p[(0 * 4 + 0) * 4 + 0] = 0;  // texel (0, 0) red to 0, not marked
    p[(2 * 4 + 3) * 4 + 3] = 0;  // texel (3, 2) transparent, marked
    // Writes through the raw pointer go unnoticed, so the caller has to mark them. This box takes
    // in (3, 2) but not (0, 0).
    texture->markWritten(3, 2, 4, 3);
    texture->apply();
    EXPECT_EQ(uploaded(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(uploaded(3, 2), 0u);
    EXPECT_FALSE(texture->isOpaque());
    // Writing it opaque again makes the whole picture opaque again; marks are clipped.
    texture->setPixelAt(3, 2, rendertest::kRed);
    texture->markWritten(-5, -5, 100, 0);
    texture->apply();
    EXPECT_EQ(uploaded(3, 2), 0xFFFF0000u);
    EXPECT_TRUE(texture->isOpaque());
    texture->apply();  // nothing written: nothing changes
    // The straight red of (0, 0) has been 0 since the bulk write. An upload would show 0xFF00FFFF,
    // so white proves that neither later apply touched it.
    EXPECT_EQ(uploaded(0, 0), 0xFFFFFFFFu);
}

TEST(MutableTextureTest, ARunIsWrittenAndShownAtOnceAndKeepsTheOpaqueFlagTrue) {
    testsupport::Harness harness;
    const std::vector<std::uint8_t> white(4 * 2 * 4, 255);
    MutableTexture* texture = MutableTexture::create(white.data(), white.size(), 4, 2, Size(4, 2));
    // The arguments are the row, then the first and last column, both included: this changes (1,
    // 1) and (2, 1) and leaves (3, 1) white.
    texture->fillRun(1, 1, 2, Color4B{0, 0, 255, 128});
    texture->fillRun(5, 0, 3, rendertest::kRed);   // no such row: nothing
    texture->fillRun(0, -3, 0, rendertest::kRed);  // clipped to texel 0
    EXPECT_EQ(texture->pixelAt(1, 1), (Color4B{0, 0, 255, 128}));
    EXPECT_EQ(texture->pixelAt(3, 1), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(texture->pixelAt(0, 0), rendertest::kRed);
    EXPECT_EQ(texture->pixelAt(1, 0), (Color4B{255, 255, 255, 255}));
    // Blue 255 at alpha 128 premultiplies to 128, or 0x80, in both the alpha and blue bytes,
    // before any apply.
    EXPECT_EQ(texture->premultipliedPixels()[1 * 4 + 2], 0x80000080u) << "uploaded at once";
    texture->apply();
    EXPECT_FALSE(texture->isOpaque());
    // Covers the whole of row 1, including the two half-transparent texels, so the picture is
    // opaque again after apply.
    texture->fillRun(1, 0, 3, rendertest::kBlue);
    texture->apply();
    EXPECT_TRUE(texture->isOpaque());
}

}  // namespace
