#pragma once
// The title screen: litter drops in, then the title, the character and the buttons; the
// music starts once per process. Play leads through the loading screen to the level-select
// screen; music switches music and sound together; rate, more apps and privacy open web
// pages; share and the back key (the exit dialog) go to the activity.
#include <array>

#include "platform/Platform.hpp"

class MainScreen : public platform::Layer {
public:
    static constexpr int kLitterCount = 10;

    // A new scene holding one new main screen; nullptr when the screen fails to build.
    static platform::Scene* createScene();

    MainScreen() = default;
    bool init() override;
    void onKeyReleased(platform::KeyCode key, platform::Event* event) override;
    virtual bool onTouchBegan(platform::Touch* touch, platform::Event* event);
    virtual void onTouchMoved(platform::Touch* touch, platform::Event* event);
    virtual void onTouchEnded(platform::Touch* touch, platform::Event* event);

    void ViewStart();
    void LoadBgMusic();
    void CallShare();

    // The busy lock: the background runs any action.
    bool isBusy() const;
    bool isLeaving() const { return m_leaving; }
    platform::Node* gameLayer() const { return m_gameLayer; }

private:
    void titleEntry();    // 3.0 s: title, character, more apps
    void buttonsEntry();  // 4.0 s: the four buttons scale in
    void toggleMusic();
    void play();
    void leaveForLoading();
    static void pressSquash(platform::Node* button, platform::FiniteTimeAction* then = nullptr);

    platform::Layer* m_gameLayer = nullptr;
    platform::Sprite* m_background = nullptr;
    std::array<platform::Sprite*, kLitterCount> m_litter{};
    platform::Sprite* m_title = nullptr;
    platform::Sprite* m_character = nullptr;
    platform::Sprite* m_eyes = nullptr;
    platform::Sprite* m_play = nullptr;
    platform::Sprite* m_share = nullptr;
    platform::Sprite* m_rate = nullptr;
    platform::Sprite* m_music = nullptr;
    platform::Sprite* m_privacy = nullptr;
    platform::Sprite* m_moreApps = nullptr;
    platform::Sprite* m_moreAppsPicture = nullptr;
    platform::ParticleSystem* m_playParticle = nullptr;
    bool m_leaving = false;  // Play has scheduled the change: touches and keys are ignored
};
