#pragma once
// Stand-in for the ad plug-in package: AdMob units by name (cache, is-available, show, banner
// height in pixels) with listener callbacks, the Unity Ads module and the common module.
// Every call is traced; the host decides availability and fires the callbacks.
#include <map>
#include <set>
#include <string>

namespace platform {

class AdMobListener {
public:
    virtual ~AdMobListener() = default;
    virtual void adViewDidReceiveAd(const std::string& name) = 0;
    virtual void adViewDidFailToReceiveAdWithError(const std::string& name,
                                                   const std::string& message) = 0;
    virtual void adViewWillPresentScreen(const std::string& name) = 0;
    virtual void adViewDidDismissScreen(const std::string& name) = 0;
    virtual void adViewWillDismissScreen(const std::string& name) = 0;
    virtual void adViewWillLeaveApplication(const std::string& name) = 0;
    virtual void reward(const std::string& name, const std::string& currency, double amount) = 0;
};

class UnityAdsListener {
public:
    virtual ~UnityAdsListener() = default;
    virtual void unityAdsDidClick(const std::string& placementId) = 0;
    virtual void unityAdsPlacementStateChanged(const std::string& placementId, int oldState,
                                               int newState) = 0;
    virtual void unityAdsReady(const std::string& placementId) = 0;
    virtual void unityAdsDidError(int error, const std::string& message) = 0;
    virtual void unityAdsDidStart(const std::string& placementId) = 0;
    virtual void unityAdsDidFinish(const std::string& placementId, int state) = 0;
};

// The listener callbacks the host can have the plug-in deliver for a unit.
enum class AdCallback { Received, Failed, Present, Dismiss, WillDismiss };

class AdMob {
public:
    static AdMob& instance();
    // Game side.
    void init();
    void setListener(AdMobListener* listener);
    void cache(const std::string& unit);
    bool isAvailable(const std::string& unit);
    void show(const std::string& unit);
    void hide(const std::string& unit);
    int getCurrBannerHeightInPixels(const std::string& unit);
    // Host side.
    void setAvailable(const std::string& unit, bool available);
    void setBannerHeight(int pixels);
    // Traces the callback (target the unit, call received/failed/present/dismiss/willdismiss)
    // and hands it to the listener; false when no listener is set.
    bool deliver(const std::string& unit, AdCallback callback);
    AdMobListener* listener() const { return m_listener; }
    void reset();

private:
    AdMobListener* m_listener = nullptr;
    std::set<std::string> m_available;
    int m_bannerHeight = 0;
};

class UnityAds {
public:
    static UnityAds& instance();
    void init();
    void setListener(UnityAdsListener* listener);
    UnityAdsListener* listener() const { return m_listener; }
    void reset() { m_listener = nullptr; }

private:
    UnityAdsListener* m_listener = nullptr;
};

class AdPluginCommon {
public:
    static void init();
};

}  // namespace platform
