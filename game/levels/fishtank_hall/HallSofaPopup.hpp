#pragma once
// The hall's sofa popup: a torn seat stapled along 24 stitch points, sprayed wet (ten of
// fifteen drops) and dried (all fifteen), each tool offered in turn from its icon.
#include <array>

#include "game/levels/common/InScenePopup.hpp"
#include "game/levels/common/WaterDrops.hpp"
#include "game/levels/fishtank_hall/HallPopupHost.hpp"

class HallSofaPopup {
public:
    enum Step : int { Stapler = 1, Spray, Dryer };
    static constexpr int kStitchCount = 24;
    static constexpr int kSprayShows = 10;  // drops shown before all fifteen appear
    static constexpr int kDropCount = 15;

    void build(platform::Layer* level, HallPopupHost host);
    // Step 1 and stitch 1; the slide-in after 0.5 s; on arrival the stapler is ready.
    void open();
    bool isOpen() const { return m_popup.isOpen(); }
    platform::Vec2 point(platform::Touch* touch) const { return m_popup.popupPoint(touch); }

    void began(platform::Vec2 pp);
    void moved(platform::Vec2 pp);
    void ended();

    levels::InScenePopup& popup() { return m_popup; }
    int step() const { return m_step; }
    int stitch() const { return m_stitch; }
    int progress() const { return m_progress; }
    platform::Sprite* icon(int k) const { return m_icons[std::size_t(k - 1)]; }
    platform::Sprite* stitchPoint(int n) const { return m_stitches[std::size_t(n - 1)]; }
    platform::Sprite* tear() const { return m_tear; }
    platform::Sprite* hitSprite() const { return m_hit; }
    levels::WaterDrops& drops() { return m_drops; }

private:
    void staple(platform::Vec2 pp);
    void spray(platform::Vec2 pp);
    void dry(platform::Vec2 pp);
    void finishTool(int k);
    void offer(int k);

    HallPopupHost m_host;
    levels::InScenePopup m_popup;
    levels::WaterDrops m_drops;
    int m_step = 1;
    int m_stitch = 0;
    int m_progress = 0;
    platform::Sprite* m_tear = nullptr;
    std::array<platform::Sprite*, kStitchCount> m_stitches{};
    std::array<platform::Sprite*, 3> m_icons{};
    std::array<platform::Sprite*, 3> m_held{};
    platform::Sprite* m_badge = nullptr;
    platform::Sprite* m_hit = nullptr;
};
