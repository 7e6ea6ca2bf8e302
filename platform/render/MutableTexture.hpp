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
    void apply();  // the drawn texture shows the written pixels from now on

private:
    std::vector<std::uint8_t> m_straight;
};

}  // namespace platform
