/*
 * Plays the side room as a fixed run of stages: trash, cobwebs and dirt, objects onto silhouettes,
 * then a tap on the cracked stand, whose popup has it dusted, cemented and coloured before the
 * scene pops. The room and the popup are built up front; the enter functions move m_task on and
 * the touch handlers act by it. Inside the popup m_popupStep takes over: it selects the tool and
 * its table entries, and decides whether a drag wears the dust away or erases a captured picture.
 * A finished step hands over only after its tool has been sent off.
 */
#include "game/levels/main_room/SubRoomClean_View14.hpp"

#include "game/levels/common/AdScaleLift.hpp"
#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelLayout.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/PopupTools.hpp"
#include "game/levels/common/RoomTools.hpp"
#include "game/levels/common/SilhouetteItems.hpp"
#include "game/levels/common/ToolMoves.hpp"
#include "game/levels/common/Wear.hpp"
#include "game/screens/SceneFlow.hpp"
#include "game/screens/SettingPanel.hpp"

using levels::addSprite;
using levels::contains;
using levels::isDragged;
using levels::isReady;
using levels::kDragged;
using levels::kNotDragged;
using levels::kParked;
using levels::kReady;
using levels::kWaiting;
using levels::pictureName;
using levels::play;
using platform::CallFunc;
using platform::DelayTime;
using platform::MoveBy;
using platform::Sequence;
using platform::Sprite;
using platform::Vec2;
namespace sounds = levels::sounds;

