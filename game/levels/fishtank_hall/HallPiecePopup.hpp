#pragma once
// What the hall's clock and pot popups share: parts that pop in on a column at the right,
// each dragged onto its own blinking silhouette. Picking a part leaves the others as they are
// (one still popping in keeps its pop-in); a part set on its silhouette goes to 0 and is
// parked; one let go elsewhere returns home under a 0.7 s lock with a plain 0.5 s move.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "game/levels/common/InScenePopup.hpp"
#include "game/levels/fishtank_hall/HallPopupHost.hpp"

class HallPiecePopup {
public:
    struct Look {
        const char* closeUp;
        platform::Vec2 closeUpAt;
        const char* piecePicture;  // "%d": the part on its column
        const char* heldPicture;   // "%d": shown while carried (nullptr: the same)
        const char* silhouettePicture;
        std::span<const platform::Vec2> homes;
        std::span<const platform::Vec2> silhouettes;
        platform::Vec2 lift;  // where a carried part sits relative to the finger
    };

    // The layer, its close-up, then `extras` (drawn between the close-up and the parts), then
    // the parts at scale 0 and the hidden silhouettes.
    void build(platform::Layer* level, HallPopupHost host, const Look& look,
               const std::function<void(platform::Layer*)>& extras = {});
    // Step and progress to 0; the slide-in after 0.5 s; on arrival the parts pop in.
    void open();
    bool isOpen() const { return m_popup.isOpen(); }
    platform::Vec2 point(platform::Touch* touch) const { return m_popup.popupPoint(touch); }

    // The first ready part under the point is picked (1..n), 0 for none.
    int began(platform::Vec2 pp);
    // The carried part follows; true when it has just been set on its silhouette.
    bool moved(platform::Vec2 pp);
    void ended();

    levels::InScenePopup& popup() { return m_popup; }
    int count() const { return int(m_pieces.size()); }
    int picked() const { return m_step; }
    int progress() const { return m_progress; }
    int countOne() { return ++m_progress; }
    void resetProgress() { m_progress = 0; }
    platform::Sprite* piece(int k) const { return m_pieces[std::size_t(k - 1)]; }
    platform::Sprite* silhouette(int k) const { return m_silhouettes[std::size_t(k - 1)]; }
    const HallPopupHost& host() const { return m_host; }

private:
    HallPopupHost m_host;
    Look m_look{};
    levels::InScenePopup m_popup;
    std::vector<platform::Sprite*> m_pieces;
    std::vector<platform::Sprite*> m_silhouettes;
    int m_step = 1;
    int m_progress = 0;
};
