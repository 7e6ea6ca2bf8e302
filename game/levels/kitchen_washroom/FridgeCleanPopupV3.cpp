/*
 * Plays a close-up cleaning scene as a chain of stages kept in m_task: trash into a bin, a towel
 * over dust, then vegetables carried one at a time onto silhouettes. init builds the sprites of
 * the later stages up front, and began, moved and ended hand a touch to the code of the current
 * stage. A stage starts its successor from its completion code: the last binned piece leads to
 * enterTowel, the towel's allDone hook to VegetableCome, and the ninth vegetable to finish, which
 * pops the scene. m_popupStep picks both the vegetable and its silhouette, so those arrays must
 * keep the same order.
 */
#include "game/levels/kitchen_washroom/FridgeCleanPopupV3.hpp"

#include <string>

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelLayout.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/ToolCatalogue.hpp"
#include "game/levels/common/ToolMoves.hpp"
#include "game/levels/common/Wear.hpp"
#include "game/screens/SceneFlow.hpp"

using levels::addSprite;
using levels::isDragged;
using levels::isReady;
using levels::kCleared;
using levels::kDragged;
using levels::kNotDragged;
using levels::kParked;
using levels::kReady;
using levels::kWaiting;
using levels::pictureName;
using levels::play;
using platform::CallFunc;
using platform::DelayTime;
using platform::MoveTo;
using platform::Sequence;
using platform::Sprite;
using platform::Vec2;
namespace sounds = levels::sounds;

namespace {

constexpr float kToolLift = 50;  // towel, vegetables and the hit sprite ride this high
constexpr levels::ToolSpec kTowel[] = {levels::tools::kDustTowel};
// Added to m_vegetableHome {517, 93}, this makes a vegetable wait at {1017, 93}, from where
// VegetableCome slides it in.
constexpr Vec2 kVegetableWaitShift{500, 0};

// Piece n stands at entry n - 1. init reads the same entry for the piece's indicator, so the table
// must hold at least kTrashCount places.
constexpr Vec2 kTrashHome[] = {{391, 235}, {222, 230}, {388, 383}, {227, 383}, {410, 535},
                               {304, 529}, {177, 549}, {418, 766}, {241, 764}, {437, 852},
                               {331, 854}, {198, 864}, {309, 972}};
constexpr Vec2 kBinCopyPlace[] = {{82, 115}, {82, 114}, {82, 125}, {82, 134}, {82, 134},
                                  {82, 136}, {83, 112}, {82, 136}, {83, 112}, {82, 136},
                                  {83, 112}, {82, 136}, {83, 112}};
constexpr Vec2 kDustPlace[] = {{219, 160}, {552, 622}, {285, 660}, {301, 1031}};
// Entry n - 1 belongs to the picture V3_Fridge_SetItm_n, which the silhouette shares with
// vegetable n.
constexpr Vec2 kSilhouettePlace[] = {{380, 537}, {223, 538}, {217, 395}, {311, 968}, {193, 859},
                                     {378, 855}, {301, 768}, {300, 239}, {374, 397}};

}  // namespace

platform::Scene* FridgeCleanPopupV3::createScene() {
    return levels::wrapLevelInScene<FridgeCleanPopupV3>(
        "FridgeCleanPopupV3: the fridge layer failed to build");
}

bool FridgeCleanPopupV3::init() {
    if (!Layer::init()) return false;
    m_popupStep = 1;
    m_draggedTrash = 1;

    m_frame.begin(this);
    // buildObjects adds its sprites to this layer, so the layer has to be fetched before that
    // call.
    m_gameLayer = m_frame.gameLayer();
    m_background = m_frame.addBackground("V3_FridgeBG.png");
    buildObjects();
    // The indicators are created by addRoundIndicators inside buildObjects, so this loop has to
    // come after it.
    for (int n = 1; n <= kTrashCount; ++n) m_frame.showIndicator(n, kTrashHome[n - 1], 2.0f);
    levels::scheduleViewStart(this);
    m_frame.addBlackStrip();
    levels::bindLevelInput(this);
    return true;
}