namespace {

constexpr Vec2 kDustbinHome{559, 112};
// Pieces, objects, dirt spots and tools are numbered from 1, as their pictures are, so entry n - 1
// of a table belongs to number n. Reordering a table moves pictures to other places.
constexpr Vec2 kTrashHome[] = {{369, 862}, {368, 742}};
constexpr Vec2 kBinCopyPlace[] = {{76, 115}, {69, 114}};
constexpr Vec2 kToolHome[] = {{616, 79}, {539, 206}};
constexpr Vec2 kObjectHome[] = {{493, 177}, {94, 336}, {464, 302}, {160, 586}, {348, 520}};
constexpr Vec2 kSilhouettePlace[] = {{347, 897}, {364, 749}, {518, 866}, {525, 708}, {404, 890}};
constexpr Vec2 kDirtPlace[] = {{330, 445}, {80, 390},  {110, 695}, {338, 146}, {508, 746},
                               {266, 353}, {522, 674}, {53, 467},  {246, 565}, {524, 429},
                               {585, 566}, {374, 662}, {421, 878}, {81, 918}};
constexpr Vec2 kCobwebPlace[] = {{125, 963}, {357, 1030}, {519, 886}};
constexpr Vec2 kStandCrackPlace{167, 414};
constexpr Vec2 kTapHintOnStand{189, 443};

constexpr int kTrashZ = 10;
constexpr int kCarriedTrashZ = 20;
constexpr int kDustbinZ = 20;
constexpr int kObjectZ = 4;
constexpr int kSilhouetteZ = 3;
constexpr int kDirtZ = 3;
constexpr int kCobwebZ = 6;
constexpr int kToolZ = 10;
constexpr int kDustParticleZ = 15;
constexpr float kTowelDustGlobalZ = 5;
constexpr int kIndicatorZ = 15;
constexpr int kArrowZ = 20;
constexpr float kPraiseGlobalZ = 15;  // the praise shows above the popups
constexpr float kObjectLift = 50;     // objects and the hit sprite ride this high

// Crack popup (popup-layer design points).
constexpr Vec2 kProbePlace[] = {
    {183, 455}, {331, 679}, {357, 673}, {380, 654}, {399, 620}, {419, 584}, {449, 558},
    {461, 530}, {486, 518}, {511, 498}, {517, 478}, {320, 580}, {344, 571}, {327, 556},
    {364, 543}, {377, 525}, {368, 497}, {352, 472}, {345, 450}, {326, 538}, {311, 510},
    {295, 492}, {282, 463}, {408, 512}, {434, 508}, {464, 493}, {282, 681}, {259, 667},
    {242, 640}, {238, 607}, {232, 577}, {218, 544}, {215, 510}, {203, 484}};
// The popup tables run in step order: towel, cement, colour. They are read with m_popupStep - 1,
// so a new step needs an entry in each of them.
constexpr const char* kPopupToolPicture[] = {"V1_Towel.png", "V14_SubViewPop_Crack_CementTool.png",
                                             "V14_SubViewPop_Crack_ColorTool.png"};
constexpr Vec2 kPopupToolHome[] = {{558, 319}, {493, 315}, {434, 254}};
// Where the popup hit sprite sits from the popup-layer point, and how large it is.
constexpr Vec2 kPopupHitGrip[] = {{-120, 80}, {-80, 0}, {0, 150}};
constexpr Vec2 kPopupHitScale[] = {{2, 2}, {2, 2}, {3, 2}};
constexpr Vec2 kPopupToolGrip{0, 50};
constexpr Vec2 kPopupToolWait{1000, 0};  // from the home slot
constexpr Vec2 kTowelDustGrip{0, 50};    // from the raised game-layer point
constexpr Vec2 kBrushScale[] = {{1, 1}, {1, 1}, {2.5f, 1}};
// The cement and colour entries equal those of kPopupHitGrip, so the erasing stamps fall where the
// hit sprite tests the probes. Changing one without the other would count progress away from the
// visible paint. The towel step does not paint; its entry keeps the indexing aligned.
constexpr Vec2 kStampOffset[] = {{0, 0}, {-80, 0}, {0, 150}};
constexpr Vec2 kDustIndicatorPlace{302, 523};
constexpr Vec2 kCrackIndicatorPlace{338, 553};
constexpr float kDustIndicatorGlobalZ = 1;
constexpr int kPopupToolZ = 10;
constexpr int kProbeZ = 10;
constexpr int kPaintZ = 2;
constexpr float kDustGateSeconds = 0.8f;
constexpr float kColourGateSeconds = 0.6f;
// Counted from the popup's close. kCloseNextSeconds has already passed when the pop is scheduled,
// so the delay that remains is 1.0 - 0.5 = 0.5 seconds.
constexpr float kPopAfterCloseSeconds = 1.0f;
constexpr float kCloseNextSeconds = 0.5f;  // the popup's close runs its next step this late
constexpr Vec2 kLeaveShift{-1000, 0};
const levels::OpacityWear kDustWear{/*step=*/1, /*minOpacity=*/10, /*clearAt=*/10};

}  // namespace

platform::Scene* SubRoomClean_View14::createScene() {
    return levels::wrapLevelInScene<SubRoomClean_View14>(
        "SubRoomClean_View14: the level layer failed to build");
}

bool SubRoomClean_View14::init() {
    if (!Layer::init()) return false;
    m_heldItem = 1;
    m_popupStep = DustTowel;
    m_frame.begin(this);
    // buildRoom() adds its sprites to this layer, so the frame has to begin and hand it over
    // before the room is built.
    m_gameLayer = m_frame.gameLayer();
    m_background = m_frame.addBackground("V13_Background_2.png");
    buildRoom();
    buildPopup();
    m_frame.addHitSprite();
    m_frame.addRoundIndicators(kIndicatorCount, "round_Indicator.png", kIndicatorZ);
    // The numbered indicators are shared between stages: they mark the trash here, the objects
    // later, and number 1 serves again inside the popup.
    for (int n = 1; n <= kTrashCount; ++n) m_frame.showIndicator(n, kTrashHome[n - 1], 2.0f);
    m_frame.addArrowHint({555, 246}, kArrowZ);
    m_frame
        .addParkedHandHint();  // Built but never shown here: it waits parked, as in the main room.
    m_frame.addTapHint({371, 919});
    m_frame.addExtraPraiseParticles();
    m_frame.addPraiseParticle({320, 550}, kPraiseGlobalZ);
    m_frame.addFallingStars();
    // No task has been entered up to here; ViewStart() enters the first one.
    levels::scheduleViewStart(this);
    m_frame.addBlackStrip();
    levels::bindLevelInput(this);
    return true;
}

