/*
 * Draws the game's composited frame in an SDL window and turns mouse and finger positions back
 * into phone pixels. open() must succeed before show() is called; show() then uploads the frame,
 * stretches it over the drawing area and paints panels for whatever DesktopStandIns reports as
 * visible. Three sizes are kept apart: the phone's pixels, the window's points and the renderer's
 * output pixels. The frame texture and the label textures are cached between frames and belong to
 * the renderer, so close() releases them before it.
 */
#include "hosts/play/DesktopWindow.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "hosts/play/DesktopStandIns.hpp"
#include "platform/core/Color.hpp"
#include "platform/render/Compositor.hpp"
#include "platform/render/PlaceholderArt.hpp"

namespace hosts {

namespace {

constexpr int kLabelScale = 3;

}  // namespace

void DesktopWindow::close() {
    // Textures go before the renderer, because SDL_DestroyRenderer frees those still attached to
    // it and the pointers here would then dangle. Clearing the map and the pointers lets the
    // destructor call close() again after an explicit call.
    for (auto& [text, texture] : m_labels) SDL_DestroyTexture(texture);
    m_labels.clear();
    if (m_frameTexture) SDL_DestroyTexture(m_frameTexture);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    m_frameTexture = nullptr;
    m_renderer = nullptr;
    m_window = nullptr;
}

bool DesktopWindow::open(int phoneWidth, int phoneHeight) {
    m_phoneW = phoneWidth;
    m_phoneH = phoneHeight;
    float scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // The tighter side decides and 1 is the ceiling. A 720x1280 phone on a usable area of
        // 1920x1000 gets min(1, 2.4, 0.703) and opens at 506x900.
        scale = std::min({1.0f, 0.9f * float(usable.w) / float(phoneWidth),
                          0.9f * float(usable.h) / float(phoneHeight)});
    }
    const int w = std::max(1, int(std::lround(float(phoneWidth) * scale)));
    const int h = std::max(1, int(std::lround(float(phoneHeight) * scale)));
    m_window = SDL_CreateWindow("Tidy House", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_SHOWN);
    if (!m_window) return false;
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
    // Falls back to software drawing where no accelerated renderer can be had. If that fails too,
    // the window stays in m_window until close() destroys it.
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_renderer) return false;
    // SDL reads this hint when a texture is created, so it has to be set before show() makes the
    // first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    return true;
}

platform::Vec2 DesktopWindow::phonePoint(int x, int y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(m_window, &w, &h);
    // The size is asked for on each call, so the mapping follows the window as it is now. In a
    // 506x900 window for a 720x1280 phone, the point (253, 450) becomes (360, 640).
    return platform::Vec2(float(x) * float(m_phoneW) / float(std::max(1, w)),
                          float(y) * float(m_phoneH) / float(std::max(1, h)));
}

platform::Vec2 DesktopWindow::phonePointOfFinger(float nx, float ny) const {
    // SDL gives finger positions as fractions of the window, so its size is not needed: (0.5,
    // 0.25) on a 720x1280 phone is (360, 320).
    return platform::Vec2(nx * float(m_phoneW), ny * float(m_phoneH));
}

float DesktopWindow::pixelsPerUnit(const platform::Size& design) const {
    constexpr float kFewest = 0.05f, kMost = 8;  // the compositor's range, with room
    int w = 0, h = 0;
    // The negated comparisons also turn away a NaN design size. Without a usable size the answer
    // is 1 and no division takes place.
    if (!m_renderer || SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 || w <= 0 || h <= 0 ||
        !(design.width > 0) || !(design.height > 0)) {
        return 1;
    }
    // The smaller ratio keeps the whole design inside the area: 720x1280 pixels for 640x1136 units
    // gives min(1.125, 1.127) = 1.125.
    const float scale = std::min(float(w) / design.width, float(h) / design.height);
    return std::clamp(scale, kFewest, kMost);
}

