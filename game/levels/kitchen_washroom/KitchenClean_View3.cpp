/*
 * Runs a kitchen level as a chain of tasks kept in m_task: trash, towel, two items fixed by a tap,
 * two carried items, pipes in a popup, a fridge close-up and decoration. init builds the room, the
 * triggers and the popup up front, with the pieces of later tasks held at kWaiting until their
 * enter function makes them ready. When a task is done, its completion code calls the next enter
 * function. Touches are routed by the current task, while the popup has handlers of its own.
 * m_currentMovable and m_popupStep remember the piece picked last, because later touch events
 * bring only a position.
 */
#include "game/levels/kitchen_washroom/KitchenClean_View3.hpp"

#include <algorithm>
#include <string>

#include "game/app/Globals.hpp"
#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelLayout.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/PopupPieces.hpp"
#include "game/levels/common/SilhouetteItems.hpp"
#include "game/levels/common/ToolCatalogue.hpp"
#include "game/levels/common/ToolMoves.hpp"
#include "game/levels/kitchen_washroom/FridgeCleanPopupV3.hpp"

using levels::addSprite;
using levels::contains;
using levels::isDragged;
using levels::isReady;
using levels::kCleared;
using levels::kDragged;
using levels::kNotDragged;
using levels::kPanelZ;
using levels::kParked;
using levels::kReady;
using levels::kWaiting;
using levels::pictureName;
using levels::play;
using platform::CallFunc;
using platform::DelayTime;
using platform::FadeTo;
using platform::MoveTo;
using platform::RotateBy;
using platform::ScaleTo;
using platform::Sequence;
using platform::Spawn;
using platform::Sprite;
using platform::Vec2;
namespace sounds = levels::sounds;

namespace {

constexpr float kToolLift = 50;        // towel, movable items and the hit sprite ride this high
constexpr float kPopupPieceLift = 55;  // tray pipes inside the popup layer

constexpr Vec2 kTrashHome[] = {{94, 251},  {369, 253}, {405, 401}, {53, 443}, {212, 694},
                               {285, 776}, {305, 703}, {403, 762}, {492, 670}};
constexpr Vec2 kBinCopyPlace[] = {{76, 115}, {69, 114}, {62, 125}, {78, 134}, {77, 134},
                                  {82, 136}, {83, 112}, {82, 136}, {83, 112}};
constexpr Vec2 kDustbinHome{493, 113};
constexpr Vec2 kTowelHome[] = {{424, 505}};
constexpr levels::ToolSpec kTowel[] = {levels::tools::kDustTowel};
constexpr Vec2 kDustPlace[] = {{587, 674}, {295, 738}, {496, 576}, {492, 669}, {153, 607}};
constexpr Vec2 kFixStart[] = {{228, 248}, {153, 495}};
// Where beganFixByTap moves the items from kFixStart: item 1 goes from {228, 248} to {223, 288}
// while it is turned upright.
constexpr Vec2 kFixRest[] = {{223, 288}, {124, 553}};
constexpr Vec2 kMovableHome[] = {{409, 330}, {285, 464}};
constexpr Vec2 kSilhouettePlace[] = {{331, 399}, {147, 374}};
constexpr Vec2 kSlotPlace[] = {{526, 336}, {176, 346}, {426, 967}, {285, 751}, {299, 186}};
// Draw order of the slots on the game layer: slot 5 at -1 lies beneath the z 0 sprites such as the
// table, and slot 2 at 1 lies above them.
constexpr int kSlotZ[] = {0, 1, 0, 0, -1};
constexpr Vec2 kFittedPipePlace[] = {{389, 583}, {130, 704}, {376, 680}};
// Used twice: as the places of the tray pipes and as the spots the fitted pipes fly to in
// pipelineArrivalStep.
constexpr Vec2 kTrayPipeHome[] = {{166, 394}, {280, 391}, {439, 389}};
constexpr Vec2 kPipelineTriggerPlace{88, 678};
constexpr Vec2 kFridgeTriggerPlace{592, 655};
constexpr float kTriggerScale = 7;          // times "Dummy.png"
constexpr float kFridgeTriggerScaleY = 25;  // the fridge's area is a tall strip
constexpr Vec2 kSinkPraisePlace{94, 690};
constexpr Vec2 kFridgePraisePlace{606, 609};
constexpr float kFlyingCopyRise = 300;
constexpr int kIndicatorZ = 25;
constexpr float kPraiseGlobalZ = 5;  // the praise is drawn above everything of the scene

}  // namespace

