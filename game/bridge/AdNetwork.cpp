/*
 * Drives the ad plug-ins and turns their callbacks into game effects. A request either shows an ad
 * that is already available or, for the banner, sets m_bannerPending and waits for the plug-in to
 * report it. The AdMob callbacks that matter are queued to the main thread, where the handlers
 * compare the unit name and then show the banner, scale the scene, mute the sound or store the
 * closing time. The Unity Ads callbacks and the reward callback do nothing.
 */
#include "game/bridge/AdNetwork.hpp"

#include <algorithm>
#include <functional>

#include "BuildSettings.hpp"
#include "game/app/Globals.hpp"
#include "game/bridge/NativeBridge.hpp"
#include "platform/Platform.hpp"

using namespace platform;

namespace {

constexpr int kAdScaleTag = 1;

// The callbacks below queue closures that capture this, which stays valid because the instance is
// never deleted. They capture the name by value because the closure outlives the callback's
// reference parameter.
void onMainThread(std::function<void()> work) {
    Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(work));
}

}  // namespace

AdNetwork* AdNetwork::getInstance() {
    // Kept for the whole process; the static pointer keeps it reachable to the end.
    static AdNetwork* instance = new AdNetwork();
    return instance;
}

void AdNetwork::initAdPlugins() {
    AdMob::instance().init();
    UnityAds::instance().init();
    AdPluginCommon::init();
}

void AdNetwork::loadAdPlugins() {
    AdMob& admob = AdMob::instance();
    // The listeners are set before the first cache call, so that a quick answer from a plug-in
    // already finds its receiver.
    admob.setListener(this);
    UnityAds::instance().setListener(this);
    admob.cache(build::kInterstitialUnit);
    admob.cache(build::kBannerUnit);
    admob.cache(build::kRewardedUnit);
    showAdMobBannerAd();
}

void AdNetwork::showAdMobBannerAd() {
    AdMob& admob = AdMob::instance();
    if (admob.isAvailable(build::kBannerUnit)) {
        admob.show(build::kBannerUnit);
        return;
    }
    // Set before the cache call: bannerReceived ignores a banner nobody is waiting for, so an
    // answer arriving before the flag would leave the banner hidden. The path above shows the
    // banner at once and leaves both the flag and the scene scale alone.
    m_bannerPending = true;
    admob.cache(build::kBannerUnit);
}

void AdNetwork::showAdMobFullAd() {
    AdMob& admob = AdMob::instance();
    // Unlike the banner, an interstitial that is not available is skipped: nothing is remembered
    // or requested here, and it will not pop up later.
    if (admob.isAvailable(build::kInterstitialUnit)) admob.show(build::kInterstitialUnit);
}

void AdNetwork::AndroidAllAdLoad() {
    NativeBridge::callJavaVoid("allLoadAd");
}

void AdNetwork::DisplayAppLovinFullAd() {
    // The activity's answer says nothing the game uses.
    (void)NativeBridge::callJavaBoolean("displayAppLovinFullAd");
}

// Shared by the AdMob interstitial and the activity's own full-screen ad, so both leave the same
// stored times and bring the sound back the same way.
void AdNetwork::recordFullScreenAdClosed(std::int64_t t) {
    NativeBridge* bridge = NativeBridge::getInstance();
    const auto seconds = static_cast<std::int32_t>(t);  // the store keeps 32 bits
    bridge->SetUserDefaultInt("AdDisplayTime", seconds);
    bridge->SetUserDefaultInt("AdCounter", seconds);
    bridge->SoundOn();
}

void AdNetwork::bannerReceived(const std::string& name) {
    // The flag lets one request lead to one show and one scaling; a repeated report of the same
    // banner finds it cleared and stops here.
    if (name != build::kBannerUnit || !m_bannerPending) return;
    AdMob& admob = AdMob::instance();
    admob.show(build::kBannerUnit);
    m_bannerPending = false;
    const float windowHeight = CurscreenSize.height;
    if (!(windowHeight > 0)) {
        log("banner: no window height to measure it against; the scene keeps its scale");
        return;
    }
    // The scale is the share of the window the banner leaves free: 150 pixels in a window 2340
    // high gives 1 - 150 / 2340, about 0.936. Both heights are in pixels, so CurscreenSize is used
    // and not the design-unit ViewResolutionSize.
    const auto banner = static_cast<float>(admob.getCurrBannerHeightInPixels(""));
    // A banner as tall as the window cannot be one: it would squeeze the scene to nothing.
    if (!(banner < windowHeight)) {
        log("banner: a height of %.0f pixels does not fit the window; the scene keeps its scale",
            static_cast<double>(banner));
        return;
    }
    // Below 0 is no banner at all (scale 1).
    NativeBridge::getInstance()->GameAdsScaleSet(1.0f - std::max(banner, 0.0f) / windowHeight,
                                                 kAdScaleTag);
}

// Gives up the waiting request, so a banner that loads later is not shown until showAdMobBannerAd
// is called again.
void AdNetwork::bannerFailed(const std::string& name) {
    if (name == build::kBannerUnit && m_bannerPending) m_bannerPending = false;
}

void AdNetwork::interstitialWillPresent(const std::string& name) {
    if (name == build::kInterstitialUnit) NativeBridge::getInstance()->SoundOff();
}

void AdNetwork::interstitialDismissed(const std::string& name) {
    if (name == build::kInterstitialUnit) recordFullScreenAdClosed(wallClockSeconds());
}

void AdNetwork::adViewDidReceiveAd(const std::string& name) {
    onMainThread([this, name] { bannerReceived(name); });
}

void AdNetwork::adViewDidFailToReceiveAdWithError(const std::string& name,
                                                  const std::string& /*message*/) {
    onMainThread([this, name] { bannerFailed(name); });
}

void AdNetwork::adViewWillPresentScreen(const std::string& name) {
    onMainThread([this, name] { interstitialWillPresent(name); });
}

void AdNetwork::adViewDidDismissScreen(const std::string& name) {
    onMainThread([this, name] { interstitialDismissed(name); });
}

void AdNetwork::adViewWillDismissScreen(const std::string& /*name*/) {}
void AdNetwork::adViewWillLeaveApplication(const std::string& /*name*/) {}
void AdNetwork::reward(const std::string& /*name*/, const std::string& /*currency*/,
                       double /*amount*/) {}
void AdNetwork::unityAdsDidClick(const std::string& /*placementId*/) {}
void AdNetwork::unityAdsPlacementStateChanged(const std::string& /*placementId*/, int /*oldState*/,
                                              int /*newState*/) {}
void AdNetwork::unityAdsReady(const std::string& /*placementId*/) {}
void AdNetwork::unityAdsDidError(int /*error*/, const std::string& /*message*/) {}
void AdNetwork::unityAdsDidStart(const std::string& /*placementId*/) {}
void AdNetwork::unityAdsDidFinish(const std::string& /*placementId*/, int /*state*/) {}
