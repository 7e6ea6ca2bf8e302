/*
 * Runs a drag-and-drop task in which loose pieces end up as copies inside a container. Piece k,
 * its home, its copy and the copy's place share index k - 1 in four lists, so these must stay in
 * step. The sprites carry the state: opacity tells whether a piece may be picked, its tag whether
 * it is being dragged, and its visibility whether it is still left. A drop hides the piece at once
 * and starts its copy's jump, whose end triggers the praise and onBinned. The callbacks keep this
 * object and the frame by address, so both must outlive the running actions.
 */
#include "game/levels/common/TrashTask.hpp"

#include <cstdio>
#include <utility>

#include "game/levels/common/LevelSounds.hpp"

namespace levels {

using namespace platform;

namespace {
constexpr float kEntryOffset = 1000;
constexpr float kLeaveOffset = 500;
constexpr float kEntrySeconds = 1.0f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kIndicatorDelay = 0.2f;
constexpr float kCopyRise = 100;
constexpr float kCopyStepSeconds = 0.3f;
constexpr float kCopyJumpHeight = 50;
constexpr float kSquashSeconds = 0.15f;
}  // namespace

std::string pictureName(const std::string& family, int n) {
    char name[160];
    // The family is used as the format itself, so its placeholders must match the numbers passed.
    // Names over 159 characters are cut off.
    std::snprintf(name, sizeof name, family.c_str(), n);
    return name;
}

std::string pictureName(const std::string& family, int a, int b) {
    char name[160];
    std::snprintf(name, sizeof name, family.c_str(), a, b);
    return name;
}

void TrashTask::addPieces(Node* gameLayer, const std::string& family,
                          std::span<const Vec2> positions, int z) {
    m_family = family;
    m_restZ = z;
    m_positions.assign(positions.begin(), positions.end());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Sprite* piece = Sprite::create(pictureName(family, int(i + 1)));
        piece->setPosition(positions[i]);
        // pickUp accepts kReady alone, so a piece can't be taken until comeIn has finished.
        piece->setOpacity(kWaiting);
        gameLayer->addChild(piece, z);
        m_pieces.push_back(piece);
    }
}

// Call this after addPieces, because the copies are built from the family name stored there.
void TrashTask::addDustbin(Node* gameLayer, Vec2 home, std::span<const Vec2> copyPositions, int z) {
    m_home = home;
    m_dustbin = Sprite::create("Dustbin_1.png");
    // Only the starting place is shifted; m_home keeps the target for comeIn, comeBack and leave.
    m_dustbin->setPosition(home + Vec2(kEntryOffset, 0));
    gameLayer->addChild(m_dustbin, z);
    addCopies(copyPositions);
    // The rim is drawn over every copy, also over one a level adds later (the fish tank's old
    // flower).
    m_rim = Sprite::create("Dustbin_2.png");
    const Size size = m_dustbin->getContentSize();
    // A child's position counts from its parent's lower left corner, so half the size centres the
    // rim.
    m_rim->setPosition(size.width / 2, size.height / 2);
    m_dustbin->addChild(m_rim, 1);
}

void TrashTask::adoptContainer(Sprite* container, std::span<const Vec2> copyPositions,
                               const char* front) {
    m_dustbin = container;
    // The container is taken to be at home already. The pieces keep the opacity addPieces gave
    // them, as nothing here readies them.
    m_home = container->getPosition();
    addCopies(copyPositions);
    if (front == nullptr) return;
    m_rim = Sprite::create(front);
    const Size size = container->getContentSize();
    m_rim->setPosition(size.width / 2, size.height / 2);
    m_rim->setVisible(false);
    container->addChild(m_rim, 1);
}

void TrashTask::addCopies(std::span<const Vec2> copyPositions) {
    m_copyPositions.assign(copyPositions.begin(), copyPositions.end());
    for (std::size_t i = 0; i < copyPositions.size(); ++i) {
        Sprite* copy = Sprite::create(pictureName(m_family, int(i + 1)));
        copy->setPosition(copyPositions[i]);
        copy->setVisible(false);
        // Being children of the dustbin, the copies move and squash with it; z 0 keeps them below
        // the rim at 1.
        m_dustbin->addChild(copy, 0);
        m_copies.push_back(copy);
    }
}

Sprite* TrashTask::addExtraCopy(const std::string& picture, Vec2 place) {
    // The extra copy stays out of m_copies, so leave does not hide it and binCopy can't return it.
    m_extraCopy = Sprite::create(picture);
    m_extraCopy->setPosition(place);
    m_extraCopy->setVisible(false);
    m_dustbin->addChild(m_extraCopy, 0);
    m_extraPlace = place;
    return m_extraCopy;  // under the rim, which is drawn over every copy
}

void TrashTask::comeBack() {
    m_dustbin->runAction(
        EaseElasticInOut::create(MoveTo::create(kEntrySeconds, m_home), kElasticPeriod));
}

void TrashTask::jumpInExtra(LevelFrame& frame, std::function<void()> landed) {
    // Without an extra copy, landed never runs, so a caller must not wait for it.
    if (m_extraCopy == nullptr) return;
    AudioEngine::instance().playEffect(sounds::kIntoDustbin);
    jumpIn(m_extraCopy, m_extraPlace, frame, std::move(landed));
}

void TrashTask::comeIn(std::function<void()> ready) {
    m_dustbin->runAction(Sequence::create(
        EaseElasticInOut::create(MoveTo::create(kEntrySeconds, m_home), kElasticPeriod),
        CallFunc::create([this, ready] {
            for (Sprite* piece : m_pieces) piece->setOpacity(kReady);
            if (ready) ready();
        })));
}