platform::Scene* KitchenClean_View3::createScene() {
    return levels::wrapLevelInScene<KitchenClean_View3>(
        "KitchenClean_View3: the level layer failed to build");
}

bool KitchenClean_View3::init() {
    if (!Layer::init()) return false;
    m_currentMovable = 1;
    m_popupStep = 1;
    // Only the function is stored here; the fridge scene itself is not built until pushFridgeScene
    // runs.
    m_fridgeSceneFactory = &FridgeCleanPopupV3::createScene;

    m_frame.begin(this);
    m_gameLayer = m_frame.gameLayer();
    m_background = m_frame.addBackground("V3_Background.png");
    buildRoom();
    buildTriggers();
    m_deco.build(m_gameLayer, {.mainToolButton = "MainToolButton_3.png",
                               .categoryFamily = "V3_MainPanelThumb_%d.png",
                               .buildDesignFamily = "V2_SubThumb_1_%d.png",
                               .designFamily = "V3_SubThumb_%d_%d.png",
                               .buttonZ = kPanelZ,
                               .sidePanelZ = kPanelZ,
                               .categoryZ = kPanelZ,
                               .subPanelZ = kPanelZ});
    // The slots are filled in by buildRoom, which therefore has to run before this.
    m_deco.watchSlots(m_decorationSlots);
    m_deco.onDesignTaken = [this](int c, int n, float listY) { applyDesign(c, n, listY); };
    // The end of the level: Tool_Complete_Particle completes it first, and the settings panel
    // opens after that.
    m_deco.onAllDecorated = [this] {
        const platform::Size area = m_gameLayer->getContentSize();
        Tool_Complete_Particle({area.width / 2, area.height / 2}, true);
        m_frame.openSettingPanel();
    };
    buildPipelinePopup();
    m_hitSprite = m_frame.addHitSprite();
    m_frame.addRoundIndicators(kIndicatorCount, "round_Indicator.png", kIndicatorZ);
    // Uses the indicators created by the call above, so the order of the two matters.
    for (int n = 1; n <= kTrashCount; ++n) startIndicator(n, kTrashHome[n - 1], 2.0f);
    m_frame.addArrowHint({493, 235});
    m_tapHint = m_frame.addTapHint({371, 919});
    m_frame.addPraiseParticle()->setGlobalZOrder(kPraiseGlobalZ);
    m_frame.addFallingStars();
    levels::scheduleViewStart(this);
    m_frame.addBlackStrip();
    levels::bindLevelInput(this);
    return true;
}

