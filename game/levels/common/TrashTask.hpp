#pragma once
// The trash task: pieces dragged into the dustbin ("Dustbin_1.png", rim "Dustbin_2.png" and a
// hidden bin copy of every piece). A level builds the pieces among its own objects and the
// dustbin where its build order puts it, then drives the task from its touch handlers:
//
//   m_trash.addPieces(gameLayer, "V1_DustbinItm_%d.png", kTrashPositions, /*z=*/0);
//   m_trash.addDustbin(gameLayer, kDustbinHome, kBinCopyPositions);
//   m_trash.onBinned = [this](int) { if (++m_progress == 9) { ... m_trash.leave(...); } };
//   ViewStart:     m_trash.comeIn(nullptr);             // 1 s elastic entry, pieces 255
//   touch began:   m_trash.pickUp(p, m_frame);
//   touch moved:   m_trash.drag(p, m_frame);            // p raised to y >= 100
//   touch ended:   m_trash.release(m_frame);
//
// A dropped piece is parked and hidden, its bin copy jumps in turning, the dustbin squashes,
// the spot praise plays at the dustbin and onBinned(k) runs (the level counts and moves on).
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "game/levels/common/LevelFrame.hpp"

namespace levels {

class TrashTask {
public:
    // Pieces k = 1..n from a "%d" picture family at their home positions, opacity 254.
    void addPieces(platform::Node* gameLayer, const std::string& family,
                   std::span<const platform::Vec2> positions, int z);
    // The dustbin 1000 units right of its home, its bin copies (one per piece, same family) at
    // dustbin-local positions, then its rim drawn over them.
    void addDustbin(platform::Node* gameLayer, platform::Vec2 home,
                    std::span<const platform::Vec2> copyPositions, int z = kDustbinZ);
    // A container already in the scene (the hall's toy box) takes the pieces instead: their
    // copies become its hidden children at the positions, then `front` (hidden; nullptr for
    // none) is drawn over them. It does not come in or leave.
    void adoptContainer(platform::Sprite* container, std::span<const platform::Vec2> copyPositions,
                        const char* front);

    // The dustbin moves home in 1 s (elastic in-out, period 0.3); then every piece is ready.
    void comeIn(std::function<void()> ready);
    // The same move home for a later task (the dog house's poo), readying no piece.
    void comeBack();
    // An extra copy inside the dustbin (the dog house's poo), hidden, drawn under the rim.
    platform::Sprite* addExtraCopy(const std::string& picture, platform::Vec2 place);
    // The extra copy jumps in as a dropped piece's copy does ("put in dust bin.mp3" first);
    // after the dustbin's squash and praise `landed` runs.
    void jumpInExtra(LevelFrame& frame, std::function<void()> landed);
    // First visible ready piece under the point: picked up (tap sound, z 10, drag tag, arrow
    // hint shown, indicators hidden). Returns whether one was.
    bool pickUp(platform::Vec2 point, LevelFrame& frame);
    // The dragged piece follows the finger; returns true when it was dropped into the bin.
    bool drag(platform::Vec2 point, LevelFrame& frame);
    // The dragged piece, when not dropped, jumps back to its place.
    void release(LevelFrame& frame);
    // After the last piece: wait 1 s, "Panel Exit.mp3" and exitStarts, a 0.5 s ease back-in
    // move 500 units right of home, the bin copies hidden when asked, then gone.
    void leave(std::function<void()> exitStarts, std::function<void()> gone,
               bool hideCopies = false);

    // Round indicator j back on every piece j still visible, after the delay.
    void showIndicatorsOnLeft(LevelFrame& frame, float delaySeconds) const;

    // Runs when a dropped piece's bin copy has landed (after the squash and praise).
    std::function<void(int piece)> onBinned;
    // Where a dragged piece sits relative to the finger.
    platform::Vec2 followOffset{0, 60};
    // Drop test; by default the piece's box meets the arrow hint's box.
    std::function<bool(platform::Sprite* piece, platform::Vec2 point)> dropTest;
    // The outdoor levels hide a bin copy once it has landed in the bin.
    bool hideCopyOnLanding = false;
    // The z a released piece goes back to; below 0, the z it was built with (the outdoor
    // levels build their litter at 1 and put a released piece back at 2).
    int releaseZ = -1;
    // The z a picked piece is drawn at (10; the main rooms lift it to 20, over their dustbin).
    int carriedZ = 10;
    // Where a landing's praise shows (the praise particle's units); by default the dustbin's
    // position, for a dustbin on the game layer itself.
    std::function<platform::Vec2()> praisePlace;

    int count() const { return int(m_pieces.size()); }
    int draggedIndex() const { return m_dragged; }
    platform::Sprite* piece(int k) const { return m_pieces[std::size_t(k - 1)]; }
    platform::Sprite* binCopy(int k) const { return m_copies[std::size_t(k - 1)]; }
    platform::Sprite* dustbin() const { return m_dustbin; }
    platform::Sprite* rim() const { return m_rim; }
    platform::Vec2 home() const { return m_home; }

private:
    void drop(int k, LevelFrame& frame);
    void addCopies(std::span<const platform::Vec2> copyPositions);
    void jumpIn(platform::Sprite* copy, platform::Vec2 place, LevelFrame& frame,
                std::function<void()> landed);

    std::vector<platform::Sprite*> m_pieces;
    std::vector<platform::Vec2> m_positions;
    std::vector<platform::Sprite*> m_copies;
    std::vector<platform::Vec2> m_copyPositions;
    std::string m_family;
    platform::Sprite* m_dustbin = nullptr;
    platform::Sprite* m_rim = nullptr;
    platform::Sprite* m_extraCopy = nullptr;
    platform::Vec2 m_extraPlace;
    platform::Vec2 m_home;
    int m_restZ = 0;
    int m_dragged = 1;  // 1-based; starts at 1 so moves before any pick-up find tag 0
};

// "%d" picture family formatted with one or two numbers.
std::string pictureName(const std::string& family, int n);
std::string pictureName(const std::string& family, int a, int b);

}  // namespace levels