void FridgeCleanPopupV3::buildObjects() {
    m_trashTask.addPieces(m_gameLayer, "V3_Fridge_DustbinObj_%d.png", kTrashHome, /*z=*/1);
    m_trashTask.onBinned = [this](int piece) {
        m_trashTask.binCopy(piece)->setVisible(false);  // it has landed inside the bin
        trashBinned();
    };
    for (int n = 1; n <= kDustCount; ++n) {
        m_dustSpots[n - 1] =
            addSprite(m_gameLayer, pictureName("V3_Fridge_Dust_%d.png", n), kDustPlace[n - 1], 1);
    }
    for (int n = 1; n <= kVegetableCount; ++n) {
        Sprite* shadow = addSprite(m_gameLayer, pictureName("V3_Fridge_SetItm_%d.png", n),
                                   kSilhouettePlace[n - 1], 1);
        shadow->setVisible(false);
        levels::blinkDark(shadow, 1.0f, /*light=*/150);
        m_silhouettes[n - 1] = shadow;
    }
    for (int n = 1; n <= kVegetableCount; ++n) {
        Sprite* vegetable = addSprite(m_gameLayer, pictureName("V3_Fridge_SetItm_%d.png", n),
                                      m_vegetableHome + kVegetableWaitShift, 1);
        // kWaiting keeps the vegetable out of play: beganVegetable asks isReady, and kReady is set
        // only when VegetableCome has brought the vegetable home.
        vegetable->setOpacity(kWaiting);
        levels::pulse(vegetable, 0.9f);
        m_vegetables[n - 1] = vegetable;
    }
    // kTowel has one entry, so the single member m_towelHome is passed as a span of length one.
    m_towel.build(m_frame, m_gameLayer, kTowel, std::span<const Vec2>(&m_towelHome, 1), /*z=*/5);
    m_dustParticle = platform::ParticleSystem::create("DustParticle.plist");
    // Parked and stopped at the start, so that no dust shows before the towel is at work.
    m_dustParticle->setPosition(kParked);
    m_dustParticle->setScale(levels::panelScale());
    m_dustParticle->stopSystem();
    m_gameLayer->addChild(m_dustParticle, 5);
    m_towel.setTargets(1, m_dustSpots);
    m_towel.setParticle(1, m_dustParticle);
    // The task changes first, because touches reach the vegetable code only while m_task is
    // Vegetables.
    m_towel.hooks.allDone = [this] {
        m_task.enter(Task::Vegetables);
        VegetableCome();
    };
    m_trashTask.addDustbin(m_gameLayer, m_dustbinHome, kBinCopyPlace);
    m_hitSprite = m_frame.addHitSprite();
    m_frame.addRoundIndicators(kIndicatorCount);
    m_frame.addArrowHint({493, 235});
    m_frame.addPraiseParticle();
    m_frame.addFallingStars();
}

void FridgeCleanPopupV3::Random_Vocal() {
    m_frame.randomVocal();
}

Sprite* FridgeCleanPopupV3::currentVegetable() const {
    // After the ninth vegetable the step reads 10: there is no vegetable left to act on.
    if (m_popupStep < 1 || m_popupStep > kVegetableCount) return nullptr;
    // The step counts from 1: step 1 gives m_vegetables[0] and step 9 gives m_vegetables[8].
    // Callers must still check for nullptr.
    return m_vegetables[m_popupStep - 1];
}

// ---------------------------------------------------------------------------------------------
// Touch routing

void FridgeCleanPopupV3::began(const levels::LevelTouch& t) {
    const Vec2 gp = t.game;
    switch (m_task) {
        case Task::Trash:
            // A touch that misses leaves m_draggedTrash at the piece picked before.
            if (m_trashTask.pickUp(gp, m_frame)) m_draggedTrash = m_trashTask.draggedIndex();
            break;
        case Task::Towel:
            m_towel.pickUp(gp);
            break;
        case Task::Vegetables:
            beganVegetable(gp);
            break;
        case Task::Start:
        case Task::Ending:
            break;
    }
}

void FridgeCleanPopupV3::moved(const levels::LevelTouch& t) {
    const Vec2 gp = t.game;
    switch (m_task) {
        case Task::Trash:
            m_trashTask.drag(gp, m_frame);
            break;
        case Task::Towel:
            m_towel.drag(gp);
            break;
        case Task::Vegetables:
        case Task::Ending:  // a drag that goes on after the ninth vegetable finds none
            movedVegetable(gp);
            break;
        case Task::Start:
            break;
    }
}

