#pragma once
// The native side of the ads: starts and loads the ad plug-ins, shows the AdMob banner "home"
// (squeezing the running scene by the banner's share of the window height when it arrives
// late), shows the AdMob interstitial "gameover" and mutes the game while it covers the
// screen, and records when a full-screen ad closed ("AdCounter", "AdDisplayTime").
//
// The plug-ins call the listener methods on their own threads: each is queued onto the main
// thread and acts at the next frame. One instance, made on first use, kept to the end.
#include <cstdint>
#include <string>

#include "platform/android/AdPlugins.hpp"
#include "platform/scene/Layer.hpp"

class AdNetwork : public platform::Layer,
                  public platform::AdMobListener,
                  public platform::UnityAdsListener {
public:
    static AdNetwork* getInstance();

    void initAdPlugins();
    void loadAdPlugins();
    void showAdMobBannerAd();
    void showAdMobFullAd();
    void AndroidAllAdLoad();       // the activity loads its own ads
    void DisplayAppLovinFullAd();  // the activity shows its own full-screen ad

    // A full-screen ad closed at wall-clock second t: both stored times become t (flushed
    // each), and the sound comes back when music is on.
    static void recordFullScreenAdClosed(std::int64_t t);

    bool isBannerPending() const { return m_bannerPending; }
    // Tests: back to the state of a new process.
    void reset() { m_bannerPending = false; }

    // AdMob listener (queued onto the main thread).
    void adViewDidReceiveAd(const std::string& name) override;
    void adViewDidFailToReceiveAdWithError(const std::string& name,
                                           const std::string& message) override;
    void adViewWillPresentScreen(const std::string& name) override;
    void adViewDidDismissScreen(const std::string& name) override;
    void adViewWillDismissScreen(const std::string& name) override;
    void adViewWillLeaveApplication(const std::string& name) override;
    void reward(const std::string& name, const std::string& currency, double amount) override;
    // Unity Ads listener: nothing in the game shows a Unity placement.
    void unityAdsDidClick(const std::string& placementId) override;
    void unityAdsPlacementStateChanged(const std::string& placementId, int oldState,
                                       int newState) override;
    void unityAdsReady(const std::string& placementId) override;
    void unityAdsDidError(int error, const std::string& message) override;
    void unityAdsDidStart(const std::string& placementId) override;
    void unityAdsDidFinish(const std::string& placementId, int state) override;

    // The same, on the main thread.
    void bannerReceived(const std::string& name);
    void bannerFailed(const std::string& name);
    void interstitialWillPresent(const std::string& name);
    void interstitialDismissed(const std::string& name);

private:
    AdNetwork() = default;
    bool m_bannerPending = false;
};
