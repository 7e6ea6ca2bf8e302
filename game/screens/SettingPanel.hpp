#pragma once
// The settings overlay in the top-left corner of every level and popup scene: a gear that
// opens home and music buttons. What a level does with it:
//
//   m_settingPanel = platform::createAutoreleased<SettingPanel>();   // nullptr: no panel
//   if (m_settingPanel != nullptr) addChild(m_settingPanel, 20);      // at the level's origin
//   ...
//   if (m_settingPanel != nullptr) m_settingPanel->OpenSettingPanel();  // after completion
//   if (m_settingPanel != nullptr) m_settingPanel->play_vocal();        // level 14's praise
//   TapSound();                                                         // any button
//
// The panel's touch listener sees every touch before the level's and swallows none. It
// ignores touches for 1.5 s after it is built and 0.6 s after each of its button presses.
// Home leaves through SceneFlow::goHome (see SceneFlow.hpp): levels and popup scenes push
// and pop only through SceneFlow so that home wins.
#include "game/screens/TapSound.hpp"
#include "platform/Platform.hpp"

class SettingPanel : public platform::Layer {
public:
    // The gear's opacity is the panel's state.
    static constexpr std::uint8_t kClosed = 255;
    static constexpr std::uint8_t kOpen = 254;

    SettingPanel() = default;
    bool init() override;
    // On entering (at the build, and when a scene pushed over this one pops) the music button
    // shows the music setting as it is now: a panel of a covering scene may have changed it.
    void onEnter() override;
    void onKeyReleased(platform::KeyCode key, platform::Event* event) override;
    virtual bool onTouchBegan(platform::Touch* touch, platform::Event* event);
    virtual void onTouchMoved(platform::Touch* touch, platform::Event* event);
    virtual void onTouchEnded(platform::Touch* touch, platform::Event* event);

    void OpenSettingPanel();  // opens at once unless already open
    void CloseSettingPanel();
    void play_vocal();  // a praise clip by the panel's own random draw chain

    platform::Sprite* gearButton() const { return m_gear; }
    platform::Sprite* homeButton() const { return m_home; }
    platform::Sprite* musicButton() const { return m_music; }
    bool isBusy() const;
    unsigned lastPraiseClip() const { return m_lastPraiseClip; }

private:
    void press(platform::Sprite* button);
    void goHome();
    void toggleMusic();

    platform::Sprite* m_busy = nullptr;
    platform::Sprite* m_gear = nullptr;
    platform::Sprite* m_home = nullptr;
    platform::Sprite* m_music = nullptr;
    unsigned m_lastPraiseClip = 0;
};
