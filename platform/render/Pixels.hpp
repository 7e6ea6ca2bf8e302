/*
 * Packs straight colours into alpha-first words with scaled channels, and unpacks them with some
 * loss at low alpha.
 */
#pragma once
// Conversions between straight RGBA bytes and premultiplied pixels in pixman's a8r8g8b8 word.
#include <cstdint>

#include "platform/core/Color.hpp"

namespace platform::pixels {

// x * a / 255, rounded to nearest.
constexpr std::uint8_t mul255(unsigned x, unsigned a) {
    // Avoids a division: 200 at alpha 128 gives t = 25728 and a result of 100.
    const unsigned t = x * a + 128;
    return std::uint8_t((t + (t >> 8)) >> 8);
}

constexpr std::uint32_t premultiply(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                    std::uint8_t a) {
    return (std::uint32_t(a) << 24) | (std::uint32_t(mul255(r, a)) << 16) |
           (std::uint32_t(mul255(g, a)) << 8) | std::uint32_t(mul255(b, a));
}

constexpr Color4B unpremultiply(std::uint32_t p) {
    const unsigned a = p >> 24;
    if (a == 0) return Color4B{0, 0, 0, 0};
    const auto channel = [a](unsigned c) {
        // Adding a / 2 rounds to nearest: 100 at alpha 128 returns 199, not 200.
        const unsigned v = (c * 255 + a / 2) / a;
        return std::uint8_t(v > 255 ? 255 : v);
    };
    return Color4B{channel((p >> 16) & 0xFF), channel((p >> 8) & 0xFF), channel(p & 0xFF),
                   std::uint8_t(a)};
}

}  // namespace platform::pixels