void SubRoomClean_View14::buildRoom() {
    m_standCrack = addSprite(m_gameLayer, "V14_SubView_Stand_Crack.png", kStandCrackPlace);
    // Opacity doubles as the pick state: at kWaiting the stand cannot be tapped, and
    // enterStandCrack() opens it by setting kReady. The objects and the popup tools follow the
    // same scheme, so fading one of them for looks alone would also change whether it can be
    // picked.
    m_standCrack->setOpacity(kWaiting);
    m_trash.addPieces(m_gameLayer, "V14_SubView_DustbinItm_%d.png", kTrashHome, kTrashZ);
    m_trash.hideCopyOnLanding = true;
    m_trash.carriedZ = kCarriedTrashZ;
    m_trash.onBinned = [this](int) { trashBinned(); };
    for (int k = 1; k <= kObjectCount; ++k) {
        Sprite* object = addSprite(m_gameLayer, pictureName("V14_SubView_PnlSetObj_%d.png", k),
                                   kObjectHome[k - 1], kObjectZ);
        object->setOpacity(kWaiting);
        m_objects[std::size_t(k - 1)] = object;
    }
    for (int k = 1; k <= kObjectCount; ++k) {
        // Silhouettes use the picture family that began() names for the carried object, so the
        // object matches its target while it is dragged. The smaller set of names, with Pnl in it,
        // is for the objects lying at home.
        Sprite* shadow = addSprite(m_gameLayer, pictureName("V14_SubView_SetObj_%d.png", k),
                                   kSilhouettePlace[k - 1], kSilhouetteZ);
        shadow->setVisible(false);
        levels::blinkBetween(shadow, 0.5f, {50, 50, 50}, {150, 150, 150});
        m_silhouettes[std::size_t(k - 1)] = shadow;
    }
    for (int n = 1; n <= kDirtCount; ++n) {
        m_dirt[std::size_t(n - 1)] = addSprite(
            m_gameLayer, pictureName("V14_SubView_TowelDirt_%d.png", n), kDirtPlace[n - 1], kDirtZ);
    }
    for (int n = 1; n <= kCobwebCount; ++n) {
        m_cobwebs[std::size_t(n - 1)] =
            addSprite(m_gameLayer, pictureName("V14_SubView_Spider_%d.png", n), kCobwebPlace[n - 1],
                      kCobwebZ);
    }
    m_tools.build(m_frame, m_gameLayer, levels::kRoomTools, kToolHome, kToolZ);
    levels::useRoomTools(m_tools, m_frame);
    // Tool 1 works on the cobwebs and tool 2 on the dirt; the particles and the cleared hook below
    // go by the same numbers.
    m_tools.setTargets(1, m_cobwebs);
    m_tools.setTargets(2, m_dirt);
    m_tools.setParticle(1, levels::stoppedParticle(m_gameLayer, "WhiteDustParticle.plist", kParked,
                                                   kDustParticleZ));
    // Kept in a member because it has two users: the room's towel, and rubDust(), which moves it
    // while the popup is open.
    m_towelDust =
        levels::stoppedParticle(m_gameLayer, "DustParticle.plist", kParked, kDustParticleZ);
    // The particle is a child of the game layer, so its local order cannot lift it over the popup;
    // the global order can.
    m_towelDust->setGlobalZOrder(kTowelDustGlobalZ);
    m_tools.setParticle(2, m_towelDust);
    // The count is only a tally of dirt spots here. The stage ends through allDone below, not when
    // a number is reached, and cleared cobwebs leave the count as it is.
    m_tools.hooks.cleared = [this](int t, int, Sprite*) {
        if (t == 2) m_task.count();  // the towel counts its spots
    };
    m_tools.hooks.allDone = [this] { enterObjects(); };
    m_trash.addDustbin(m_gameLayer, kDustbinHome, kBinCopyPlace, kDustbinZ);
}