void FridgeCleanPopupV3::ended(const levels::LevelTouch&) {
    switch (m_task) {
        case Task::Trash:
            m_trashTask.release(m_frame);
            break;
        case Task::Towel:
            m_towel.release();
            break;
        case Task::Vegetables:
        // The finger that placed the ninth vegetable is still down when Ending begins. Its release
        // arrives here and finds no current vegetable.
        case Task::Ending:
            endedVegetable();
            break;
        case Task::Start:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Trash

void FridgeCleanPopupV3::ViewStart() {
    // Until this runs m_task is Start, for which began, moved and ended do nothing.
    m_task.enter(Task::Trash);
    m_trashTask.comeIn(nullptr);
}

void FridgeCleanPopupV3::trashBinned() {
    // Called once for each binned piece; the first twelve calls return here and the thirteenth
    // goes on.
    if (!m_task.countTo(kTrashCount)) return;
    Random_Vocal();
    // The towel stage starts from the callback of leave, not directly after the thirteenth piece
    // lands.
    m_trashTask.leave(nullptr, [this] { enterTowel(); });
}

// ---------------------------------------------------------------------------------------------
// Towel

void FridgeCleanPopupV3::enterTowel() {
    m_task.enter(Task::Towel);
    m_towel.start();
}

// ---------------------------------------------------------------------------------------------
// Vegetables

void FridgeCleanPopupV3::VegetableCome() {
    Sprite* vegetable = currentVegetable();
    if (vegetable == nullptr) return;
    play(sounds::kToolEntry);
    // The vegetable turns kReady only after its half-second slide, so it cannot be picked up on
    // the way in.
    vegetable->runAction(
        Sequence::create(platform::EaseBackInOut::create(MoveTo::create(0.5f, m_vegetableHome)),
                         CallFunc::create([vegetable] { vegetable->setOpacity(kReady); })));
}

void FridgeCleanPopupV3::beganVegetable(Vec2 gp) {
    Sprite* vegetable = currentVegetable();
    if (vegetable == nullptr) return;
    if (!vegetable->getBoundingBox().containsPoint(gp) || !isReady(vegetable)) return;
    play(sounds::kTap);
    vegetable->setLocalZOrder(10);
    vegetable->setTag(kDragged);
    // Ends the idle pulse, which would go on changing the size during the drag. The pulse may stop
    // in mid-beat, so the scale is then put back to 1.
    vegetable->stopAllActions();
    vegetable->setScale(1);
    m_silhouettes[m_popupStep - 1]->setVisible(true);  // still pulsing its dark tint
}

void FridgeCleanPopupV3::movedVegetable(Vec2 gp) {
    Sprite* vegetable = currentVegetable();
    if (vegetable == nullptr || !isDragged(vegetable)) return;
    // The vegetable rides above the finger: a touch at y 300 puts it and the hit sprite at y 350.
    const Vec2 place{gp.x, gp.y + kToolLift};
    vegetable->setPosition(place);
    m_hitSprite->setPosition(place);
    Sprite* shadow = m_silhouettes[m_popupStep - 1];
    // The move itself places the vegetable as soon as the hit sprite meets the silhouette; the
    // player need not let go.
    if (!levels::overlaps(m_hitSprite, shadow)) return;
    vegetable->setTag(kNotDragged);
    vegetable->setOpacity(kWaiting);
    vegetable->setPosition(kParked);
    // The carried sprite has been parked out of the way. The silhouette remains on the shelf as
    // the placed vegetable, so it must not be hidden again.
    levels::settleSilhouette(shadow);
    m_frame.praiseAt(shadow->getPosition());
    Random_Vocal();
    // The finger is usually still down here. From now on its events look up the next vegetable,
    // which is not tagged kDragged, or nullptr at step 10, so the rest of the drag has no effect.
    ++m_popupStep;
    if (m_popupStep <= kVegetableCount) {
        VegetableCome();
    } else {
        finish();
    }
}

void FridgeCleanPopupV3::endedVegetable() {
    Sprite* vegetable = currentVegetable();
    if (vegetable == nullptr || !isDragged(vegetable)) return;
    vegetable->setTag(kNotDragged);
    // The lock of 0.7 s outlasts the 0.3 s way home, so the vegetable cannot be caught while it is
    // moving.
    m_frame.lockInput(0.7f);
    m_silhouettes[m_popupStep - 1]->setVisible(false);
    play(sounds::kToolEntry);
    // The pulse stopped at pick-up starts again on arrival. The opacity was left at kReady, so the
    // vegetable can be picked up again.
    vegetable->runAction(
        Sequence::create(MoveTo::create(0.3f, m_vegetableHome),
                         CallFunc::create([vegetable] { levels::pulse(vegetable, 0.9f); })));
}

void FridgeCleanPopupV3::finish() {
    // Under Ending began does nothing, so no new drag can start during the second before the scene
    // is popped.
    m_task.enter(Task::Ending);
    play(sounds::kCheer);
    m_frame.fallingStars()->resetSystem();
    // SceneFlow keeps the pop from racing the settings panel's way home.
    m_background->runAction(
        Sequence::create(DelayTime::create(1.0f), CallFunc::create([] { SceneFlow::popScene(); })));
}
