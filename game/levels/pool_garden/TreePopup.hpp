#pragma once
// The garden level's first close-up: the tree. A spray shows sixteen water drops, a towel
// wipes them off again (and with each drop some dust of this tree and of both trees in the
// garden), and a jug grows six flowers, at most one every 0.5 s.
#include <array>
#include <functional>

#include "game/levels/common/InScenePopup.hpp"
#include "game/levels/common/LevelFrame.hpp"
#include "game/levels/common/TouchPopup.hpp"
#include "game/levels/common/WaterDrops.hpp"
#include "platform/Platform.hpp"

class TreePopup : public levels::TouchPopup {
public:
    static constexpr int kDrops = 16;
    static constexpr int kFlowers = 6;

    // `trees` are the garden's two trees: their dust is wiped with the close-up's, and their
    // flowers show when the close-up's have grown.
    void build(platform::Layer* level, levels::LevelFrame& frame,
               std::array<platform::Sprite*, 2> trees);
    void open(std::function<void()> closed, std::function<void()> next);

    bool isOpen() const override { return m_popup.isOpen(); }
    void began(platform::Touch* touch) override { beganAt(m_popup.popupPoint(touch)); }
    void moved(platform::Touch* touch) override { movedAt(m_popup.popupPoint(touch)); }
    void ended() override;
    // The same at a point of the popup layer (popup points are never raised).
    void beganAt(platform::Vec2 pp);
    void movedAt(platform::Vec2 pp);

    const levels::InScenePopup& popup() const { return m_popup; }
    platform::Sprite* tool(int step) const { return m_tools[std::size_t(step - 1)]; }
    platform::Sprite* flower(int n) const { return m_flowers[std::size_t(n - 1)]; }
    platform::Sprite* dust() const { return m_dust; }
    platform::Sprite* treeDust(int n) const { return m_treeDust[std::size_t(n - 1)]; }
    const levels::WaterDrops& drops() const { return m_drops; }
    int step() const { return m_step; }

private:
    friend struct PopupAccess;  // tests and benchmarks

    void sprayMoved(platform::Vec2 pp);
    void towelMoved(platform::Vec2 pp);
    void jugMoved(platform::Vec2 pp);
    void stepDone();

    levels::LevelFrame* m_frame = nullptr;
    levels::InScenePopup m_popup;
    std::array<platform::Sprite*, 3> m_tools{};
    std::array<platform::Sprite*, kFlowers> m_flowers{};
    std::array<platform::Sprite*, 2> m_treeDust{};
    std::array<platform::Sprite*, 2> m_treeFlowers{};
    levels::WaterDrops m_drops;
    platform::Sprite* m_dust = nullptr;
    platform::ParticleSystem* m_sprayParticle = nullptr;
    platform::ParticleSystem* m_jugParticle = nullptr;
    std::function<void()> m_closed;
    std::function<void()> m_next;
    int m_step = 1;
    int m_progress = 0;
};
