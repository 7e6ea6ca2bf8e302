#pragma once
// What the window adds on top of the platform: the ads' and the activity's stand-ins. It
// watches the ad calls the platform reports and acts between frames, never inside game code.
// The banner arrives 2 s after it is cached, the interstitial 3 s; the activity's full-screen
// ad closes by itself after 5 s; a click while an ad covers the window closes it.
#include <cstdint>
#include <string>

#include "platform/core/Trace.hpp"

namespace hosts {

class DesktopStandIns : public platform::TraceObserver {
public:
    static constexpr int kBannerPixels = 100;  // phone pixels

    void adCall(const std::string& target, const std::string& call) override;
    // Between frames: deliveries that are due, ads that open or time out.
    void afterFrame(std::uint64_t frame);

    // A click while an ad covers the window closes it; true when the click was the ad's.
    bool click();

    void openFullAd();
    bool covered() const { return m_interstitialShown || m_fullAdUntil != 0; }
    bool bannerShown() const { return m_bannerShown; }
    bool interstitialShown() const { return m_interstitialShown; }
    bool fullAdShown() const { return m_fullAdUntil != 0; }

    bool m_exitAsked = false;     // the activity's exit dialog was asked for
    bool m_exitQuestion = false;  // the window shows the exit question itself (no dialog)

private:
    void closeFullAd();

    std::uint64_t m_frame = 0;
    std::uint64_t m_bannerDue = 0;
    std::uint64_t m_interstitialDue = 0;
    std::uint64_t m_fullAdUntil = 0;
    bool m_bannerReady = false;
    bool m_bannerShown = false;
    bool m_interstitialReady = false;
    bool m_showInterstitial = false;
    bool m_interstitialShown = false;
};

}  // namespace hosts
