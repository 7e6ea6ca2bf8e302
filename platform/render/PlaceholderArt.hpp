#pragma once
// Pictures drawn at run time for names the resources lack, so that every screen can be seen
// and played without the art. Pixels are straight RGBA8888, top row first.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/render/Resources.hpp"

namespace platform {

class PlaceholderArt {
public:
    // Partial black of the dimmer ("Transprant.png").
    static constexpr std::uint8_t kDimAlpha = 150;

    // Draws the placeholder of the given kind and size for a picture name.
    static std::vector<std::uint8_t> draw(const std::string& name, const PictureInfo& info);
    // The fill colour a box for this name gets (stable across runs).
    static Color3B colorForName(const std::string& name);
    // Writes text in the built-in 3x5 bitmap font at (x, y) (top-left, pixels), each font
    // pixel a square of scale pixels; letters are upper-cased, unknown ones show as '?'.
    static void drawText(std::vector<std::uint8_t>& rgba, int width, int height,
                         const std::string& text, int x, int y, int scale, const Color4B& color);
    // True the first time a missing picture's name is announced (one log line per name);
    // forgetAnnounced starts over (tests, via TextureCache::reset).
    static bool announceOnce(const std::string& name);
    static void forgetAnnounced();
    // Width in pixels of text at a scale (4 font columns a letter, the last gap dropped).
    static int textWidth(std::size_t letters, int scale);
};

}  // namespace platform
