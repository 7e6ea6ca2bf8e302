#pragma once
// The pool level's third close-up: the deck chair. A spray wets it (water drops appear), a
// sponge builds foam, and a hair dryer takes every drop away, and with each drop some of the
// dirt and the foam.
#include <array>
#include <functional>

#include "game/levels/common/InScenePopup.hpp"
#include "game/levels/common/LevelFrame.hpp"
#include "game/levels/common/PopupPanelTool.hpp"
#include "game/levels/common/TouchPopup.hpp"
#include "game/levels/common/WaterDrops.hpp"
#include "platform/Platform.hpp"

class ChairPopup : public levels::TouchPopup {
public:
    static constexpr int kDirt = 4;
    static constexpr int kSprayGoal = 20;  // drops shown before the spray is done

    void build(platform::Layer* level, levels::LevelFrame& frame);
    // The scene's chair dirt, faded out when the chair is dry.
    void setSceneDirt(platform::Sprite* dirt) { m_sceneDirt = dirt; }
    void open(std::function<void()> closed, std::function<void()> next);

    bool isOpen() const override { return m_popup.isOpen(); }
    void began(platform::Touch* touch) override { beganAt(m_popup.popupPoint(touch)); }
    void moved(platform::Touch* touch) override { movedAt(m_popup.popupPoint(touch)); }
    void ended() override;
    // The same at a point of the popup layer (popup points are never raised).
    void beganAt(platform::Vec2 pp);
    void movedAt(platform::Vec2 pp);

    const levels::InScenePopup& popup() const { return m_popup; }
    platform::Sprite* hitSprite() const { return m_popup.hitSprite(); }
    const levels::PopupPanelTool& tool(int n) const { return m_tools[std::size_t(n - 1)]; }
    const levels::WaterDrops& drops() const { return m_drops; }
    platform::Sprite* dirt(int n) const { return m_dirt[std::size_t(n - 1)]; }
    platform::Sprite* foam() const { return m_foam; }
    int step() const { return m_step; }
    int progress() const { return m_progress; }

private:
    friend struct PopupAccess;  // tests and benchmarks

    void sprayMoved(platform::Vec2 pp);
    void spongeMoved(platform::Vec2 pp);
    void dryerMoved(platform::Vec2 pp);
    void toolDone();

    levels::LevelFrame* m_frame = nullptr;
    levels::InScenePopup m_popup;
    std::array<levels::PopupPanelTool, 3> m_tools;
    std::array<platform::Sprite*, kDirt> m_dirt{};
    levels::WaterDrops m_drops;
    platform::Sprite* m_foam = nullptr;
    platform::Sprite* m_sceneDirt = nullptr;
    std::function<void()> m_closed;
    std::function<void()> m_next;
    int m_step = 1;
    int m_progress = 0;
};
