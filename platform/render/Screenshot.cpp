/*
 * Draws the running scene into a frame kept between calls and writes its pixels to a PNG file. The
 * size is checked first, then the kept frame is reused or rebuilt, drawn, converted to straight
 * alpha and encoded. Since the frame and the pixel buffer are shared by every call, calls must not
 * overlap.
 */
#include "platform/render/Screenshot.hpp"

#include <memory>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/render/Compositor.hpp"
#include "platform/render/Image.hpp"

namespace platform {

namespace {

// One frame and one pixel buffer for every screenshot of a run: a playthrough takes dozens
// of the same size, and a fresh full-frame compositor each time would cost more than the
// drawing.
struct ScreenshotFrame {
    // Null until the first screenshot; visible and renderScale record what it was built for.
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

bool saveScreenshot(const std::string& path, float renderScale, std::string* error) {
    const auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        else
            log("Screenshot: %s", why.c_str());
        return false;
    };
    std::int64_t width = 0, height = 0;
    // Checked before a frame is built, so an oversized request ends with a message instead of a
    // huge allocation.
    if (!Compositor::visibleFrameFits(renderScale, width, height))
        return fail("the frame would be " + std::to_string(width) + "x" + std::to_string(height) +
                    " pixels, more than a frame may have (" +
                    std::to_string(Compositor::kMaxFrameSide) + " a side, " +
                    std::to_string(Compositor::kMaxFramePixels) +
                    " in all): use a smaller --window or --render-scale");
    ScreenshotFrame& kept = screenshotFrame();
    const Rect visible = Compositor::visibleRect();
    // A change of the visible area or the scale changes the frame's size, so the old frame cannot
    // be reused.
    if (!kept.frame || !(kept.visible == visible) || kept.renderScale != renderScale) {
        kept.frame = Compositor::forVisibleFrame(renderScale);
        kept.visible = visible;
        kept.renderScale = renderScale;
    }
    Compositor& frame = *kept.frame;
    frame.drawRunningScene();
    // PNG stores colour not multiplied by alpha, so the pixels are converted before writing.
    frame.straightPixelsInto(kept.rgba);
    std::string why;
    if (!Image::writePngFile(path, kept.rgba.data(), frame.width(), frame.height(), &why))
        return fail("cannot write " + path + " (" + why + ")");
    return true;
}

}  // namespace platform
