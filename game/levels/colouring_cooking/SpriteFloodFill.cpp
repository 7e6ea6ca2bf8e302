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
    if (colour.r <= kNearBlack && colour.g <= kNearBlack && colour.b <= kNearBlack) {
        colour = kNotQuiteBlack;  // no fill ever paints the outline's black
    }
    m_fillWord = wordOf(colour);
    int column = 0, row = 0;
    if (texelAt(worldPoint, column, row)) {
        const platform::Color4B target = m_texture->pixelAt(column, row);
        if (target.r != 0 || target.g != 0 || target.b != 0) {
            m_targetRgb = wordOf(target) & kRgbMask;
            fillRegion(column, row);
        }
    }
    if (m_texture != nullptr) m_texture->apply();
    std::printf("this -> contentsize widhth= %f , Height = %f\n", double(m_width),
                double(m_height));
}

void SpriteFloodFill::nextFillMark() {
    if (++m_fillMark == 0) {
        std::fill(m_visited.begin(), m_visited.end(), std::uint8_t{0});
        m_fillMark = 1;
    }
}

bool SpriteFloodFill::matches(std::size_t index) const {
    std::uint32_t word = 0;
    std::memcpy(&word, m_texture->straightPixels() + index * 4, 4);
    return (word & kRgbMask) == m_targetRgb;
}

void SpriteFloodFill::fillRegion(int column, int row) {
    nextFillMark();
    m_top = 0;
    m_x0 = m_width, m_y0 = m_height, m_x1 = 0, m_y1 = 0;
    linearFillFromX(std::uint32_t(column), std::uint32_t(row));
    const std::size_t w = std::size_t(m_width);
    while (m_top > 0) {
        const Range range = m_ranges[--m_top];
        const std::size_t y = std::size_t(range.row);
        for (std::int32_t x = range.left; x <= range.right; ++x) {
            if (y >= 1) {
                const std::size_t up = (y - 1) * w + std::size_t(x);
                if (m_visited[up] != m_fillMark && matches(up)) {
                    linearFillFromX(std::uint32_t(x), std::uint32_t(y - 1));
                }
            }
            if (y + 1 < std::size_t(m_height)) {
                const std::size_t down = (y + 1) * w + std::size_t(x);
                if (m_visited[down] != m_fillMark && matches(down)) {
                    linearFillFromX(std::uint32_t(x), std::uint32_t(y + 1));
                }
            }
        }
    }
    m_texture->markWritten(m_x0, m_y0, m_x1, m_y1);
}

void SpriteFloodFill::linearFillFromX(std::uint32_t x, std::uint32_t y) {
    const std::size_t rowStart = std::size_t(y) * std::size_t(m_width);
    std::uint8_t* pixels = m_texture->straightPixels();
    const auto paint = [&](std::size_t column) {
        std::memcpy(pixels + (rowStart + column) * 4, &m_fillWord, 4);
        m_visited[rowStart + column] = m_fillMark;
    };
    std::size_t left = x;
    paint(left);
    while (left > 0 && m_visited[rowStart + left - 1] != m_fillMark &&
           matches(rowStart + left - 1)) {
        paint(--left);
    }
    std::size_t right = x;
    while (right + 1 < std::size_t(m_width) && m_visited[rowStart + right + 1] != m_fillMark &&
           matches(rowStart + right + 1)) {
        paint(++right);
    }
    m_x0 = std::min(m_x0, int(left)), m_x1 = std::max(m_x1, int(right) + 1);
    m_y0 = std::min(m_y0, int(y)), m_y1 = std::max(m_y1, int(y) + 1);
    // Each run is pushed once; the room is sized for the most runs a picture can hold.
    if (m_top < m_ranges.size()) {
        m_ranges[m_top++] = Range{std::int32_t(left), std::int32_t(right), std::int32_t(y)};
    }
}
