#pragma once
// The garden level's second close-up: the broken bench. Five loose parts jump onto a tray when
// it opens; the child puts each back onto its own blinking silhouette, in any order.
#include <array>
#include <functional>

#include "game/levels/common/InScenePopup.hpp"
#include "game/levels/common/LevelFrame.hpp"
#include "game/levels/common/TouchPopup.hpp"
#include "platform/Platform.hpp"

class BenchPopup : public levels::TouchPopup {
public:
    static constexpr int kParts = 5;

    void build(platform::Layer* level, levels::LevelFrame& frame);
    // The garden's bench, shown repaired when the last part is in.
    void setSceneBench(platform::Sprite* bench) { m_sceneBench = bench; }
    void open(std::function<void()> closed, std::function<void()> next);

    bool isOpen() const override { return m_popup.isOpen(); }
    void began(platform::Touch* touch) override { beganAt(m_popup.popupPoint(touch)); }
    void moved(platform::Touch* touch) override { movedAt(m_popup.popupPoint(touch)); }
    void ended() override;
    // The same at a point of the popup layer (popup points are never raised).
    void beganAt(platform::Vec2 pp);
    void movedAt(platform::Vec2 pp);

    const levels::InScenePopup& popup() const { return m_popup; }
    platform::Sprite* part(int n) const { return m_parts[std::size_t(n - 1)]; }
    platform::Sprite* silhouette(int n) const { return m_silhouettes[std::size_t(n - 1)]; }
    int held() const { return m_held; }

private:
    friend struct PopupAccess;  // tests and benchmarks

    levels::LevelFrame* m_frame = nullptr;
    levels::InScenePopup m_popup;
    std::array<platform::Sprite*, kParts> m_parts{};
    std::array<platform::Sprite*, kParts> m_silhouettes{};
    platform::Sprite* m_sceneBench = nullptr;
    std::function<void()> m_closed;
    std::function<void()> m_next;
    int m_held = 1;
    int m_progress = 0;
};