void SubRoomClean_View14::buildPopup() {
    m_popup.build(this);
    routePopup(&m_popup);
    platform::Layer* layer = m_popup.layer();
    addSprite(layer, "V14_SubViewPopUp.png", {319, 568});
    m_crackStand = addSprite(layer, "V14_SubViewPop_CrackStand.png", {335, 569});
    const platform::Size stand = m_crackStand->getContentSize();
    // As a child at z -1 the shadow draws behind the stand, yet it is drawn along whenever the
    // stand is visited. VisitMask() has to hide it for that reason.
    m_standShadow = addSprite(m_crackStand, "V14_SubViewPop_CrackStand_Shad.png",
                              {stand.width / 2, stand.height / 2}, -1);
    m_popupHit = m_popup.addHitSprite(-1);
    m_dust = addSprite(layer, "V14_SubViewPop_Dust.png", {309, 505});
    for (int n = 1; n <= 2; ++n) {
        m_cracks[std::size_t(n - 1)] =
            addSprite(layer, pictureName("V14_SubViewPop_Crack_%d.png", n), {342, 552});
    }
    // Crack 2 is the look after cementing. It stays hidden until the first capture covers it, or
    // it would show over the stand too early.
    m_cracks[1]->setVisible(false);
    // The tools wait still off to the right; each pulses once it has slid in.
    for (int s = 1; s <= 3; ++s) {
        // The towel, for example, starts at x = 558 + 1000 = 1558 and slides to 558 when its step
        // begins.
        Sprite* tool = addSprite(layer, kPopupToolPicture[s - 1],
                                 kPopupToolHome[s - 1] + kPopupToolWait, kPopupToolZ);
        tool->setOpacity(kWaiting);
        m_popupTools[std::size_t(s - 1)] = tool;
    }
    m_probes.build(layer, kProbePlace, kProbeZ);
    const platform::Size size = layer->getContentSize();
    m_paint.create(layer, {float(int(size.width)), float(int(size.height))},
                   {size.width / 2, size.height / 2}, kPaintZ);
}

void SubRoomClean_View14::Random_Vocal() {
    m_frame.randomVocal();
}

void SubRoomClean_View14::enterTrash() {
    m_task.enter(Task::Trash);
    m_trash.comeIn(nullptr);
}

void SubRoomClean_View14::enterTools() {
    m_task.enter(Task::Tools);
    m_tools.start();
}

void SubRoomClean_View14::enterObjects() {
    m_task.enter(Task::Objects);
    for (int k = 1; k <= kObjectCount; ++k) {
        m_objects[std::size_t(k - 1)]->setOpacity(kReady);
        m_frame.showIndicator(k, kObjectHome[k - 1], 0);
    }
}

void SubRoomClean_View14::enterStandCrack() {
    m_task.enter(Task::StandCrack);
    Random_Vocal();
    m_frame.tapHint()->setPosition(kTapHintOnStand);
    m_frame.tapHint()->setVisible(true);
    m_standCrack->setOpacity(kReady);
}

// ---------------------------------------------------------------------------------------------
// Touch routing (the crack popup takes every phase while it is open)

