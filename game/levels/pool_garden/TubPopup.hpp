#pragma once
// The pool level's second close-up: the cracked tub. A cream tool fills the three cracks with
// white (opacity built per move event, several spots at once); then three towels, each with a
// blob of colour, paint one crack each in any order. The cracks fade and the tub is repaired.
#include <array>
#include <functional>

#include "game/levels/common/InScenePopup.hpp"
#include "game/levels/common/LevelFrame.hpp"
#include "game/levels/common/PopupPanelTool.hpp"
#include "game/levels/common/TouchPopup.hpp"
#include "platform/Platform.hpp"

class TubPopup : public levels::TouchPopup {
public:
    static constexpr int kCracks = 3;

    void build(platform::Layer* level, levels::LevelFrame& frame);
    // The scene's tub, shown repaired at the end.
    void setSceneTub(platform::Sprite* tub) { m_sceneTub = tub; }
    void open(std::function<void()> closed, std::function<void()> next);

    bool isOpen() const override { return m_popup.isOpen(); }
    void began(platform::Touch* touch) override { beganAt(m_popup.popupPoint(touch)); }
    void moved(platform::Touch* touch) override { movedAt(m_popup.popupPoint(touch)); }
    void ended() override;
    // The same at a point of the popup layer (popup points are never raised).
    void beganAt(platform::Vec2 pp);
    void movedAt(platform::Vec2 pp);

    const levels::InScenePopup& popup() const { return m_popup; }
    // 1: the cream; 2..4: the towels.
    const levels::PopupPanelTool& tool(int n) const { return m_tools[std::size_t(n - 1)]; }
    platform::Sprite* whiteSpot(int k) const { return m_white[std::size_t(k - 1)]; }
    platform::Sprite* colour(int k) const { return m_colour[std::size_t(k - 1)]; }
    int step() const { return m_step; }

private:
    friend struct PopupAccess;  // tests and benchmarks

    void creamMoved(platform::Vec2 pp);
    void towelMoved(platform::Vec2 pp);
    void endSequence();

    levels::LevelFrame* m_frame = nullptr;
    levels::InScenePopup m_popup;
    std::array<levels::PopupPanelTool, 4> m_tools;
    std::array<platform::Sprite*, 3> m_blobs{};
    std::array<platform::Sprite*, kCracks> m_cracks{};
    std::array<platform::Sprite*, kCracks> m_white{};
    std::array<platform::Sprite*, kCracks> m_colour{};
    platform::Sprite* m_sceneTub = nullptr;
    std::function<void()> m_closed;
    std::function<void()> m_next;
    int m_step = 1;
    int m_progress = 0;
};
