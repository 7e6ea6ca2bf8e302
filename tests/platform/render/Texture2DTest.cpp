// Pictures turned into premultiplied pixels: every pixel written, opacity known exactly, and a
// texture made again from other data keeps nothing of the old pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/render/Texture2D.hpp"

namespace {

using platform::Texture2D;

struct PixelsCase {
    const char* name;
    std::vector<std::uint8_t> rgba;  // straight, two pixels
    bool opaque;
    std::vector<std::uint32_t> premultiplied;
};

const PixelsCase kPixelsCases[] = {
    {"Opaque", {10, 20, 30, 255, 255, 0, 128, 255}, true, {0xFF0A141Eu, 0xFFFF0080u}},
    {"OneAlmostOpaque", {10, 20, 30, 255, 200, 100, 50, 254}, false, {0xFF0A141Eu, 0xFEC76432u}},
    {"HalfSeeThrough", {255, 255, 255, 128, 0, 0, 0, 255}, false, {0x80808080u, 0xFF000000u}},
    {"Transparent", {90, 90, 90, 0, 1, 2, 3, 0}, false, {0u, 0u}},
};

class Texture2DPixelsTest : public ::testing::TestWithParam<PixelsCase> {};

TEST_P(Texture2DPixelsTest, PremultipliesEveryPixelAndKnowsWhetherAllAreOpaque) {
    const PixelsCase& c = GetParam();
    platform::RefPtr<Texture2D> texture(new Texture2D());
    texture->release();  // the RefPtr holds the only reference
    // Made first from larger, different pixels, then again from the case's: nothing of the
    // first may show through.
    const std::vector<std::uint8_t> before(4 * 4 * 4, 77);
    ASSERT_TRUE(texture->initWithData(before.data(), 4, 4));
    ASSERT_TRUE(texture->initWithData(c.rgba.data(), 2, 1));
    EXPECT_EQ(texture->isOpaque(), c.opaque);
    const std::vector<std::uint32_t> pixels(texture->premultipliedPixels(),
                                            texture->premultipliedPixels() + 2);
    EXPECT_EQ(pixels, c.premultiplied);
}

INSTANTIATE_TEST_SUITE_P(Pictures, Texture2DPixelsTest, ::testing::ValuesIn(kPixelsCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Texture2DTest, WithoutDataEveryPixelIsTransparent) {
    platform::RefPtr<Texture2D> texture(new Texture2D());
    texture->release();
    const std::vector<std::uint8_t> opaque(8 * 8 * 4, 255);
    ASSERT_TRUE(texture->initWithData(opaque.data(), 8, 8));
    ASSERT_TRUE(texture->isOpaque());
    ASSERT_TRUE(texture->initWithData(nullptr, 8, 8));
    EXPECT_FALSE(texture->isOpaque());
    for (int i = 0; i < 64; ++i) ASSERT_EQ(texture->premultipliedPixels()[i], 0u) << i;
}

}  // namespace
