/*
 * Three variants of one drag cycle for popup pieces: pick sets the drag tag, fit moves the piece
 * and tests it against its target, return sends it home. The tag links the steps, since fit and
 * return do nothing for a piece that is not carried. A successful fit clears it, so a later return
 * in the same touch leaves the fitted piece alone and a repeated fit cannot report success twice.
 * Each return locks input for longer than its 0.5 s flight.
 */
#include "game/levels/common/PopupPieces.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"

namespace levels {

int popupPieceAt(std::span<platform::Sprite* const> pieces, platform::Vec2 pp) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (contains(pieces[i], pp) && isReady(pieces[i])) return int(i + 1);
    }
    return 0;
}

void pickPopupPiece(std::span<platform::Sprite* const> pieces, int k, const std::string& picture) {
    play(sounds::kTap);
    // The reset covers piece k too, so it must come before k's picture and tag are set.
    for (platform::Sprite* other : pieces) {
        other->setOpacity(kReady);
        other->stopAllActions();
        other->setScale(1.0f);
    }
    // k is 1-based and must not be 0, popupPieceAt's answer for no hit, because k - 1 would then
    // wrap to a huge index.
    platform::Sprite* piece = pieces[std::size_t(k - 1)];
    piece->setTexture(picture);
    piece->setTag(kDragged);
}

bool fitPopupPiece(platform::Sprite* piece, platform::Vec2 pp, float lift,
                   const platform::Node* fitting) {
    if (!isDragged(piece)) return false;
    piece->setPosition(pp.x, pp.y + lift);  // not raised to 100 inside the popup
    // The piece is moved first so that its new box is tested. Any overlap is enough: with lift 55,
    // a finger at y 300 puts the piece at y 355, and that box counts.
    if (!piece->getBoundingBox().intersectsRect(fitting->getBoundingBox())) return false;
    piece->setTag(kNotDragged);
    piece->setOpacity(kWaiting);
    piece->setPosition(kParked);
    return true;
}

void returnPopupPiece(platform::Sprite* piece, const std::string& picture, platform::Vec2 home,
                      LevelFrame& frame) {
    if (!isDragged(piece)) return;
    piece->setTag(kNotDragged);
    // The lock outlasts the flight by 0.1 s, so a new pick, which stops every piece's actions,
    // cannot strand this one halfway.
    frame.lockInput(0.6f);
    piece->setTexture(picture);
    piece->runAction(platform::EaseBackIn::create(platform::MoveTo::create(0.5f, home)));
}

void pickPopupPieceAlone(platform::Sprite* piece) {
    play(sounds::kTap);
    piece->setLocalZOrder(10);
    piece->setTag(kDragged);
}

bool fitPopupPieceAway(platform::Sprite* piece, platform::Vec2 pp, float lift,
                       const platform::Node* fitting) {
    if (!isDragged(piece)) return false;
    piece->setPosition(pp.x, pp.y + lift);
    if (!piece->getBoundingBox().intersectsRect(fitting->getBoundingBox())) return false;
    piece->setTag(kNotDragged);
    // Opacity 0 also makes popupPieceAt pass over the fitted part.
    piece->setOpacity(0);
    piece->setScale(0);
    return true;
}

// The move and the full turn run together for 0.5 s, so the part lands at the angle it had when
// let go.
void returnPopupPieceTurning(platform::Sprite* piece, platform::Vec2 home, LevelFrame& frame) {
    if (!isDragged(piece)) return;
    play(sounds::kPanelExit);
    frame.lockInput(0.6f);
    piece->setTag(kNotDragged);
    piece->runAction(platform::Spawn::create(platform::MoveTo::create(0.5f, home),
                                             platform::RotateBy::create(0.5f, 360)));
}

void pickPopupPieceAsItIs(platform::Sprite* piece, const std::string& heldPicture) {
    play(sounds::kTap);
    piece->setTag(kDragged);
    if (!heldPicture.empty()) piece->setTexture(heldPicture);
}

// The lift is a vector here, so the part can also sit to one side of the finger.
bool setPopupPieceAway(platform::Sprite* piece, platform::Vec2 pp, platform::Vec2 lift,
                       const platform::Node* silhouette) {
    if (!isDragged(piece)) return false;
    piece->setPosition(pp + lift);
    if (!piece->getBoundingBox().intersectsRect(silhouette->getBoundingBox())) return false;
    piece->setTag(kNotDragged);
    piece->setOpacity(0);
    piece->setPosition(kParked);
    return true;
}

void returnPopupPiecePlain(platform::Sprite* piece, platform::Vec2 home, const std::string& picture,
                           LevelFrame& frame) {
    if (!isDragged(piece)) return;
    frame.lockInput(0.7f);
    piece->setTag(kNotDragged);
    // The picture changes only on arrival, unlike returnPopupPiece, which swaps it before the
    // flight. The callback runs after this function has returned, so it holds its own copy of the
    // name.
    piece->runAction(platform::Sequence::create(
        platform::MoveTo::create(0.5f, home),
        platform::CallFunc::create([piece, picture] { piece->setTexture(picture); })));
}

}  // namespace levels