void DesktopWindow::show(const platform::Compositor& frame, const DesktopStandIns& standIns) {
    // The texture is remade only when the frame changes size. A creation that failed left a null
    // pointer, so it is tried again at the next frame.
    if (!m_frameTexture || m_textureW != frame.width() || m_textureH != frame.height()) {
        if (m_frameTexture) SDL_DestroyTexture(m_frameTexture);
        m_frameTexture =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              frame.width(), frame.height());
        m_textureW = frame.width();
        m_textureH = frame.height();
    }
    // The frame is opaque, so premultiplied and straight agree.
    SDL_UpdateTexture(m_frameTexture, nullptr, frame.premultipliedPixels(), frame.width() * 4);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_frameTexture, nullptr, nullptr);
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    if (standIns.bannerShown()) {
        // Phone pixels become output pixels: with 900 output rows for a 1280-pixel phone, 100 *
        // 900 / 1280 gives a banner of 70.
        const int bannerH = std::max(1, DesktopStandIns::kBannerPixels * h / std::max(1, m_phoneH));
        panel(SDL_Rect{0, h - bannerH, w, bannerH}, SDL_Color{40, 90, 160, 255},
              "AD BANNER - HOME");
    }
    // Panels are painted from here on in order of precedence: each full-size one hides what was
    // drawn before it, and the exit question comes last.
    if (standIns.interstitialShown()) {
        panel(SDL_Rect{0, 0, w, h}, SDL_Color{120, 40, 120, 255}, "AD - GAMEOVER - CLICK TO CLOSE");
    }
    if (standIns.fullAdShown()) {
        panel(SDL_Rect{0, 0, w, h}, SDL_Color{30, 120, 70, 255}, "FULL-SCREEN AD - CLICK TO CLOSE");
    }
    if (standIns.m_exitQuestion) {
        // Where no dialog can open: the question over the game, its answers on either half.
        panel(SDL_Rect{0, 0, w, h}, SDL_Color{20, 20, 30, 255}, "EXIT THE GAME?");
        // On a 720x1280 output NO covers x 45 to 315 and YES x 405 to 675, both from y 800 to 960.
        panel(SDL_Rect{w / 16, h * 5 / 8, w * 3 / 8, h / 8}, SDL_Color{40, 130, 60, 255}, "NO");
        panel(SDL_Rect{w * 9 / 16, h * 5 / 8, w * 3 / 8, h / 8}, SDL_Color{160, 50, 50, 255},
              "YES");
    }
    SDL_RenderPresent(m_renderer);
}

void DesktopWindow::panel(const SDL_Rect& area, const SDL_Color& colour, const std::string& text) {
    SDL_SetRenderDrawColor(m_renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRect(m_renderer, &area);
    SDL_Texture* label = labelTexture(text);
    if (!label) return;
    int lw = 0, lh = 0;
    SDL_QueryTexture(label, nullptr, nullptr, &lw, &lh);
    // A label wider than its panel is squeezed to fit, in width only; the height stays as drawn.
    lw = std::min(lw, area.w);
    const SDL_Rect at{area.x + (area.w - lw) / 2, area.y + (area.h - lh) / 2, lw, lh};
    SDL_RenderCopy(m_renderer, label, nullptr, &at);
}

// Returns the texture for a text, drawing it on first use and keeping it until close(). The map
// owns the texture, so callers must not destroy it. A failed creation is stored as null and not
// tried again; panel() then shows the plain colour.
SDL_Texture* DesktopWindow::labelTexture(const std::string& text) {
    if (const auto it = m_labels.find(text); it != m_labels.end()) return it->second;
    const int w = platform::PlaceholderArt::textWidth(text.size(), kLabelScale);
    const int h = 5 * kLabelScale;
    // All zero bytes means fully transparent, so with blending on, only the letters cover the
    // panel's colour.
    std::vector<std::uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4, 0);
    platform::PlaceholderArt::drawText(rgba, w, h, text, 0, 0, kLabelScale,
                                       platform::Color4B{255, 255, 255, 255});
    SDL_Texture* texture =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, rgba.data(), w * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    m_labels[text] = texture;
    return texture;
}

}  // namespace hosts
