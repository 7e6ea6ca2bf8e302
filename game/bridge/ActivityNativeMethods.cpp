/*
 * Binds method names called from the Java side to C++ work. Except for the key lookup, each entry
 * goes through queued, which hands its work to the scheduler and returns an empty string at once,
 * so the caller gets no result from it. The work, where there is any, changes the ad scale, a
 * global or the stored ad times.
 */
#include "game/bridge/ActivityNativeMethods.hpp"

#include <functional>
#include <string>
#include <utility>

#include "BuildSettings.hpp"
#include "game/app/Globals.hpp"
#include "game/bridge/AdNetwork.hpp"
#include "game/bridge/NativeBridge.hpp"
#include "platform/Platform.hpp"

using namespace platform;

namespace {

constexpr int kAdScaleTag = 1;

// A native method whose work runs on the main thread at the next frame; it answers nothing.
std::function<std::string()> queued(std::function<void()> work) {
    // The closure keeps its own copy of the work, so the same method can be called and queued
    // repeatedly.
    return [work = std::move(work)]() {
        Director::getInstance()->getScheduler()->performFunctionInMainThread(work);
        return std::string();
    };
}

void fullScreenAdClosed() {
    AdNetwork::getInstance();
    // Read when the queued work runs, so the stored time is that of the frame, not of the
    // activity's call.
    const std::int64_t t = wallClockSeconds();
    log("fulladCloseAnroid at %lld", static_cast<long long>(t));
    AdNetwork::recordFullScreenAdClosed(t);
}

}  // namespace

void ActivityNativeMethods::registerAll() {
    NativeMethods& methods = NativeMethods::instance();
    methods.define("bannerAdNotShow", queued([] {}));
    methods.define("rewardAdShowDone", queued([] {}));
    methods.define("rewardAdShowFailed", queued([] {}));
    // A constant: safe to hand over from any thread.
    methods.define("applovinIdSet", [] { return std::string(build::kAdSdkKey); });
    methods.define("fulladCloseAnroid", queued(fullScreenAdClosed));
    methods.define("ViewScale", queued([] {
                       NativeBridge::getInstance()->GameAdsScaleSet(kActivityBannerScale,
                                                                    kAdScaleTag);
                   }));
    methods.define("resetViewScale",
                   queued([] { NativeBridge::getInstance()->GameAdsScaleSet(1.0f, kAdScaleTag); }));
    methods.define("failToLoadAppLovinIntertial",
                   queued([] { isFailToLoadApplovinIntertialAd = true; }));
}
