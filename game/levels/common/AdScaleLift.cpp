#include "game/levels/common/AdScaleLift.hpp"

#include "platform/Platform.hpp"

namespace levels {

namespace {

constexpr const char* kAdScaleKey = "AdScale";

}  // namespace

AdScaleLift::AdScaleLift() {
    if (platform::Scene* scene = platform::Director::getInstance()->getRunningScene()) {
        scene->setScaleY(1.0f);
    }
}

AdScaleLift::~AdScaleLift() {
    restoreAdScale();
}

void restoreAdScale() {
    const float stored = platform::SettingsStore::instance().getFloat(kAdScaleKey, 1.0f);
    // A stored scale outside (0, 1] (a corrupt settings file) would squash the scene out of
    // sight or stretch it: it counts as no ad scale (said once in the log).
    if (!(stored > 0.0f && stored <= 1.0f)) {
        static bool logged = false;
        if (!logged) {
            platform::log("AdScale %f is outside (0, 1]: the scene keeps scale 1", double(stored));
        }
        logged = true;
        return;
    }
    if (!(stored < 1.0f)) return;
    if (platform::Scene* scene = platform::Director::getInstance()->getRunningScene()) {
        scene->setScaleY(stored);
    }
}

}  // namespace levels