void KitchenClean_View3::buildRoom() {
    m_sinkWater = addSprite(m_gameLayer, "V3_GendyWater.png", {90, 674}, 0);
    m_dripParticle = platform::ParticleSystem::create("V3_GendyNulWaterPart.plist");
    m_dripParticle->setPosition(128, 758);
    m_gameLayer->addChild(m_dripParticle, 0);
    for (int c = 1; c <= kCategoryCount; ++c) {
        Sprite* slot = addSprite(m_gameLayer, pictureName("V3_UseItms_%d_1.png", c),
                                 kSlotPlace[c - 1], kSlotZ[c - 1]);
        // The sprite already carries the picture of design 1, but the slot stays at kWaiting until
        // applyDesign fills it.
        slot->setOpacity(kWaiting);
        m_decorationSlots[c - 1] = slot;
    }
    addSprite(m_gameLayer, "V3_Table.png", {190, 193}, 0);
    for (int n = 1; n <= kDustCount; ++n) {
        m_dustSpots[n - 1] =
            addSprite(m_gameLayer, pictureName("V3_TowelDust_%d.png", n), kDustPlace[n - 1], 1);
    }
    m_trashTask.addPieces(m_gameLayer, "V3_DustbinItn_%d.png", kTrashHome, /*z=*/1);
    m_trashTask.onBinned = [this](int piece) {
        m_trashTask.binCopy(piece)->setVisible(false);  // it has landed inside the bin
        trashBinned();
    };
    addSprite(m_gameLayer, "V3_Plat.png", {156, 359}, 1);
    for (int k = 1; k <= 2; ++k) {
        Sprite* item =
            addSprite(m_gameLayer, pictureName("V3_TapItm_%d_2.png", k), kFixStart[k - 1], 1);
        // The item lies turned by 90 degrees and does not answer taps until enterFixByTap sets
        // kReady.
        item->setOpacity(kWaiting);
        item->setRotation(90);
        m_fixItems[k - 1] = item;
    }
    addSprite(m_gameLayer, "V3_Bowl.png", {331, 383}, 1);
    for (int t = 1; t <= 2; ++t) {
        Sprite* item =
            addSprite(m_gameLayer, pictureName("V3_MoveItm_%d.png", t), kMovableHome[t - 1], 1);
        item->setOpacity(kWaiting);
        m_movableItems[t - 1] = item;
    }
    for (int t = 1; t <= 2; ++t) {
        Sprite* shadow =
            addSprite(m_gameLayer, pictureName("V3_MoveItm_%d.png", t), kSilhouettePlace[t - 1], 1);
        // Hidden until its item is picked up. Visibility also serves as a record: between drags a
        // visible silhouette means that its item has been placed.
        shadow->setVisible(false);
        levels::blinkDark(shadow, 0.5f, /*light=*/100);
        m_silhouettes[t - 1] = shadow;
    }
    m_towel.build(m_frame, m_gameLayer, kTowel, kTowelHome, /*z=*/5);
    m_whiteDust = platform::ParticleSystem::create("WhiteDustParticle.plist");
    m_whiteDust->setPosition(kParked);
    m_whiteDust->setScale(levels::panelScale());
    m_whiteDust->stopSystem();
    m_gameLayer->addChild(m_whiteDust, 5);
    m_towel.setTargets(1, m_dustSpots);
    m_towel.setParticle(1, m_whiteDust);
    // The towel leaves from wherever the finger let it go.
    m_towel.hooks.allDone = [this] { enterFixByTap(); };
    m_trashTask.addDustbin(m_gameLayer, kDustbinHome, kBinCopyPlace);
}

void KitchenClean_View3::buildTriggers() {
    // Two hidden tap areas, tested by box and opacity alone.
    m_pipelineTrigger = addSprite(m_gameLayer, "Dummy.png", kPipelineTriggerPlace, 15);
    m_pipelineTrigger->setScale(kTriggerScale);
    m_pipelineTrigger->setOpacity(kWaiting);
    m_pipelineTrigger->setVisible(false);
    m_fridgeTrigger = addSprite(m_gameLayer, "Dummy.png", kFridgeTriggerPlace, 15);
    m_fridgeTrigger->setScale(kTriggerScale);
    // setScale sets both axes, so the larger y scale has to come after it: the area ends up 7
    // times the picture's width and 25 times its height.
    m_fridgeTrigger->setScaleY(kFridgeTriggerScaleY);
    m_fridgeTrigger->setOpacity(kWaiting);
    m_fridgeTrigger->setVisible(false);
}

void KitchenClean_View3::buildPipelinePopup() {
    m_popup.build(this);
    // Sends touches on the open popup to popupBegan, popupMoved and popupEnded instead of the
    // routing by task.
    routePopup(&m_popup);
    platform::Layer* popupLayer = m_popup.layer();
    addSprite(popupLayer, "V3_Gendi_Bg.png", {318, 577}, 0);
    addSprite(popupLayer, "V3_Gendi_PipeLine.png", {314, 647}, 0);
    // The pipes are first seen in place. pipelineArrivalStep takes them out to the tray, and the
    // player then has to put them back.
    for (int k = 1; k <= kPipeCount; ++k) {
        m_fittedPipes[k - 1] = addSprite(popupLayer, pictureName("V3_Gendi_setPipe_%d.png", k),
                                         kFittedPipePlace[k - 1], 0);
    }
    for (int k = 1; k <= kPipeCount; ++k) {
        Sprite* pipe = addSprite(popupLayer, pictureName("V3_Gendi_PnlPipe_%d.png", k),
                                 kTrayPipeHome[k - 1], 0);
        // Scale 0 keeps the tray pipes out of sight until the fitted pipes have flown to the tray
        // and trayStep makes them grow.
        pipe->setScale(0);
        pipe->setOpacity(kWaiting);
        m_trayPipes[k - 1] = pipe;
    }
}

