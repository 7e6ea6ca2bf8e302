#pragma once
// The native methods the library offers the Java activity, registered by name with
// platform::NativeMethods. The activity calls them on its own thread: each is queued onto the
// main thread and acts at the next frame. applovinIdSet answers at once with the SDK key (a
// build setting, never logged); the others answer nothing.
//
//   bannerAdNotShow, rewardAdShowDone, rewardAdShowFailed   nothing
//   applovinIdSet                                             the ad-network SDK key
//   fulladCloseAnroid            the activity's full-screen ad closed: times stored, sound on
//   ViewScale / resetViewScale   the activity's banner came / went: ad scale 0.91 / 1.0
//   failToLoadAppLovinIntertial  the activity's full-screen ad failed to load
class ActivityNativeMethods {
public:
    static constexpr float kActivityBannerScale = 0.91f;

    static void registerAll();
};