void SubRoomClean_View14::began(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Trash:
            m_trash.pickUp(t.game, m_frame);
            break;
        case Task::Tools:
            m_tools.pickUp(t.game);
            break;
        case Task::Objects:
            // A result of 0 means that nothing was picked. m_heldItem then keeps its earlier
            // number, so moved() and ended(), which subtract 1 from it, still index a real object.
            if (const int k =
                    levels::pickSilhouetteItem(m_objects, m_silhouettes, t.game, m_frame,
                                               {.highestFirst = false,
                                                .carriedFamily = "V14_SubView_SetObj_%d.png",
                                                .hideAllIndicators = true});
                k != 0) {
                m_heldItem = k;
            }
            break;
        case Task::StandCrack:
            if (contains(m_standCrack, t.game) && isReady(m_standCrack)) {
                TapSound();
                // Closed before the popup opens, so that a second tap cannot open it again.
                m_standCrack->setOpacity(kWaiting);
                m_frame.tapHint()->setVisible(false);
                CrackPopupOpen();
            }
            break;
        // The task stays at Popup even after the popup has closed, so touches on the room do
        // nothing during the wait before the scene pops.
        case Task::Start:
        case Task::Popup:
            break;
    }
}

void SubRoomClean_View14::moved(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Trash:
            m_trash.drag(t.game, m_frame);
            break;
        case Task::Tools:
            m_tools.drag(t.game);
            break;
        case Task::Objects: {
            const int k = m_heldItem;
            Sprite* shadow = m_silhouettes[std::size_t(k - 1)];
            // An object is placed during the drag, as soon as it reaches its silhouette, without
            // waiting for the finger to lift. A touch at y = 300 carries it at y = 350, which
            // keeps it visible above the finger.
            if (levels::carryToSilhouette(m_objects[std::size_t(k - 1)],
                                          {t.game.x, t.game.y + kObjectLift}, m_frame.hitSprite(),
                                          shadow)) {
                objectPlaced(k);
            }
            break;
        }
        default:
            break;
    }
}

