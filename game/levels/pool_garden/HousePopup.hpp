#pragma once
// The garden level's third close-up: the house wall. A towel rubs one stain away, then a hair
// dryer another, which also takes the four dirt spots off the house in the garden.
#include <array>
#include <functional>

#include "game/levels/common/InScenePopup.hpp"
#include "game/levels/common/LevelFrame.hpp"
#include "game/levels/common/TouchPopup.hpp"
#include "platform/Platform.hpp"

class HousePopup : public levels::TouchPopup {
public:
    static constexpr int kHouseDirt = 4;

    void build(platform::Layer* level, levels::LevelFrame& frame);
    // The garden's house dirt, worn with the dryer's stain.
    void setSceneDirt(std::array<platform::Sprite*, kHouseDirt> dirt) { m_sceneDirt = dirt; }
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
    platform::Sprite* towelDirt() const { return m_towelDirt; }
    platform::Sprite* dryerDirt() const { return m_dryerDirt; }
    int step() const { return m_step; }

private:
    friend struct PopupAccess;  // tests and benchmarks

    void towelMoved(platform::Vec2 pp);
    void dryerMoved(platform::Vec2 pp);

    levels::LevelFrame* m_frame = nullptr;
    levels::InScenePopup m_popup;
    std::array<platform::Sprite*, 2> m_tools{};
    std::array<platform::Sprite*, kHouseDirt> m_sceneDirt{};
    platform::Sprite* m_towelDirt = nullptr;
    platform::Sprite* m_dryerDirt = nullptr;
    platform::ParticleSystem* m_dryerParticle = nullptr;
    platform::ParticleSystem* m_dust = nullptr;
    std::function<void()> m_closed;
    std::function<void()> m_next;
    int m_step = 1;
};
