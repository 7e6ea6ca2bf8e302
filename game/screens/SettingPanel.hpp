#pragma once
// The settings overlay in the top-left corner of every level and popup scene: a gear that
// opens home and music buttons. Created with createAutoreleased<SettingPanel>() and added to
// the level layer at z-order 20 (skip it and its calls when creation fails).
#include "platform/Platform.hpp"

class SettingPanel : public platform::Layer {
public:
    bool init() override;
    void onKeyReleased(platform::KeyCode key, platform::Event* event) override;
    virtual bool onTouchBegan(platform::Touch* touch, platform::Event* event);
    virtual void onTouchMoved(platform::Touch* touch, platform::Event* event);
    virtual void onTouchEnded(platform::Touch* touch, platform::Event* event);

    void OpenSettingPanel();   // opens at once unless already open
    void CloseSettingPanel();
    void play_vocal();         // a praise clip by the panel's own random draw chain

private:
    platform::Sprite* m_busy = nullptr;
    platform::Sprite* m_gear = nullptr;
    platform::Sprite* m_home = nullptr;
    platform::Sprite* m_music = nullptr;
    unsigned m_lastPraiseClip = 0;
};

// "Tap Button.mp3" once, for a button.
void TapSound();
