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
    // A stored scale of 0 or below would squash the scene out of sight: the scale stays 1.
    if (!(stored > 0.0f && stored < 1.0f)) return;
    if (platform::Scene* scene = platform::Director::getInstance()->getRunningScene()) {
        scene->setScaleY(stored);
    }
}

}  // namespace levels
