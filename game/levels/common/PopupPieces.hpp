#pragma once
// The pieces of an in-scene popup (the kitchen's tray pipes, the washroom's wall pieces): each
// waits on its tray at 255, shows its fitted picture while the finger carries it, fits when its
// box meets its fitting's, and flies back to the tray when let go anywhere else.
//
//   if (const int k = levels::popupPieceAt(m_trayPipes, pp); k != 0) {
//       levels::pickPopupPiece(m_trayPipes, k, pictureName("V3_Gendi_setPipe_%d.png", k));
//   }
//   if (levels::fitPopupPiece(pipe, pp, /*lift=*/55, fitted)) ... praise, count ...
//   levels::returnPopupPiece(pipe, pictureName("V3_Gendi_PnlPipe_%d.png", k), home, m_frame);
#include <span>
#include <string>

#include "game/levels/common/LevelFrame.hpp"
#include "platform/Platform.hpp"

namespace levels {

// The first piece (1-based) that is ready and whose box holds the popup-layer point; 0 for none.
int popupPieceAt(std::span<platform::Sprite* const> pieces, platform::Vec2 pp);

// "Tap Button.mp3"; every piece is ready again, still and at scale 1; piece k shows `picture`
// and follows the finger.
void pickPopupPiece(std::span<platform::Sprite* const> pieces, int k, const std::string& picture);

// A carried piece goes `lift` above the finger; when its box meets the fitting's it is done
// (254, parked, no longer carried) and the answer is true.
bool fitPopupPiece(platform::Sprite* piece, platform::Vec2 pp, float lift,
                   const platform::Node* fitting);

// A carried piece let go: input locked 0.6 s, its tray picture back, a 0.5 s ease back-in home.
void returnPopupPiece(platform::Sprite* piece, const std::string& picture, platform::Vec2 home,
                      LevelFrame& frame);

// The garden bench's parts, which behave a little otherwise:
// picking part k ("Tap Button.mp3", z 10, carried) leaves the other parts as they are;
void pickPopupPieceAlone(platform::Sprite* piece);
// a carried part follows `lift` above the finger and, when its box meets its own silhouette's,
// is fitted: no longer carried, opacity 0 and scale 0, where it is (the answer is true);
bool fitPopupPieceAway(platform::Sprite* piece, platform::Vec2 pp, float lift,
                       const platform::Node* fitting);
// a carried part let go: "Panel Exit.mp3", input locked 0.6 s, and back home in 0.5 s while
// turning once.
void returnPopupPieceTurning(platform::Sprite* piece, platform::Vec2 home, LevelFrame& frame);

// The hall's clock and pot parts, set on their silhouettes:
// picking a part ("Tap Button.mp3", carried, `heldPicture` shown unless empty) leaves the other
// parts, and its own z, as they are: one still popping in keeps its pop-in;
void pickPopupPieceAsItIs(platform::Sprite* piece, const std::string& heldPicture = {});
// a carried part follows `lift` from the finger and, when its box meets its silhouette's, is set:
// no longer carried, opacity 0, parked (the answer is true);
bool setPopupPieceAway(platform::Sprite* piece, platform::Vec2 pp, platform::Vec2 lift,
                       const platform::Node* silhouette);
// a carried part let go: input locked 0.7 s, a plain 0.5 s move home, then `picture` again.
void returnPopupPiecePlain(platform::Sprite* piece, platform::Vec2 home, const std::string& picture,
                           LevelFrame& frame);

}  // namespace levels
