#pragma once
// The hall's pot popup: four parts of a broken pot, each set onto its silhouette where it
// spins once. When all four are in, the popup closes by itself (its own plain slide) and the
// decoration begins. While it is open a touch that begins still runs the scene's tests.
#include "game/levels/fishtank_hall/HallPiecePopup.hpp"

class HallPotPopup {
public:
    static constexpr int kPieceCount = 4;

    void build(platform::Layer* level, HallPopupHost host);
    void open() { m_pieces.open(); }
    bool isOpen() const { return m_pieces.isOpen(); }
    platform::Vec2 point(platform::Touch* touch) const { return m_pieces.point(touch); }
    void began(platform::Vec2 pp) { m_pieces.began(pp); }
    void moved(platform::Vec2 pp);
    void ended() { m_pieces.ended(); }

    HallPiecePopup& pieces() { return m_pieces; }

private:
    void close();

    HallPiecePopup m_pieces;
};
