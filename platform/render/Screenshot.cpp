#include "platform/render/Screenshot.hpp"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/render/Compositor.hpp"
#include "platform/render/Image.hpp"

namespace platform {

namespace {

// One frame and one pixel buffer for every screenshot of a run: a playthrough takes dozens
// of the same size, and a fresh full-frame compositor each time would cost more than the
// drawing.
struct ScreenshotFrame {
    std::unique_ptr<Compositor> frame;
    Rect visible;
    float renderScale = 0;
    std::vector<std::uint8_t> rgba;
};

ScreenshotFrame& screenshotFrame() {
    static ScreenshotFrame kept;
    return kept;
}

}  // namespace

bool saveScreenshot(const std::string& path, float renderScale) {
    ScreenshotFrame& kept = screenshotFrame();
    const Rect visible = Compositor::visibleRect();
    if (!kept.frame || !(kept.visible == visible) || kept.renderScale != renderScale) {
        kept.frame = Compositor::forVisibleFrame(renderScale);
        kept.visible = visible;
        kept.renderScale = renderScale;
    }
    Compositor& frame = *kept.frame;
    frame.drawRunningScene();
    frame.straightPixelsInto(kept.rgba);
    return Image::writePngFile(path, kept.rgba.data(), frame.width(), frame.height());
}

}  // namespace platform