bool TrashTask::pickUp(Vec2 point, LevelFrame& frame) {
    // Where pieces overlap, the one built first wins, whatever is drawn on top.
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        Sprite* piece = m_pieces[i];
        if (!piece->isVisible() || piece->getOpacity() != kReady ||
            !piece->getBoundingBox().containsPoint(point)) {
            continue;
        }
        AudioEngine::instance().playEffect(sounds::kTap);
        m_dragged = int(i + 1);
        piece->setLocalZOrder(carriedZ);
        piece->setTag(kDragged);
        if (frame.arrowHint() != nullptr) frame.arrowHint()->setVisible(true);
        frame.hideIndicators();
        return true;
    }
    return false;
}

bool TrashTask::drag(Vec2 point, LevelFrame& frame) {
    // m_dragged starts at 1, so with no pieces the lookup below would run past the list.
    if (m_pieces.empty()) return false;
    Sprite* piece = this->piece(m_dragged);
    // m_dragged keeps its number after a drop; the tag is what ends the drag. After piece 3 is
    // dropped, further moves still find 3 but stop here.
    if (piece->getTag() != kDragged) return false;
    piece->setPosition(point + followOffset);
    // A custom test gets the piece already moved and the raw finger point, and replaces the arrow
    // test entirely. With neither a test nor an arrow hint, nothing is ever dropped.
    const bool dropped =
        dropTest ? dropTest(piece, point)
                 : (frame.arrowHint() != nullptr &&
                    piece->getBoundingBox().intersectsRect(frame.arrowHint()->getBoundingBox()));
    if (!dropped) return false;
    drop(m_dragged, frame);
    return true;
}

void TrashTask::drop(int k, LevelFrame& frame) {
    AudioEngine::instance().playEffect(sounds::kIntoDustbin);
    Sprite* piece = this->piece(k);
    piece->setTag(kNotDragged);
    piece->setPosition(kParked);
    piece->setVisible(false);
    if (frame.arrowHint() != nullptr) frame.arrowHint()->setVisible(false);
    // Piece k is hidden by now, so its own indicator stays away.
    showIndicatorsOnLeft(frame, kIndicatorDelay);

    // The number is captured by value because another piece may be picked up, changing m_dragged,
    // before this copy lands.
    jumpIn(binCopy(k), m_copyPositions[std::size_t(k - 1)], frame, [this, k] {
        if (onBinned) onBinned(k);
    });
}

void TrashTask::jumpIn(Sprite* copy, Vec2 place, LevelFrame& frame, std::function<void()> landed) {
    LevelFrame* framePtr = &frame;
    copy->runAction(Sequence::create(
        CallFunc::create([copy, place] {
            copy->setVisible(true);
            // The copy starts 100 above its place. The jump has no net offset, so it comes back to
            // that height while turning, and MoveTo then lowers it: 0.3 s + 0.3 s = 0.6 s until
            // landing.
            copy->setPosition(place + Vec2(0, kCopyRise));
        }),
        Spawn::create(JumpBy::create(kCopyStepSeconds, Vec2(0, 0), kCopyJumpHeight, 1),
                      RotateBy::create(kCopyStepSeconds, 360)),
        MoveTo::create(kCopyStepSeconds, place),
        CallFunc::create([this, framePtr, copy, landed = std::move(landed)] {
            if (hideCopyOnLanding) copy->setVisible(false);
            // The squash takes 3 x 0.15 = 0.45 s but runs as a separate action, so the praise and
            // landed follow at once without waiting for it.
            m_dustbin->runAction(Sequence::create(ScaleTo::create(kSquashSeconds, 0.98f, 1.05f),
                                                  ScaleTo::create(kSquashSeconds, 1.05f, 0.98f),
                                                  ScaleTo::create(kSquashSeconds, 1.0f, 1.0f)));
            framePtr->praiseAt(praisePlace ? praisePlace() : m_dustbin->getPosition());
            if (landed) landed();
        })));
}

void TrashTask::release(LevelFrame& frame) {
    if (m_pieces.empty()) return;
    Sprite* piece = this->piece(m_dragged);
    // A dropped piece has lost its tag, so the touch end after a drop does not bring it back.
    if (piece->getTag() != kDragged) return;
    piece->setTag(kNotDragged);
    piece->setLocalZOrder(releaseZ >= 0 ? releaseZ : m_restZ);
    piece->setPosition(m_positions[std::size_t(m_dragged - 1)]);
    if (frame.arrowHint() != nullptr) frame.arrowHint()->setVisible(false);
    showIndicatorsOnLeft(frame, kIndicatorDelay);
}

void TrashTask::showIndicatorsOnLeft(LevelFrame& frame, float delaySeconds) const {
    for (std::size_t j = 0; j < m_pieces.size(); ++j) {
        // Indicators mark the home positions, not wherever a piece is at the moment.
        if (m_pieces[j]->isVisible()) frame.showIndicator(int(j + 1), m_positions[j], delaySeconds);
    }
}

void TrashTask::leave(std::function<void()> exitStarts, std::function<void()> gone,
                      bool hideCopies) {
    // When leave is called from onBinned, this 1 s wait outlasts the last landing's 0.45 s squash.
    m_dustbin->runAction(
        Sequence::create(DelayTime::create(1.0f), CallFunc::create([exitStarts] {
                             AudioEngine::instance().playEffect(sounds::kPanelExit);
                             if (exitStarts) exitStarts();
                         }),
                         EaseBackIn::create(MoveTo::create(0.5f, m_home + Vec2(kLeaveOffset, 0))),
                         CallFunc::create([this, gone, hideCopies] {
                             if (hideCopies) {
                                 for (Sprite* copy : m_copies) copy->setVisible(false);
                             }
                             if (gone) gone();
                         })));
}

}  // namespace levels
