#pragma once
// The level-select screen: fourteen houses on a vertical scroll over four backgrounds, and a
// home button. A tap on a house stores its level in WhichLevel and keeps the scroll offset; a
// level never completed starts 0.4 s later with a 1 s fade, a completed one first offers the
// reset popup (reset clears "LevelComplate_%d" and starts the level 0.7 s later; close closes
// it). A level whose scene is not built yet leaves the screen as it is. Home goes back to the
// main screen without a transition.
#include <array>

#include "platform/Platform.hpp"

class LevelScreen : public platform::Layer {
public:
    static constexpr int kLevelCount = 14;
    static constexpr int kHouseTagBase = 1000;  // house n has the tag 1000 + n
    static constexpr float kContentHeight = 3500;

    // A new scene holding one new level-select screen; nullptr when the screen fails to build.
    static platform::Scene* createScene();

    LevelScreen() = default;
    bool init() override;
    virtual bool onTouchBegan(platform::Touch* touch, platform::Event* event);
    virtual void onTouchMoved(platform::Touch* touch, platform::Event* event);
    virtual void onTouchEnded(platform::Touch* touch, platform::Event* event);

    // Starts the scene of level WhichLevel with a 1 s fade (run as a one-shot schedule).
    void ReplaceScene();
    void ResetCreate();

    bool isBusy() const;
    bool isResetPopupOpen() const { return m_resetPopupOpen; }
    bool isLeaving() const { return m_leaving; }
    platform::ScrollView* scrollView() const { return m_scroll; }
    platform::Sprite* house(int level) const { return m_houses[std::size_t(level - 1)]; }
    platform::Sprite* homeButton() const { return m_home; }
    platform::Node* resetPopup() const { return m_popupLayer; }
    platform::Sprite* closeButton() const { return m_closeButton; }
    platform::Sprite* resetButton() const { return m_resetButton; }

private:
    void pressPopupButton(platform::Sprite* button, bool reset);
    void goHome();
    void pick(int level);
    void stayAfterFailedChange(const char* what);

    platform::Sprite* m_home = nullptr;
    platform::Sprite* m_frame = nullptr;
    platform::ScrollView* m_scroll = nullptr;
    platform::Sprite* m_busy = nullptr;  // background 1: its actions are the busy lock
    std::array<platform::Sprite*, kLevelCount> m_houses{};
    platform::ParticleSystem* m_pickParticle = nullptr;
    platform::ColorLayer* m_dimLayer = nullptr;
    platform::Layer* m_popupLayer = nullptr;
    platform::Sprite* m_closeButton = nullptr;
    platform::Sprite* m_resetButton = nullptr;
    platform::Vec2 m_beginPoint;
    bool m_beganHere = false;  // the current touch's began passed the busy lock
    bool m_resetPopupOpen = false;
    bool m_leaving = false;  // a scene change is scheduled: touches are ignored
    platform::Size m_viewSize;
};
