#pragma once
// The pool level's first close-up: the crack at the pool's edge, filled with one tool (3 per
// move event) and smoothed with a second (1 per event). Its rub sounds are gated on another
// popup's hit sprite, which is idle while this one is open.
#include <array>
#include <functional>

#include "game/levels/common/InScenePopup.hpp"
#include "game/levels/common/LevelFrame.hpp"
#include "game/levels/common/PopupPanelTool.hpp"
#include "game/levels/common/TouchPopup.hpp"
#include "platform/Platform.hpp"

class PoolCrackPopup : public levels::TouchPopup {
public:
    void build(platform::Layer* level, levels::LevelFrame& frame, platform::Node* soundGate);
    // The scene's crack, faded out when the repair is done.
    void setSceneCrack(platform::Sprite* crack) { m_sceneCrack = crack; }
    // 0.5 s after the tap the popup slides in; `closed` runs when it is back in its place,
    // `next` 0.5 s later.
    void open(std::function<void()> closed, std::function<void()> next);

    bool isOpen() const override { return m_popup.isOpen(); }
    void began(platform::Touch* touch) override { beganAt(m_popup.popupPoint(touch)); }
    void moved(platform::Touch* touch) override { movedAt(m_popup.popupPoint(touch)); }
    void ended() override;
    // The same at a point of the popup layer (popup points are never raised).
    void beganAt(platform::Vec2 pp);
    void movedAt(platform::Vec2 pp);

    const levels::InScenePopup& popup() const { return m_popup; }
    const levels::PopupPanelTool& tool(int step) const { return m_tools[std::size_t(step - 1)]; }
    platform::Sprite* crack(int n) const { return m_cracks[std::size_t(n - 1)]; }
    int step() const { return m_step; }

private:
    friend struct PopupAccess;  // tests and benchmarks

    void stepDone();

    levels::LevelFrame* m_frame = nullptr;
    levels::InScenePopup m_popup;
    std::array<levels::PopupPanelTool, 2> m_tools;
    std::array<platform::Sprite*, 2> m_cracks{};
    platform::Node* m_soundGate = nullptr;
    platform::Sprite* m_sceneCrack = nullptr;
    std::function<void()> m_closed;
    std::function<void()> m_next;
    int m_step = 1;
};
