#pragma once
// The hall's clock popup: five missing parts of a clock face, each set onto its silhouette.
// When all five are in, the watch in the scene is mended and the popup closes.
#include "game/levels/fishtank_hall/HallPiecePopup.hpp"

class HallClockPopup {
public:
    static constexpr int kPieceCount = 5;

    void build(platform::Layer* level, HallPopupHost host);
    void open() { m_pieces.open(); }
    bool isOpen() const { return m_pieces.isOpen(); }
    platform::Vec2 point(platform::Touch* touch) const { return m_pieces.point(touch); }
    void began(platform::Vec2 pp) { m_pieces.began(pp); }
    void moved(platform::Vec2 pp);
    void ended() { m_pieces.ended(); }

    HallPiecePopup& pieces() { return m_pieces; }

private:
    HallPiecePopup m_pieces;
};
