#include "game/levels/colouring_cooking/SpriteFloodFill.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint32_t kRgbMask = 0x00FFFFFFu;  // red, green, blue bytes of a little-endian word
constexpr std::uint8_t kNearBlack = 15;
constexpr platform::Color4B kNotQuiteBlack{20, 15, 15, 255};

std::uint32_t wordOf(const platform::Color4B& c) {
    const std::uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    std::uint32_t word = 0;
    std::memcpy(&word, bytes, 4);
    return word;
}

}  // namespace

SpriteFloodFill* SpriteFloodFill::create(const platform::Image* image) {
    auto* sprite = new SpriteFloodFill();
    if (!sprite->init() || !sprite->initWithImage(image)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool SpriteFloodFill::initWithImage(const platform::Image* image) {
    // The previous picture and its storage go first, so a refused picture shows nothing.
    m_texture.reset();
    platform::Sprite::setTexture(static_cast<platform::Texture2D*>(nullptr));
    m_ranges = {};
    m_visited = {};
    m_top = 0;
    m_width = m_height = 0;
    if (image == nullptr || image->getWidth() <= 0 || image->getHeight() <= 0 ||
        image->getDataLen() == 0) {
        platform::log("SpriteFloodFill: a picture without pixels; nothing to fill");
        return false;
    }
    if (image->getWidth() > kMaxSide || image->getHeight() > kMaxSide) {
        platform::log("SpriteFloodFill: picture %dx%d refused (at most %dx%d)", image->getWidth(),
                      image->getHeight(), kMaxSide, kMaxSide);
        return false;
    }
    platform::MutableTexture* texture = platform::MutableTexture::create(image);
    if (texture == nullptr) return false;
    m_texture.reset(texture);
    platform::Sprite::setTexture(texture);
    m_width = image->getWidth();
    m_height = image->getHeight();
    const std::size_t runsPerRow = (std::size_t(m_width) + 1) / 2;
    m_ranges.assign(std::max<std::size_t>(1, runsPerRow * std::size_t(m_height)), Range{});
    m_visited.assign(std::size_t(m_width) * std::size_t(m_height), 0);
    m_fillMark = 0;
    return true;
}

bool SpriteFloodFill::texelAt(platform::Vec2 worldPoint, int& column, int& row) const {
    if (m_texture == nullptr) return false;
    // The sprite's own space: (0, 0) at the picture's bottom-left corner, one unit a texel.
    const platform::Vec2 p = convertToNodeSpace(worldPoint);
    const float w = float(m_width), h = float(m_height);
    // The right and bottom edges belong to the texels beyond them, outside the picture.
    if (!(p.x >= 0 && p.x < w && p.y > 0 && p.y <= h)) return false;
    column = std::min(int(p.x), m_width - 1);
    row = std::min(int(h - p.y), m_height - 1);
    return true;
}

void SpriteFloodFill::fillFromPoint(platform::Vec2 worldPoint, platform::Color4B colour) {
    fillRegionAt(worldPoint, colour);
    std::printf("this -> contentsize widhth= %f , Height = %f\n", double(m_width),
                double(m_height));
}

void SpriteFloodFill::fillRegionAt(platform::Vec2 worldPoint, platform::Color4B colour) {
    if (colour.r <= kNearBlack && colour.g <= kNearBlack && colour.b <= kNearBlack) {
        colour = kNotQuiteBlack;  // no fill ever paints the outline's black
    }
    m_fillWord = wordOf(colour);
    m_fillColour = colour;
    int column = 0, row = 0;
    if (texelAt(worldPoint, column, row)) {
        const platform::Color4B target = m_texture->pixelAt(column, row);
        if (target.r != 0 || target.g != 0 || target.b != 0) {
            m_targetRgb = wordOf(target) & kRgbMask;
            // Painted texels match the target only when the fill has its red, green and blue;
            // only then must visited marks keep the fill from going round again.
            if ((m_fillWord & kRgbMask) == m_targetRgb) {
                fillRegion<true>(column, row);
            } else {
                fillRegion<false>(column, row);
            }
        }
    }
    if (m_texture != nullptr) m_texture->apply();
}

void SpriteFloodFill::nextFillMark() {
    if (++m_fillMark == 0) {
        std::fill(m_visited.begin(), m_visited.end(), std::uint8_t{0});
        m_fillMark = 1;
    }
}

template <bool kVisited>
bool SpriteFloodFill::open(std::size_t index) const {
    if (kVisited && m_visited[index] == m_fillMark) return false;
    std::uint32_t word = 0;
    std::memcpy(&word, m_texture->straightPixels() + index * 4, 4);
    return (word & kRgbMask) == m_targetRgb;
}

template <bool kVisited>
void SpriteFloodFill::fillRegion(int column, int row) {
    if (kVisited) nextFillMark();
    m_top = 0;
    linearFillFromX<kVisited>(std::uint32_t(column), std::uint32_t(row));
    const std::size_t w = std::size_t(m_width);
    while (m_top > 0) {
        const Range range = m_ranges[--m_top];
        const std::size_t y = std::size_t(range.row);
        // The rows above and below; a run found there is painted whole, so the scan goes on
        // after its right end.
        for (int side = 0; side < 2; ++side) {
            if (side == 0 ? y < 1 : y + 1 >= std::size_t(m_height)) continue;
            const std::size_t ny = side == 0 ? y - 1 : y + 1;
            const std::size_t rowStart = ny * w;
            for (std::size_t x = std::size_t(range.left); x <= std::size_t(range.right); ++x) {
                if (open<kVisited>(rowStart + x)) {
                    x = linearFillFromX<kVisited>(std::uint32_t(x), std::uint32_t(ny));
                }
            }
        }
    }
}

template <bool kVisited>
std::uint32_t SpriteFloodFill::linearFillFromX(std::uint32_t x, std::uint32_t y) {
    const std::size_t rowStart = std::size_t(y) * std::size_t(m_width);
    // The run's ends first (the texels between match and are not painted yet), then the run
    // painted in one go, straight and uploaded.
    std::size_t left = x;
    while (left > 0 && open<kVisited>(rowStart + left - 1)) --left;
    std::size_t right = x;
    while (right + 1 < std::size_t(m_width) && open<kVisited>(rowStart + right + 1)) ++right;
    m_texture->fillRun(int(y), int(left), int(right), m_fillColour);
    if (kVisited) {
        std::fill_n(m_visited.begin() + std::ptrdiff_t(rowStart + left), right - left + 1,
                    m_fillMark);
    }
    // Each run is pushed once; the room is sized for the most runs a picture can hold.
    if (m_top < m_ranges.size()) {
        m_ranges[m_top++] = Range{std::int32_t(left), std::int32_t(right), std::int32_t(y)};
    }
    return std::uint32_t(right);
}
