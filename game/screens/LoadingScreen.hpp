#pragma once
// Between the main screen or a finished level and the level-select screen: a loading
// animation for 3 s, or 4 s when the interstitial gate passes (coming from a level, network
// up, more than SECOND_AFTER_AD seconds since the last full-screen ad closed). Full-screen
// ad attempts alternate: odd ones the AdMob interstitial, even ones the activity's own ad.
#include "platform/Platform.hpp"

class LoadingScreen : public platform::Layer {
public:
    static constexpr float kPlainSeconds = 3.0f;  // built to fade-out, no ad
    static constexpr float kAdSeconds = 4.0f;     // with the gate passed
    static constexpr float kFadeSeconds = 1.0f;

    // A new scene holding one new loading screen; nullptr when the screen fails to build.
    static platform::Scene* createScene();

    LoadingScreen() = default;
    bool init() override;
    void onEnter() override;
    virtual bool onTouchBegan(platform::Touch* touch, platform::Event* event);
    virtual void onTouchMoved(platform::Touch* touch, platform::Event* event);
    virtual void onTouchEnded(platform::Touch* touch, platform::Event* event);

    // The interstitial gate as it was decided when the screen was built.
    bool adPathTaken() const { return m_adPath; }

private:
    void attemptFullScreenAd();
    void leave();

    platform::Sprite* m_background = nullptr;
    platform::Sprite* m_title = nullptr;
    platform::Sprite* m_loading = nullptr;
    bool m_adPath = false;
    bool m_leaving = false;
};