void KitchenClean_View3::Random_Vocal() {
    m_frame.randomVocal();
}

void KitchenClean_View3::startIndicator(int n, Vec2 place, float delay) {
    m_frame.showIndicator(n, place, delay);
}

// ---------------------------------------------------------------------------------------------
// Touch routing

void KitchenClean_View3::began(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Start:
            break;
        case Task::Trash:
            m_trashTask.pickUp(t.game, m_frame);
            break;
        case Task::Towel:
            m_towel.pickUp(t.game);
            break;
        case Task::FixByTap:
            beganFixByTap(t.game);
            break;
        case Task::MovableItems:
            beganMovableItem(t.game);
            break;
        case Task::Pipeline:
            beganPipelineTrigger(t.game);
            break;
        case Task::Fridge:
            beganFridgeTrigger(t.game);
            break;
        case Task::Decoration:
            m_deco.began(t.game, m_frame);
            break;
    }
}

void KitchenClean_View3::moved(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Trash:
            m_trashTask.drag(t.game, m_frame);
            break;
        case Task::Towel:
            m_towel.drag(t.game);
            break;
        case Task::MovableItems:
            movedMovableItem(t.game);
            break;
        // Start and the tasks played by taps have nothing to drag, and Decoration acts only on
        // touch down and on release.
        default:
            break;
    }
}

void KitchenClean_View3::ended(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Trash:
            m_trashTask.release(m_frame);
            break;
        case Task::Towel:
            m_towel.release();
            break;
        case Task::MovableItems:
            endedMovableItem();
            break;
        case Task::Decoration:
            m_deco.ended(t.touch, m_beginPoint, m_currentPoint, m_frame);
            break;
        default:
            break;
    }
}

void KitchenClean_View3::popupBegan(const levels::LevelTouch& t) {
    beganTrayPipe(t.popup);
}

void KitchenClean_View3::popupMoved(const levels::LevelTouch& t) {
    // The point is passed on unchanged; movedTrayPipe hands kPopupPieceLift to fitPopupPiece along
    // with it.
    movedTrayPipe(t.popup);  // not raised
}

void KitchenClean_View3::popupEnded(const levels::LevelTouch&) {
    endedTrayPipe();
}

// ---------------------------------------------------------------------------------------------
// Trash

void KitchenClean_View3::ViewStart() {
    // Leaves Start, during which touches on the room are ignored, before the dustbin comes in.
    m_task.enter(Task::Trash);
    m_trashTask.comeIn(nullptr);
}

void KitchenClean_View3::trashBinned() {
    // Called once for each binned piece, and goes on only when the count reaches kTrashCount.
    if (!m_task.countTo(kTrashCount)) return;
    Random_Vocal();
    m_trashTask.leave(
        nullptr, [this] { enterTowel(); }, /*hideCopies=*/true);
}

// ---------------------------------------------------------------------------------------------
// Towel

void KitchenClean_View3::enterTowel() {
    m_task.enter(Task::Towel);
    m_towel.start();
}

// ---------------------------------------------------------------------------------------------
// Fix-by-tap items

void KitchenClean_View3::enterFixByTap() {
    m_task.enter(Task::FixByTap);
    for (int k = 1; k <= 2; ++k) {
        // Indicators 1 and 2 marked trash pieces at the start of the level and are used again here
        // for the two items.
        startIndicator(k, m_fixItems[k - 1]->getPosition());
        m_fixItems[k - 1]->setOpacity(kReady);
    }
}

