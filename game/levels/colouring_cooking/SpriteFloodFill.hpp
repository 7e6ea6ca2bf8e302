#pragma once
// A sprite showing an editable copy of a picture whose regions can be recoloured: a fill
// paints the 4-connected texels whose red, green and blue equal those of the texel under the
// point (alpha ignored, no tolerance). Pure black is the outline: a fill never starts on it
// and never crosses it, and no fill paints it (near-black fills become (20, 15, 15)).
//
//   SpriteFloodFill* page = SpriteFloodFill::create(image);   // null when refused
//   page->fillFromPoint(worldPoint, {206, 0, 0, 255});
#include <cstdint>
#include <vector>

#include "platform/Platform.hpp"

class SpriteFloodFill : public platform::Sprite {
public:
    // Largest picture side the sprite takes; a larger picture is refused (one log line).
    static constexpr int kMaxSide = 2048;

    // One horizontal run of filled texels, both ends included.
    struct Range {
        std::int32_t left = 0;
        std::int32_t right = 0;
        std::int32_t row = 0;
    };

    static SpriteFloodFill* create(const platform::Image* image);
    // Takes a new picture: every fill of the previous one is gone. False, showing nothing and
    // filling nothing, for an image without pixels or one larger than kMaxSide on a side.
    bool initWithImage(const platform::Image* image);
    // Fills the region under the point (world coordinates) at once and shows it; a point off
    // the picture, on its right or bottom edge, or on a black texel fills nothing.
    void fillFromPoint(platform::Vec2 worldPoint, platform::Color4B colour);
    // The same fill and upload without the debug line (what the benchmark times).
    void fillRegionAt(platform::Vec2 worldPoint, platform::Color4B colour);

    platform::MutableTexture* mutableTexture() const { return m_texture.get(); }
    // Texel (column, row from the top) under a world point; false when off the picture.
    bool texelAt(platform::Vec2 worldPoint, int& column, int& row) const;
    // Room of the range stack (runs waiting to have their neighbours looked at).
    std::size_t rangeCapacity() const { return m_ranges.size(); }

protected:
    SpriteFloodFill() = default;

private:
    // The run through (x, y) painted and pushed; returns its right end. With kVisited the
    // visited marks guard the run (needed only when the fill colour matches the target).
    template <bool kVisited>
    std::uint32_t linearFillFromX(std::uint32_t x, std::uint32_t y);
    template <bool kVisited>
    bool open(std::size_t index) const;  // not painted by this fill and matching the target
    template <bool kVisited>
    void fillRegion(int column, int row);
    void nextFillMark();

    platform::RefPtr<platform::MutableTexture> m_texture;
    int m_width = 0;
    int m_height = 0;
    platform::Color4B m_fillColour;  // the fill colour, for the runs it paints
    std::uint32_t m_fillWord = 0;    // the fill colour as it lies in memory (RGBA bytes)
    std::uint32_t m_targetRgb = 0;   // red, green and blue of the start texel, alpha masked
    // Range stack, sized per picture: a row of W texels holds at most ceil(W / 2) runs of
    // matching texels and each run is pushed at most once.
    std::vector<Range> m_ranges;
    std::size_t m_top = 0;
    // Visited texels (row-major): a texel is visited in this fill when its mark equals
    // m_fillMark, so the map is cleared only once every 255 fills.
    std::vector<std::uint8_t> m_visited;
    std::uint8_t m_fillMark = 0;
};
