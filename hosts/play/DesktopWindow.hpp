#pragma once
// The window, its renderer and the frame texture: shows a composited frame scaled to the
// window, with the ads' stand-in panels on top, and maps window points to the phone's pixels.
#include <SDL.h>

#include <map>
#include <string>

#include "platform/core/Geometry.hpp"

namespace platform {
class Compositor;
}

namespace hosts {

class DesktopStandIns;

class DesktopWindow {
public:
    DesktopWindow() = default;
    ~DesktopWindow() { close(); }
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Must come before SDL_Quit: SDL frees what these point at when it quits.
    void close();

    // Shown whole on the screen: scaled down (never up) to 90% of the usable area.
    bool open(int phoneWidth, int phoneHeight);

    std::uint32_t id() const { return SDL_GetWindowID(m_window); }

    // Window points to the phone's pixels.
    platform::Vec2 phonePoint(int x, int y) const;
    platform::Vec2 phonePointOfFinger(float nx, float ny) const;

    void show(const platform::Compositor& frame, const DesktopStandIns& standIns);

    // Pixels per design unit at which a frame of that many design units fills the window's
    // drawing area (its real pixels, which may be more than its size on a high-density
    // screen).
    float pixelsPerUnit(const platform::Size& design) const;

private:
    void panel(const SDL_Rect& area, const SDL_Color& colour, const std::string& text);
    SDL_Texture* labelTexture(const std::string& text);

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_frameTexture = nullptr;
    int m_textureW = 0, m_textureH = 0;
    int m_phoneW = 1, m_phoneH = 1;
    std::map<std::string, SDL_Texture*> m_labels;
};

}  // namespace hosts