void KitchenClean_View3::beganFixByTap(Vec2 gp) {
    for (int k = 1; k <= 2; ++k) {
        Sprite* item = m_fixItems[k - 1];
        if (!item->getBoundingBox().containsPoint(gp) || !item->isVisible() || !isReady(item))
            continue;
        // Taken out of play at once: a second tap on the same item would otherwise count as the
        // second item and end the task with the other one unfixed.
        item->setOpacity(kWaiting);
        m_frame.hideIndicator(k);
        // The praise comes after 0.2 s of a 0.5 s move and reads the position at that moment, so
        // it shows where the item is on its way and not at its resting place.
        m_background->runAction(Sequence::create(
            DelayTime::create(0.2f),
            CallFunc::create([this, item] { m_frame.praiseAt(item->getPosition()); })));
        play("put sound.mp3");
        // Three motions share the same half second: one hop of 40 units, the turn from 90 degrees
        // back to 0, and the move to kFixRest.
        item->runAction(Spawn::create(platform::JumpBy::create(0.5f, {0, 0}, 40, 1),
                                      platform::RotateTo::create(0.5f, 0),
                                      MoveTo::create(0.5f, kFixRest[k - 1])));
        // The tap is counted, not the landing, so the second tap opens the next task while its
        // item is still moving.
        if (m_task.countTo(2)) {
            Random_Vocal();
            enterMovableItems();
        }
        // One touch fixes at most one item, even if the boxes of both contain the point.
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Movable items

void KitchenClean_View3::enterMovableItems() {
    m_task.enter(Task::MovableItems);
    for (int t = 1; t <= 2; ++t) {
        startIndicator(t, m_movableItems[t - 1]->getPosition());
        m_movableItems[t - 1]->setOpacity(kReady);
    }
}

void KitchenClean_View3::beganMovableItem(Vec2 gp) {
    // The result is a number from 1, or 0 when no item was picked. Storing 0 would make the later
    // t - 1 an index of -1, so a miss keeps the old number.
    if (const int t = levels::pickSilhouetteItem(m_movableItems, m_silhouettes, gp, m_frame))
        m_currentMovable = t;
}

void KitchenClean_View3::movedMovableItem(Vec2 gp) {
    const int t = m_currentMovable;
    Sprite* shadow = m_silhouettes[t - 1];
    // False means that the item has not reached its silhouette with this move. The code below runs
    // once for each placed item, while the finger may still be down.
    if (!levels::carryToSilhouette(m_movableItems[t - 1], {gp.x, gp.y + kToolLift}, m_hitSprite,
                                   shadow)) {
        return;
    }
    levels::settleSilhouette(shadow);
    m_frame.praiseAt(shadow->getPosition());
    // A visible silhouette belongs to a placed item, so only an item still to be moved gets its
    // indicator. With item 1 placed and item 2 waiting, indicator 2 alone is started.
    for (int s = 1; s <= 2; ++s) {
        if (!m_silhouettes[s - 1]->isVisible())
            startIndicator(s, m_silhouettes[s - 1]->getPosition());
    }
    // Two placed items end the task; after the first one the call returns here.
    if (!m_task.countTo(2)) return;
    Random_Vocal();
    enterPipeline();
}

void KitchenClean_View3::endedMovableItem() {
    const int t = m_currentMovable;
    if (!levels::dropSilhouetteItem(m_movableItems[t - 1], kMovableHome[t - 1],
                                    m_silhouettes[t - 1], m_frame)) {
        return;
    }
    // The same rule as in movedMovableItem: an item that already stands on its silhouette gets no
    // indicator.
    for (int s = 1; s <= 2; ++s) {
        if (!m_silhouettes[s - 1]->isVisible())
            startIndicator(s, m_silhouettes[s - 1]->getPosition());
    }
}

// ---------------------------------------------------------------------------------------------
// Pipeline popup

void KitchenClean_View3::enterPipeline() {
    m_task.enter(Task::Pipeline);
    m_tapHint->setPosition(kPipelineTriggerPlace);
    m_tapHint->setVisible(true);
    // Arms the hidden tap area made by buildTriggers. The hint stands on the same place, so it
    // shows the player where to tap.
    m_pipelineTrigger->setOpacity(kReady);
}

void KitchenClean_View3::beganPipelineTrigger(Vec2 gp) {
    if (!m_pipelineTrigger->getBoundingBox().containsPoint(gp) || !isReady(m_pipelineTrigger))
        return;
    // Disarmed by the first tap. m_task stays Pipeline while the popup is open, so the task alone
    // would not keep the trigger from firing again.
    m_pipelineTrigger->setOpacity(kWaiting);
    play(sounds::kTap);
    m_tapHint->setVisible(false);
    pipeLinePopupOpn();
}

void KitchenClean_View3::pipeLinePopupOpn() {
    // 1 s after the tap (the last 0.5 s of it a busy lock) the popup slides in from above.
    m_popup.open(m_frame,
                 {.scheduleSeconds = 0.5f,
                  .scheduleKey = "pipeLinePopupOpn",
                  .lockSeconds = 0.5f,
                  .place = levels::PopupPlace::TopEdge},
                 [this] { pipelineArrivalStep(); });
}

void KitchenClean_View3::pipelineArrivalStep() {
    play(sounds::kToolEntry);
    for (int k = 1; k <= kPipeCount; ++k) {
        Sprite* pipe = m_fittedPipes[k - 1];
        // Each fitted pipe spins out to its tray place in 0.5 s, starts trayStep, hides, and is
        // put back unseen on its fitted place by a move of zero length. It has to be back there
        // because movedTrayPipe uses it as the target and then simply shows it again.
        pipe->runAction(Sequence::create(
            Spawn::create(RotateBy::create(0.5f, 360), MoveTo::create(0.5f, kTrayPipeHome[k - 1])),
            CallFunc::create([this] { trayStep(); }), platform::Hide::create(),
            MoveTo::create(0, kFittedPipePlace[k - 1])));
    }
}

void KitchenClean_View3::trayStep() {
    // The three fitted pipes land on the same frame; the tray pipes grow once.
    for (Sprite* pipe : m_trayPipes) {
        // This function runs once for each fitted pipe that lands. Stopping the growth begun by
        // the call before leaves one running growth per tray pipe instead of several competing
        // ones.
        pipe->stopAllActions();
        // The opacity changes after the growth and not along with it, so a pipe counts as ready
        // only at full size.
        pipe->runAction(Sequence::create(platform::EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)),
                                         FadeTo::create(0, kReady)));
    }
}