void SubRoomClean_View14::ended(const levels::LevelTouch&) {
    switch (m_task) {
        case Task::Trash:
            m_trash.release(m_frame);
            break;
        case Task::Tools:
            m_tools.release();
            break;
        case Task::Objects: {
            const int k = m_heldItem;
            Sprite* object = m_objects[std::size_t(k - 1)];
            if (levels::dropSilhouetteItem(object, kObjectHome[k - 1],
                                           m_silhouettes[std::size_t(k - 1)], m_frame,
                                           pictureName("V14_SubView_PnlSetObj_%d.png", k))) {
                // The pick hid all the indicators and the object may have been raised, so an
                // object that goes home gets its order back and the remaining objects are marked
                // again.
                object->setLocalZOrder(kObjectZ);
                showObjectIndicators();
            }
            break;
        }
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Trash and objects

void SubRoomClean_View14::ViewStart() {
    enterTrash();
}

void SubRoomClean_View14::trashBinned() {
    // Each binned piece is counted here, and only the one that completes the total goes on. The
    // tools start from the callback of the dustbin's leaving, not straight away.
    if (!m_task.countTo(kTrashCount)) return;
    Random_Vocal();
    m_trash.leave(
        nullptr, [this] { enterTools(); }, /*hideCopies=*/true);
}

void SubRoomClean_View14::showObjectIndicators() {
    for (int j = 1; j <= kObjectCount; ++j) {
        // A silhouette that is not visible stands for an object still to be placed, so placed
        // objects get no indicator.
        if (!m_silhouettes[std::size_t(j - 1)]->isVisible())
            m_frame.showIndicator(j, kObjectHome[j - 1], 0);
    }
}

void SubRoomClean_View14::objectPlaced(int k) {
    Sprite* shadow = m_silhouettes[std::size_t(k - 1)];
    // Settled before the indicators are refreshed, because the refresh goes by the silhouettes'
    // visibility.
    levels::settleSilhouette(shadow);
    m_frame.praiseAt(shadow->getPosition());
    showObjectIndicators();
    if (m_task.countTo(kObjectCount)) enterStandCrack();
}

// ---------------------------------------------------------------------------------------------
// Crack popup

void SubRoomClean_View14::CrackPopupOpen() {
    // The task changes before the opening begins, so the room ignores touches from here on. The
    // first tool is brought in by the opening's callback.
    m_task.enter(Task::Popup);
    m_popupStep = DustTowel;
    m_popup.open(m_frame, 0.5f, [this] { bringStepToolIn(); });
}

void SubRoomClean_View14::bringStepToolIn() {
    // The tool and its home both follow m_popupStep, so the step has to be advanced before this is
    // called for the next tool.
    levels::bringPopupToolIn(stepTool(), kPopupToolHome[m_popupStep - 1], 0, sounds::kToolEntry,
                             levels::kPulseSeconds);
}

void SubRoomClean_View14::popupBegan(const levels::LevelTouch& t) {
    const Vec2 pp = t.popup;
    const Vec2 gp = t.game;
    Sprite* tool = stepTool();
    if (!contains(tool, pp) || !isReady(tool)) return;
    play(sounds::kTap);
    // The waiting tool may be in the middle of a pulse; stopping it there would leave it at an odd
    // size, hence the scale of 1.
    tool->stopAllActions();
    tool->setScale(1);
    tool->setTag(kDragged);
    const Vec2 hitScale = kPopupHitScale[m_popupStep - 1];
    m_popupHit->setScaleX(hitScale.x);
    m_popupHit->setScaleY(hitScale.y);
    if (m_popupStep == DustTowel) {
        // The painting steps show this same indicator again without raising it themselves.
        m_frame.indicator(1)->setGlobalZOrder(kDustIndicatorGlobalZ);
        m_frame.showIndicator(1, kDustIndicatorPlace, 0);
        return;
    }
    m_frame.showIndicator(1, kCrackIndicatorPlace, 0);
    // One capture per painting step. Without the flag, letting go of the tool and picking it up
    // again would capture anew and undo the erasing done so far.
    if (!m_captured) {
        m_captured = true;
        VisitMask();
    }
    // Each pick starts a new stroke here; otherwise the first move would be joined to the place
    // where the last stroke ended. Strokes use the game-layer point, while the tool and the hit
    // sprite use the popup-layer one.
    m_paint.startStroke(gp);
}

void SubRoomClean_View14::popupMoved(const levels::LevelTouch& t) {
    if (!isDragged(stepTool())) return;
    if (m_popupStep == DustTowel) {
        rubDust(t.popup, t.game);
    } else {
        paintCrack(t.popup, t.game);
    }
}

void SubRoomClean_View14::rubDust(Vec2 pp, Vec2 gp) {
    Sprite* towel = stepTool();
    towel->setPosition(pp + kPopupToolGrip);
    m_popupHit->setPosition(pp + kPopupHitGrip[0]);
    platform::ParticleSystem* dust = m_towelDust;
    dust->setPosition(gp + kTowelDustGrip);
    if (!levels::overlaps(m_popupHit, m_dust) || !levels::canWear(m_dust, kDustWear)) return;
    // The gate spaces the rubbing sound by 0.8 seconds, and the dust restarts only when the gate
    // lets a sound through, so quick moves do not keep resetting the burst.
    if (levels::soundGate(m_background, kDustGateSeconds, sounds::kTowelRub)) dust->resetSystem();
    m_frame.hideIndicator(1);
    // Moves that only thin the dust stop here; the one that clears it goes on to the praise and
    // the change of tool.
    if (!levels::wearOpacity(m_dust, kDustWear)) return;
    m_frame.praiseAt(m_dust->getPosition());
    platform::AudioEngine::instance().stopAllEffects();
    Random_Vocal();
    // The step advances in the callback because stepTool() reads it: until the towel has gone, the
    // release of the finger must still find the towel and not the cement tool.
    levels::sendToolAway(towel, kLeaveShift, [this] {
        ++m_popupStep;
        bringStepToolIn();
    });
}

void SubRoomClean_View14::paintCrack(Vec2 pp, Vec2 gp) {
    const int step = m_popupStep;
    stepTool()->setPosition(pp + kPopupToolGrip);
    m_popupHit->setPosition(pp + kPopupHitGrip[step - 1]);
    // The dust has been worn away by now, but its sprite still marks the area being worked on: the
    // sound plays only over it, and paintingDone() praises at its position.
    if (levels::overlaps(m_popupHit, m_dust)) {
        m_frame.hideIndicators();
        levels::soundGate(m_popupHit, kColourGateSeconds, "SpreadColor.mp3");
    }
    {
        const levels::AdScaleLift lift;  // the scene at vertical scale 1 while drawing
        m_paint.strokeTo(
            gp, {.offset = kStampOffset[step - 1], .scale = kBrushScale[step - 1], .erase = true});
    }
    // Progress is judged by the probes that the hit sprite reaches, not by how much of the picture
    // is erased. The hit sprite must therefore be moved before this call, and paintingDone() wipes
    // whatever is left of the old look.
    m_probes.pass(m_popupHit, step == Cement ? kCementPass : kColourPass,
                  [this] { paintingDone(); });
}

void SubRoomClean_View14::paintingDone() {
    m_paint.clear();
    platform::AudioEngine::instance().stopAllEffects();
    Sprite* tool = stepTool();
    // The finger is usually still down at this point. Clearing the tag makes popupMoved() ignore
    // the rest of the drag, and the waiting opacity keeps the tool from being picked while it
    // leaves.
    tool->setTag(kNotDragged);
    tool->setOpacity(kWaiting);
    m_frame.praiseAt(m_dust->getPosition());
    if (SettingPanel* panel = m_frame.settingPanel()) panel->play_vocal();
    if (m_popupStep == Cement) {
        // The colour step covers a different surface and needs a capture of its own at its first
        // pick.
        m_captured = false;
        levels::sendToolAway(tool, kLeaveShift, [this] {
            ++m_popupStep;
            bringStepToolIn();
        });
        return;
    }
    // The room's own crack goes while the popup is still open, so the stand is already whole when
    // the room is seen again. The sprite is kept, as closeAndReturn() takes its position for the
    // praise.
    m_standCrack->setVisible(false);
    levels::sendToolAway(tool, kLeaveShift, [this] { closeAndReturn(); });
}

void SubRoomClean_View14::closeAndReturn() {
    m_popup.closeAfterDimming(
        m_frame,
        [this] {
            m_frame.praiseAt(m_standCrack->getPosition());
            Random_Vocal();
        },
        [this] {
            // The scene pops a full second after the popup has gone.
            m_background->runAction(
                Sequence::create(DelayTime::create(kPopAfterCloseSeconds - kCloseNextSeconds),
                                 CallFunc::create([] { SceneFlow::popScene(); })));
        });
}

void SubRoomClean_View14::popupEnded(const levels::LevelTouch&) {
    levels::slidePopupToolBack(stepTool(), kPopupToolHome[m_popupStep - 1], m_frame);
}

void SubRoomClean_View14::VisitMask() {
    // Cementing: crack 2 is drawn first and the stand and crack 1 over it, so the captured picture
    // shows the old crack. In the live layer crack 1 is then hidden and crack 2 lies on the stand,
    // so each erased spot turns from crack 1 to crack 2. The shadow is hidden only while
    // capturing, which keeps it out of the picture that gets erased.
    if (m_popupStep == Cement) {
        m_cracks[1]->setVisible(true);
        m_standShadow->setVisible(false);
        platform::Node* const nodes[] = {m_cracks[1], m_crackStand, m_cracks[0]};
        m_paint.capture(m_popup.layer(), nodes);
        m_cracks[0]->setVisible(false);
        m_standShadow->setVisible(true);
    } else {
        // Colouring: only crack 2 is captured and then hidden, so erasing the picture uncovers the
        // bare stand. Hiding it before the capture would leave the picture empty.
        platform::Node* const nodes[] = {m_cracks[1]};
        m_paint.capture(m_popup.layer(), nodes);
        m_cracks[1]->setVisible(false);
    }
}
