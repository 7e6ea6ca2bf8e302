// The window's own pixels per design unit, at which its frames are drawn unless the command
// line names a render scale. Needs a display: under CI it runs in xvfb-run; without one it is
// skipped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "hosts/play/DesktopWindow.hpp"

namespace {

struct PixelsCase {
    int windowWidth, windowHeight;  // the phone's, as asked for
    float designWidth, designHeight;
};

TEST(DesktopWindowTest, FramesFillTheWindowAtItsOwnPixels) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    for (const PixelsCase& c : {PixelsCase{320, 568, 640, 1136}, PixelsCase{360, 780, 640, 1387},
                                PixelsCase{600, 800, 768, 1024}}) {
        hosts::DesktopWindow window;
        ASSERT_TRUE(window.open(c.windowWidth, c.windowHeight)) << SDL_GetError();
        int w = 0, h = 0;
        SDL_GetWindowSize(SDL_GetWindowFromID(window.id()), &w, &h);
        const float scale = window.pixelsPerUnit(platform::Size(c.designWidth, c.designHeight));
        // The frame fits the window whole and fills it along one side.
        EXPECT_LE(c.designWidth * scale, float(w) + 0.5f) << c.windowWidth;
        EXPECT_LE(c.designHeight * scale, float(h) + 0.5f) << c.windowWidth;
        EXPECT_TRUE(std::abs(c.designWidth * scale - float(w)) < 1 ||
                    std::abs(c.designHeight * scale - float(h)) < 1)
            << c.windowWidth << "x" << c.windowHeight << " scale " << scale;
        window.close();
    }
    SDL_Quit();
}

}  // namespace
