#pragma once
// The hall's chimney popup: a glue tube and then a paint spray each erase a paint texture that
// holds a captured picture of the chimney (first the open crack, then the glued one), so the
// sprites underneath show where the tool passes; twenty hidden probes measure the work and each
// step ends when 18 of them have been met.
#include <array>

#include "game/levels/common/CoverageProbes.hpp"
#include "game/levels/common/InScenePopup.hpp"
#include "game/levels/common/PaintTexture.hpp"
#include "game/levels/fishtank_hall/HallPopupHost.hpp"

class HallChimneyPopup {
public:
    enum Step : int { Glue = 1, Paint };
    static constexpr int kProbeCount = 20;
    static constexpr int kProbesToFinish = 18;

    void build(platform::Layer* level, HallPopupHost host);
    // Step 1; the slide-in after 0.5 s; on arrival the glue is ready.
    void open();
    bool isOpen() const { return m_popup.isOpen(); }
    platform::Vec2 point(platform::Touch* touch) const { return m_popup.popupPoint(touch); }

    void began(platform::Vec2 pp);
    void moved(platform::Vec2 pp);
    void ended();

    // VisitChimniCrack: the picture of the current step captured into the paint texture.
    void capture();

    levels::InScenePopup& popup() { return m_popup; }
    levels::PaintTexture& paint() { return m_paint; }
    levels::CoverageProbes& probes() { return m_probes; }
    int step() const { return m_step; }
    int progress() const { return m_probes.counted(); }
    platform::Sprite* icon(int k) const { return m_icons[std::size_t(k - 1)]; }
    platform::Sprite* hitSprite() const { return m_hit; }
    platform::Sprite* closeUp() const { return m_closeUp; }
    platform::Sprite* openCrack() const { return m_openCrack; }
    platform::Sprite* gluedCrack() const { return m_gluedCrack; }
    bool painting() const { return m_canPaint; }

private:
    void stepDone();
    bool meetsReadyProbe() const;  // the hit sprite is over a probe not yet met this step

    HallPopupHost m_host;
    levels::InScenePopup m_popup;
    levels::PaintTexture m_paint;
    levels::CoverageProbes m_probes;
    bool m_canPaint = false;
    bool m_captured = false;
    int m_step = 1;
    platform::Sprite* m_closeUp = nullptr;
    platform::Sprite* m_openCrack = nullptr;
    platform::Sprite* m_gluedCrack = nullptr;
    std::array<platform::Sprite*, 2> m_icons{};
    std::array<platform::Sprite*, 2> m_held{};
    platform::Sprite* m_hit = nullptr;
};
