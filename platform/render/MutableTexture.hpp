#pragma once
// A texture whose pixels can be read and written (straight RGBA, rows from the top) and then
// shown again with apply().
#include "platform/render/Texture2D.hpp"

namespace platform {

class MutableTexture : public Texture2D {
public:
    static MutableTexture* create(const Image* image);
    static MutableTexture* create(const std::uint8_t* rgba, std::size_t length, int width,
                                  int height, const Size& contentSize);
    // Transparent black outside [0, width) x [0, height).
    Color4B pixelAt(int x, int y) const;
    Color4B pixelAt(const Vec2& texel) const;
    void setPixelAt(int x, int y, const Color4B& color);  // nothing outside
    void setPixelAt(const Vec2& texel, const Color4B& color);
    // The drawn texture shows the written pixels from now on. Only the box written since the
    // last apply is converted again, and renderings of the old pixels are dropped.
    void apply();

    // Bulk edits: the straight pixels themselves (rows from the top, 4 bytes a texel); say
    // which box was written with markWritten before apply.
    std::uint8_t* straightPixels() { return m_straight.data(); }
    const std::uint8_t* straightPixels() const { return m_straight.data(); }
    // Texels [x0, x1) x [y0, y1) were written (clipped to the picture).
    void markWritten(int x0, int y0, int x1, int y1);
    // Texels x0 to x1 (both included) of row y take one colour, written and uploaded at once
    // (a flood fill's run); apply() still drops renderings of the old pixels.
    void fillRun(int y, int x0, int x1, const Color4B& color);

private:
    void countTranslucent();
    std::vector<std::uint8_t> m_straight;
    // Box written since the last apply (x1, y1 excluded); empty when x1 <= x0.
    int m_dirtyX0 = 0, m_dirtyY0 = 0, m_dirtyX1 = 0, m_dirtyY1 = 0;
    std::size_t m_translucent = 0;  // uploaded texels whose alpha is below 255
};

}  // namespace platform
