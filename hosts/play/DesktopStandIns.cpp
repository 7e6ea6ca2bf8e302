/*
 * Stands in for the ad network and the activity's full-screen ad by counting frames. adCall() sets
 * flags and due frames without sending a callback; afterFrame() acts on them later and reports
 * through AdMob, and click() or a timeout ends an ad. Times are frame numbers set against the last
 * one afterFrame() was given, and a due or end frame of 0 means nothing is pending.
 */
#include "hosts/play/DesktopStandIns.hpp"

#include "BuildSettings.hpp"
#include "platform/android/AdPlugins.hpp"
#include "platform/android/JavaActivity.hpp"

namespace hosts {

namespace {

constexpr std::uint64_t kFramesPerSecond = 60;
constexpr std::uint64_t kBannerDelayFrames = 2 * kFramesPerSecond;
constexpr std::uint64_t kInterstitialDelayFrames = 3 * kFramesPerSecond;
constexpr std::uint64_t kFullAdFrames = 5 * kFramesPerSecond;

}  // namespace

void DesktopStandIns::adCall(const std::string& target, const std::string& call) {
    if (call == "cache") {
        // Asking again while one is on its way or ready changes nothing.
        if (target == build::kBannerUnit && !m_bannerDue && !m_bannerReady) {
            // With m_frame at 100 the banner is due at 100 + 120 = 220.
            m_bannerDue = m_frame + kBannerDelayFrames;
        }
        if (target == build::kInterstitialUnit && !m_interstitialDue && !m_interstitialReady) {
            m_interstitialDue = m_frame + kInterstitialDelayFrames;
        }
    } else if (call == "show") {
        if (target == build::kBannerUnit && m_bannerReady) m_bannerShown = true;
        // This is only a request: afterFrame() opens the ad, so Present is not delivered from
        // inside the game's own call.
        if (target == build::kInterstitialUnit && m_interstitialReady) m_showInterstitial = true;
    } else if (call == "hide") {
        // The banner stays ready, so a later show needs no new cache.
        if (target == build::kBannerUnit) m_bannerShown = false;
    }
}

void DesktopStandIns::afterFrame(std::uint64_t frame) {
    m_frame = frame;
    platform::AdMob& admob = platform::AdMob::instance();
    if (m_bannerDue && frame >= m_bannerDue) {
        m_bannerDue = 0;
        m_bannerReady = true;
        admob.setAvailable(build::kBannerUnit, true);
        admob.setBannerHeight(kBannerPixels);
        admob.deliver(build::kBannerUnit, platform::AdCallback::Received);
    }
    if (m_interstitialDue && frame >= m_interstitialDue) {
        m_interstitialDue = 0;
        m_interstitialReady = true;
        admob.setAvailable(build::kInterstitialUnit, true);
        admob.deliver(build::kInterstitialUnit, platform::AdCallback::Received);
    }
    if (m_showInterstitial) {
        m_showInterstitial = false;
        m_interstitialShown = true;
        admob.deliver(build::kInterstitialUnit, platform::AdCallback::Present);
    }
    if (m_fullAdUntil && frame >= m_fullAdUntil) closeFullAd();
}

bool DesktopStandIns::click() {
    if (m_interstitialShown) {
        // Both flags are cleared before the callbacks go out, so a cache call made from inside
        // them is accepted.
        m_interstitialShown = false;
        m_interstitialReady = false;
        platform::AdMob& admob = platform::AdMob::instance();
        admob.setAvailable(build::kInterstitialUnit, false);
        admob.deliver(build::kInterstitialUnit, platform::AdCallback::WillDismiss);
        admob.deliver(build::kInterstitialUnit, platform::AdCallback::Dismiss);
        return true;
    }
    if (m_fullAdUntil) {
        closeFullAd();
        return true;
    }
    return false;
}

void DesktopStandIns::openFullAd() {
    // Opened at frame 1000, the ad times out at frame 1300; opening it again restarts the count.
    m_fullAdUntil = m_frame + kFullAdFrames;
}

void DesktopStandIns::closeFullAd() {
    // Zeroed first, so an ad opened from inside the call below keeps its new end frame.
    m_fullAdUntil = 0;
    if (platform::NativeMethods::instance().has("fulladCloseAnroid")) {
        platform::NativeMethods::instance().call("fulladCloseAnroid");
    }
}

}  // namespace hosts
