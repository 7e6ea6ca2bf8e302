#include "platform/render/Screenshot.hpp"

#include "platform/render/Compositor.hpp"
#include "platform/render/Image.hpp"

namespace platform {

bool saveScreenshot(const std::string& path, float renderScale) {
    const std::unique_ptr<Compositor> frame = Compositor::forVisibleFrame(renderScale);
    frame->drawRunningScene();
    const std::vector<std::uint8_t> rgba = frame->straightPixels();
    Image image;
    if (!image.initWithRawData(rgba.data(), frame->width(), frame->height())) return false;
    return image.saveToFile(path);
}

}  // namespace platform