void KitchenClean_View3::beganTrayPipe(Vec2 pp) {
    const int k = levels::popupPieceAt(m_trayPipes, pp);
    // 0 means that no pipe was picked at this point; m_popupStep then keeps its value.
    if (k == 0) return;
    // The carried pipe takes the picture of the fitted one; endedTrayPipe names the tray picture
    // again when the pipe goes back.
    levels::pickPopupPiece(m_trayPipes, k, pictureName("V3_Gendi_setPipe_%d.png", k));
    m_popupStep = k;
    m_frame.lockInput(0.5f);
}

void KitchenClean_View3::movedTrayPipe(Vec2 pp) {
    // A valid number even before the first pick, because init sets m_popupStep to 1 and
    // beganTrayPipe does not store 0.
    const int k = m_popupStep;
    Sprite* fitted = m_fittedPipes[k - 1];
    if (!levels::fitPopupPiece(m_trayPipes[k - 1], pp, kPopupPieceLift, fitted)) return;
    // Clears whatever is left of the arrival motion, so that it cannot hide or move the pipe that
    // is shown now.
    fitted->stopAllActions();
    fitted->setVisible(true);
    // The motion below takes 0.5 + 1.0 + 0.5 + 0.4 + 0.3 = 2.7 s, so the lock ends half a second
    // before fittedStep is called.
    m_frame.lockInput(2.2f);
    // The pipe is taken now: the lock ends before the praise, and a second pipe may be picked
    // in between, which changes the popup step.
    fitted->runAction(Sequence::create(ScaleTo::create(0.5f, 1.1f), RotateBy::create(1.0f, 360),
                                       RotateBy::create(0.5f, 360), RotateBy::create(0.4f, 360),
                                       ScaleTo::create(0.3f, 1.0f),
                                       CallFunc::create([this, k] { fittedStep(k); })));
}

// Runs when a pipe has finished its turns, so the count follows the end of the motion and not the
// moment of fitting. The popup therefore cannot start to close while a counted pipe is still
// turning.
void KitchenClean_View3::fittedStep(int pipe) {
    m_frame.praiseAt(m_fittedPipes[pipe - 1]->getPosition());
    if (!m_task.countTo(kPipeCount)) return;
    Random_Vocal();
    // Leaves a second for the last praise before the popup slides out.
    m_background->runAction(Sequence::create(DelayTime::create(1.0f),
                                             CallFunc::create([this] { pipelineClosingStep(); })));
}

void KitchenClean_View3::pipelineClosingStep() {
    // The room changes in the callback, after the slide, so the player sees the sink being
    // repaired: the water fades out and the drip stops.
    m_popup.slideOut([this] {
        m_frame.praiseAt(kSinkPraisePlace);
        m_sinkWater->runAction(FadeTo::create(0.5f, 0));
        // Ends the supply of new drops; those already falling finish their way.
        m_dripParticle->stopSystem();
        enterFridge();
    });
}

