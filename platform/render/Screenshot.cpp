#include "platform/render/Screenshot.hpp"

#include "platform/core/Log.hpp"
#include "platform/render/Compositor.hpp"
#include "platform/render/Image.hpp"

namespace platform {

bool saveScreenshot(const std::string& path, float renderScale, std::string* error) {
    const auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        else
            log("Screenshot: %s", why.c_str());
        return false;
    };
    std::int64_t width = 0, height = 0;
    if (!Compositor::visibleFrameFits(renderScale, width, height))
        return fail("the frame would be " + std::to_string(width) + "x" + std::to_string(height) +
                    " pixels, more than a frame may have (" +
                    std::to_string(Compositor::kMaxFrameSide) + " a side, " +
                    std::to_string(Compositor::kMaxFramePixels) +
                    " in all): use a smaller --window or --render-scale");
    const std::unique_ptr<Compositor> frame = Compositor::forVisibleFrame(renderScale);
    frame->drawRunningScene();
    const std::vector<std::uint8_t> rgba = frame->straightPixels();
    Image image;
    if (!image.initWithRawData(rgba.data(), frame->width(), frame->height()))
        return fail("the frame cannot be made into a picture");
    std::string why;
    if (!image.saveToFile(path, &why)) return fail("cannot write " + path + " (" + why + ")");
    return true;
}

}  // namespace platform