// Sends the pipe of m_popupStep back with its tray picture and its tray place, which undoes the
// change of picture made at pick-up.
void KitchenClean_View3::endedTrayPipe() {
    const int k = m_popupStep;
    levels::returnPopupPiece(m_trayPipes[k - 1], pictureName("V3_Gendi_PnlPipe_%d.png", k),
                             kTrayPipeHome[k - 1], m_frame);
}

// ---------------------------------------------------------------------------------------------
// Fridge

void KitchenClean_View3::enterFridge() {
    m_task.enter(Task::Fridge);
    m_tapHint->setPosition(kFridgeTriggerPlace);
    m_tapHint->setVisible(true);
    // Arms the tall hidden area over the fridge, which was held at kWaiting since buildTriggers.
    m_fridgeTrigger->setOpacity(kReady);
}

// One tap starts the whole chain: the close-up is pushed after 0.5 s, the praise follows 1 s of
// the level's running time later, and the side panel another 0.5 s after that.
void KitchenClean_View3::beganFridgeTrigger(Vec2 gp) {
    if (!m_fridgeTrigger->getBoundingBox().containsPoint(gp) || !isReady(m_fridgeTrigger)) return;
    // Without this a second tap within the first 0.5 s would push a second fridge scene and open
    // the side panel twice.
    m_fridgeTrigger->setOpacity(kWaiting);
    play(sounds::kTap);
    m_tapHint->setVisible(false);
    // The level is paused while the fridge scene covers it, so the praise and the side panel
    // follow only after that scene has popped itself.
    m_background->runAction(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { pushFridgeScene(); }),
                         DelayTime::create(1.0f), CallFunc::create([this] {
                             m_frame.praiseAt(kFridgePraisePlace);
                             Random_Vocal();
                         }),
                         DelayTime::create(0.5f), CallFunc::create([this] { openSidePanel(); })));
}

void KitchenClean_View3::pushFridgeScene() {
    // Without its scene the fridge is skipped: the praise and the side panel still follow.
    levels::pushCloseUp(m_fridgeSceneFactory,
                        "KitchenClean_View3: the fridge scene could not be built; skipping it");
}

// ---------------------------------------------------------------------------------------------
// Decoration and completion

void KitchenClean_View3::openSidePanel() {
    // Entered before the panel opens, so that touches already go to m_deco while it slides in.
    m_task.enter(Task::Decoration);
    // The kitchen's own first opening: no lock of its own, and the thumbnails, which already
    // stand ready on their places, can be chosen as soon as they are shown.
    m_deco.openSidePanelWithoutLock(1.0f, levels::PanelOpening::Slide);
}

void KitchenClean_View3::SubPanelcome() {
    m_deco.bringSubPanelIn(m_deco.chosenCategory(), m_frame);
}

void KitchenClean_View3::applyDesign(int c, int n, float listY) {
    // Category 2 with design 3 gives "V3_UseItms_2_3.png".
    const std::string picture = pictureName("V3_UseItms_%d_%d.png", c, n);
    Sprite* slot = m_decorationSlots[c - 1];
    // The last category takes its picture at once, without a flying copy, and is praised straight
    // away.
    if (c == kCategoryCount) {
        slot->setTexture(picture);
        slot->setVisible(true);
        m_frame.praiseAt(slot->getPosition());
        Random_Vocal();
    } else {
        // A copy flies from the list to the slot, which takes the picture when it lands.
        m_deco.flyDesignCopy(picture, listY, kFlyingCopyRise, slot->getPosition(),
                             [this, slot, picture] {
                                 // Runs on landing, after applyDesign has returned, which is why
                                 // the picture name is captured by value.
                                 slot->setTexture(picture);
                                 slot->setVisible(true);
                                 m_frame.praiseAt(slot->getPosition());
                                 Random_Vocal();
                             });
    }
    // Reached by both branches: the slot becomes ready at the moment of choice and does not wait
    // for the copy to land.
    slot->setOpacity(kReady);
}

void KitchenClean_View3::Tool_Complete_Particle(Vec2, bool levelDone) {
    // A call without levelDone does nothing.
    if (levelDone) m_frame.completeLevel();
}
