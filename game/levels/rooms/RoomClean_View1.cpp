/*
 * Drives a room-cleaning level through a fixed chain of stages kept in m_task: trash, cupboard,
 * toys, tap-to-fix items, tools, pillow and decoration. init() builds the scene and wires the
 * callbacks, ViewStart() enters the first stage, and from there the completion of one stage enters
 * the next. began(), moved() and ended() route a touch by the current stage, while popupBegan()
 * handles the pillow popup. An object's opacity doubles as its availability mark, with kReady for
 * usable and other values for not yet or already used, so changing an opacity here can change
 * behaviour as well as looks.
 */
#include "game/levels/rooms/RoomClean_View1.hpp"

#include <algorithm>

#include "game/app/Globals.hpp"
#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelLayout.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/ToolMoves.hpp"
#include "game/levels/common/Wear.hpp"

using namespace platform;
using levels::addSprite;
using levels::kCleared;
using levels::kDragged;
using levels::kNotDragged;
using levels::kParked;
using levels::kReady;
using levels::kWaiting;
using levels::pictureName;
using levels::play;

namespace {

constexpr std::uint8_t kPillowWaiting = 253;  // pillow before its stage, and after its tap

constexpr Vec2 kToolHomes[] = {{511, 548}, {455, 573}, {136, 100}, {463, 573}, {474, 568}};
// The five tools: the first leaves to the right, the others to the left. The spray and the
// towel work the mirror's drops (their own steps); their targets are the drops.
constexpr levels::ToolSpec kToolSpecs[] = {
    {.picture = "V1_WalDirt_Machine.png",
     .hitOffset = {-65, 130},
     .toolOffset = {0, 60},
     .wear = {/*step=*/1, /*minOpacity=*/5, /*clearAt=*/10},
     .loopClip = "hair_dryer.mp3",
     .stopsEffectsWhenDone = true,
     .exit = {1000, 0}},
    {.picture = "V1_Spider_Machine.png",
     .hitOffset = {-80, 150},
     .toolOffset = {-30, 50},
     .wear = {1, 5, 10},
     .gateSeconds = 0.8f,
     .gateClip = levels::sounds::kTowelRub,
     .gate = levels::ToolGate::Background,
     .particle = levels::ToolParticle::WithSound,
     .exit = {-1000, 0}},
    {.picture = "V1_FloorDirtMachine_1.png",
     .hitOffset = {0, 50},
     .toolOffset = {0, 50},
     .wear = {1, 1, 10},
     .firstOnly = true,
     .gateSeconds = 0.8f,
     .gateClip = levels::sounds::kTowelRub,
     .gate = levels::ToolGate::Background,
     .particle = levels::ToolParticle::WithSound,
     .exit = {-1000, 0}},
    {.picture = "V1_WaterSprey_1.png",
     .hitOffset = {-100, 100},
     .toolOffset = {0, 50},
     .loopClip = "spray.mp3",
     .stopsEffectsWhenDone = true,
     .exit = {-1000, 0}},
    {.picture = "V1_Towel.png", .hitOffset = {0, 50}, .toolOffset = {0, 50}, .exit = {-1000, 0}},
};
// This checks the number of entries but not their order. The order has to agree with the tool
// identifiers, since buildToolSteps() uses those to attach targets and particles to a tool.
static_assert(std::size(kToolSpecs) == RoomClean_View1::kToolCount);

constexpr Vec2 kDustbinHome{493, 113};
constexpr Vec2 kTrashPositions[] = {{450, 428}, {298, 82}, {372, 573}, {142, 480}, {484, 283},
                                    {595, 271}, {61, 317}, {265, 350}, {413, 499}};
constexpr Vec2 kBinCopyPositions[] = {{76, 115}, {69, 114}, {62, 125}, {78, 134}, {77, 134},
                                      {82, 136}, {83, 112}, {80, 137}, {80, 138}};
// Toy k belongs to silhouette k in kSilhouettePositions, so the two tables must keep the same
// order.
constexpr Vec2 kToyHomes[] = {{61, 436}, {517, 598}, {595, 450}, {74, 573},
                              {96, 637}, {122, 194}, {257, 476}, {294, 264}};
constexpr Vec2 kSlotPositions[] = {{393, 770}, {165, 706}, {162, 599}, {614, 407}, {77, 348}};
constexpr Vec2 kFloorStainPositions[] = {
    {574, 343}, {404, 523}, {530, 510}, {438, 430}, {455, 130}};
constexpr float kFloorStainScales[] = {1.0f, 0.5f, 0.5f, 0.5f, 1.0f};
constexpr Vec2 kCupboardPosition{389, 751};
constexpr Vec2 kSilhouettePositions[] = {{401, 708}, {398, 785}, {444, 705}, {437, 779},
                                         {417, 629}, {331, 750}, {318, 740}, {308, 731}};
constexpr Vec2 kBedCarpetPosition{124, 416};
constexpr Vec2 kPillowHome{267, 584};
constexpr Vec2 kPillowPlace{142, 412};
constexpr Vec2 kHandHintTarget{144, 388};
// Covers x from 70 to 190 and y from 328 to 398. The pillow counts as placed as soon as its
// bounding box meets this area, and then snaps to kPillowPlace.
constexpr Rect kBedRect{70, 328, 120, 70};
constexpr Vec2 kPillowStoneOffset{106, 114};
constexpr float kPillowScale = 0.6f;
constexpr Vec2 kWallStainPositions[] = {{569, 787}, {216, 860}, {354, 1048}};
constexpr Vec2 kCobwebPositions[] = {{134, 876}, {329, 955}, {94, 1032}, {550, 967}, {397, 1075}};
constexpr Vec2 kMirrorPosition{103, 797};
constexpr Vec2 kDropPositions[] = {{110, 924}, {88, 882},  {70, 822}, {49, 772},
                                   {40, 877},  {118, 841}, {98, 771}, {172, 884},
                                   {179, 795}, {59, 928},  {159, 922}};
constexpr Vec2 kMirrorSparklePosition{104, 807};
constexpr Vec2 kFixPositions[] = {{165, 696}, {597, 825}, {545, 679}};
constexpr Vec2 kCupboardTapHint{370, 718};
constexpr Vec2 kFirstTapHint{511, 596};
constexpr Vec2 kArrowHintPosition{493, 235};

// Popup layer contents.
constexpr Vec2 kPopupPicturePosition{316, 596};
constexpr Vec2 kDoneButtonPosition{547, 789};
constexpr Vec2 kPopupPillowPosition{314, 647};
constexpr Vec2 kTrayPosition{314, 462};

// Eleven drops at 23 take off 253, so a stain that starts at 255 is down to 2 after the last wipe;
// the finishing hook then sets it to kCleared.
constexpr std::uint8_t kMirrorStepPerDrop = 23;
constexpr float kRubGateSeconds = 0.8f;

constexpr float kFlyingCopyRise = 300;  // a flying decoration starts this far above the tap

}  // namespace

Scene* RoomClean_View1::createScene() {
    return levels::wrapLevelInScene<RoomClean_View1>();
}

bool RoomClean_View1::init() {
    if (!Layer::init()) return false;
    // Gives movedToy() and endedToy() a valid index before a toy has been picked; they subtract 1
    // from it, so 0 would point in front of the array.
    m_draggedToy = 1;

    // The frame comes first because the builders below add their sprites to its game layer. The
    // decoration panel follows buildRoom(), since watchSlots() is given the slots made there.
    m_frame.begin(this);
    buildRoom();
    buildTools();
    buildPillowPopup();

    Node* game = m_frame.gameLayer();
    m_deco.build(game, levels::DecorationLook{"MainToolButton_1.png", "V1_MainPanelThumb_%d.png",
                                              "V1_SubThumb_1_%d.png", "V1_SubThumb_%d_%d.png",
                                              /*buttonZ=*/15, /*sidePanelZ=*/0,
                                              /*categoryZ=*/0, /*subPanelZ=*/15});
    m_deco.watchSlots(m_slots);
    m_deco.onDesignTaken = [this](int c, int n, float listY) { designTaken(c, n, listY); };
    m_deco.onAllDecorated = [this] {
        Tool_Complete_Particle({0, 0}, true);
        m_frame.openSettingPanel();
    };

    m_frame.addHitSprite();
    m_frame.addRoundIndicators();
    for (int k = 1; k <= kTrashCount; ++k) {
        m_frame.showIndicator(k, kTrashPositions[k - 1], /*delaySeconds=*/2.0f);
    }
    m_frame.addArrowHint(kArrowHintPosition);
    m_frame.addHandHint({0, 0}, /*scale=*/0.7f, /*rotation=*/90);
    m_frame.addTapHint(kFirstTapHint);
    m_frame.addPraiseParticle();
    m_frame.addFallingStars();

    // Until ViewStart() enters the trash stage, m_task has no stage that reacts, so touches on the
    // room are ignored.
    levels::scheduleViewStart(this);
    m_frame.addBlackStrip();
    levels::bindLevelInput(this);
    return true;
}

// Sprites with the same z are drawn in the order they are added, so the order of the blocks
// matters: silhouettes lie over the cupboard, the pillow over the carpet and the drops over the
// mirror's stain.
void RoomClean_View1::buildRoom() {
    Node* game = m_frame.gameLayer();
    m_background = m_frame.addBackground("V1_Background.png");

    for (int k = 1; k <= kSlotCount; ++k) {
        Sprite* slot = addSprite(game, pictureName("V1_UseItms_%d_1.png", k), kSlotPositions[k - 1],
                                 k == 2 ? 1 : 0);
        slot->setOpacity(kWaiting);
        // Slots 1 and 2 stay hidden until decorationLanded() shows them, while slots 3 to 5 are
        // visible from the start with their first picture.
        slot->setVisible(k > 2);
        m_slots[std::size_t(k - 1)] = slot;
    }
    for (int k = 1; k <= kFloorStainCount; ++k) {
        Sprite* stain = addSprite(game, "V1_FloorDirt.png", kFloorStainPositions[k - 1]);
        stain->setScale(kFloorStainScales[k - 1]);
        m_floorStains[std::size_t(k - 1)] = stain;
    }
    m_cupboard = addSprite(game, "V1_Kabat_1.png", kCupboardPosition);
    m_cupboard->setOpacity(kWaiting);
    for (int k = 1; k <= kToyCount; ++k) {
        Sprite* shadow =
            addSprite(game, pictureName("V1_Kabat_Toy_%d.png", k), kSilhouettePositions[k - 1]);
        shadow->setVisible(false);
        // The blinking starts while the silhouette is still hidden, and goes on unseen until
        // beganToy() shows it. toyLanded() ends it.
        levels::blinkDark(shadow, 0.5f, /*light=*/30);
        m_silhouettes[std::size_t(k - 1)] = shadow;
    }
    m_bedCarpet = addSprite(game, "V1_BedCarpate.png", kBedCarpetPosition);
    m_pillow = addSprite(game, "V1_Pillow_Popup_UsePillowl_1.png", kPillowHome);
    // beganPillow() reacts to kReady and kWaiting. This value is neither of them, so the pillow
    // ignores taps until enterPillow() makes it ready.
    m_pillow->setOpacity(kPillowWaiting);
    m_pillow->setScale(kPillowScale);
    // As a child of the pillow, the stone moves and scales with it.
    addSprite(m_pillow, "V1_Pillow_Popup_UsePillowl_Stone.png", kPillowStoneOffset);
    for (int k = 1; k <= kToyCount; ++k) {
        // Toy 4 is drawn one level higher than the others; endedToy() has to restore the same z
        // after a drag.
        Sprite* toy =
            addSprite(game, pictureName("V1_Pnl_Toy_%d.png", k), kToyHomes[k - 1], k == 4 ? 1 : 0);
        toy->setOpacity(kWaiting);
        m_toys[std::size_t(k - 1)] = toy;
    }
    m_trash.addPieces(game, "V1_DustbinItm_%d.png", kTrashPositions, /*z=*/0);
    for (int k = 1; k <= kWallStainCount; ++k) {
        m_wallStains[std::size_t(k - 1)] =
            addSprite(game, pictureName("V1_WallDirt_%d.png", k), kWallStainPositions[k - 1]);
    }
    for (int k = 1; k <= kCobwebCount; ++k) {
        m_cobwebs[std::size_t(k - 1)] =
            addSprite(game, pictureName("V1_Spider_%d.png", k), kCobwebPositions[k - 1]);
    }
    m_mirrorStain = addSprite(game, "V1_MirrorDirt.png", kMirrorPosition);
    for (int k = 1; k <= kDropCount; ++k) {
        Sprite* drop = addSprite(game, "DR_WaterDrop.png", kDropPositions[k - 1]);
        // Visibility is the drop's state: the spray works on hidden drops and the towel on visible
        // ones.
        drop->setVisible(false);
        // Each drop drips on its own cycle (0.5 + 0.1 k s), so they never move in step.
        drop->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f * float(k)),
                                                               MoveBy::create(0.5f, {0, -30}),
                                                               MoveBy::create(0.0f, {0, 30}))));
        m_drops[std::size_t(k - 1)] = drop;
    }
    m_mirrorSparkle = ParticleSystem::create("MirrorStarPart.plist");
    m_mirrorSparkle->setPosition(kMirrorSparklePosition);
    game->addChild(m_mirrorSparkle, 0);
    m_mirrorSparkle->stopSystem();
    for (int k = 1; k <= kFixCount; ++k) {
        Sprite* item = addSprite(game, pictureName("V1_TapItm_%d_2.png", k), kFixPositions[k - 1]);
        item->setOpacity(kWaiting);
        m_fixItems[std::size_t(k - 1)] = item;
    }
    // The items start out of order so that a tap can put them right: the first two are tilted and
    // turn back to 0, and the third shows picture 1 until the tap switches it to picture 2.
    m_fixItems[0]->setRotation(75);
    // With the anchor at the middle of the top edge, the item hangs from its position and swings
    // around that point when it is straightened.
    m_fixItems[1]->setAnchorPoint({0.5f, 1.0f});
    m_fixItems[1]->setRotation(30);
    m_fixItems[2]->setTexture("V1_TapItm_3_1.png");
    m_trash.addDustbin(game, kDustbinHome, kBinCopyPositions);
    // Each binned piece is counted, and the stage moves on when the ninth is in. The cupboard
    // stage waits for the callback passed to leave(), so it does not start in the middle of the
    // exit.
    m_trash.onBinned = [this](int) {
        if (!m_task.countTo(kTrashCount)) return;
        Random_Vocal();
        m_trash.leave(nullptr, [this] { enterCupboard(); });
    };
}

void RoomClean_View1::buildTools() {
    Node* game = m_frame.gameLayer();
    m_tools.build(m_frame, game, kToolSpecs, kToolHomes, /*z=*/0);
    m_dryerParticle = ParticleSystem::create("DryerParticle.plist");
    m_dryerParticle->setPosition(8, 184);
    m_tools.tool(WallDryer)->addChild(m_dryerParticle, -1);
    m_dryerParticle->stopSystem();
    m_sprayParticle = ParticleSystem::create("spraying.plist");
    m_sprayParticle->setPosition(12, 169);
    m_tools.tool(Spray)->addChild(m_sprayParticle, 0);
    m_sprayParticle->stopSystem();
    m_dustParticle = ParticleSystem::create("WhiteDustParticle.plist");
    // One dust emitter serves both the cobweb machine and the floor machine. It belongs to the
    // game layer instead of a tool and waits at the parking place until it is needed.
    m_dustParticle->setPosition(kParked);
    m_dustParticle->setScale(levels::panelScale());
    game->addChild(m_dustParticle, 0);
    m_dustParticle->stopSystem();
    // Comes last because it hands over the dust emitter, the wall stains, the cobwebs and the
    // other targets, which must exist by then.
    buildToolSteps();
}

void RoomClean_View1::buildToolSteps() {
    m_tools.setTargets(WallDryer, m_wallStains);
    m_tools.setTargets(CobwebMachine, m_cobwebs);
    m_tools.setTargets(FloorMachine, m_floorStains);
    // The spray and the towel share the same drops as targets. That works because the spray leaves
    // all of them visible, which is exactly what the towel looks for.
    m_tools.setTargets(Spray, m_drops);
    m_tools.setTargets(Towel, m_drops);
    m_tools.setParticle(CobwebMachine, m_dustParticle);
    m_tools.setParticle(FloorMachine, m_dustParticle);
    // The spray makes the mirror's drops appear one by one, the towel wipes them away.
    m_tools.hooks.workable = [this](int t, const Sprite* target, Vec2) {
        const bool overlaps = levels::overlaps(m_frame.hitSprite(), target);
        if (t == Spray) return overlaps && !target->isVisible();
        if (t == Towel) return overlaps && target->isVisible();
        return overlaps && levels::canWear(target, m_tools.spec(t).wear);
    };
    m_tools.hooks.work = [this](int t, int j, Sprite* target) {
        return t == Spray || t == Towel ? workDrop(t, target) : m_tools.wear(t, j, target);
    };
    // The spray gets a single marker on the mirror's stain, as its drops are still invisible, and
    // the towel gets none. For the other three tools, markers appear on the spots that are not yet
    // cleared, so picking a tool up again shows what is left.
    m_tools.hooks.markTargets = [this](int t) {
        if (t == Spray) m_frame.showIndicator(1, m_mirrorStain->getPosition(), 0);
        if (t == Spray || t == Towel) return;
        const std::span<Sprite* const> spots = m_tools.targets(t);
        for (std::size_t k = 0; k < spots.size(); ++k) {
            if (spots[k]->getOpacity() != kCleared)
                m_frame.showIndicator(int(k + 1), spots[k]->getPosition(), 0);
        }
    };
    m_tools.hooks.picked = [this](int t) {
        if (t == WallDryer) m_dryerParticle->resetSystem();
        if (t == Spray) m_sprayParticle->resetSystem();
    };
    m_tools.hooks.released = [this](int t) {
        if (t == WallDryer) m_dryerParticle->stopSystem();
        if (t == Spray) m_sprayParticle->stopSystem();
    };
    // Runs extra effects when a tool has done its work. For the towel it also removes the last
    // trace of the stain, because the steps in workDrop() do not add up to exactly 255.
    m_tools.hooks.finishing = [this](int t) {
        if (t == WallDryer) m_dryerParticle->stopSystem();
        if (t == Towel) {
            m_mirrorSparkle->resetSystem();
            m_mirrorStain->setOpacity(kCleared);
        }
        if (t == Spray || t == Towel) Tool_Complete_Particle(m_mirrorStain->getPosition(), false);
    };
    m_tools.hooks.allDone = [this] { enterPillow(); };
}

// Handles one drop for the spray or the towel. It always returns true, since a single touch
// finishes a drop, whereas the spots of the other tools go through wear().
bool RoomClean_View1::workDrop(int t, Sprite* drop) {
    m_frame.hideIndicators();
    if (t == Towel) {
        levels::soundGate(m_frame.hitSprite(), kRubGateSeconds, levels::sounds::kTowelRub);
        // The subtraction is done in int and limited at 0. In eight bits, 20 - 23 would wrap round
        // to 253 and the stain would suddenly be almost opaque again.
        const int left = std::max(0, int(m_mirrorStain->getOpacity()) - int(kMirrorStepPerDrop));
        m_mirrorStain->setOpacity(std::uint8_t(left));
    }
    drop->setVisible(t == Spray);
    return true;
}

void RoomClean_View1::buildPillowPopup() {
    m_popup.build(this);
    routePopup(&m_popup);
    Layer* popup = m_popup.layer();
    addSprite(popup, "V1_Pillow_Popup.png", kPopupPicturePosition);
    m_doneButton = addSprite(popup, "Pnl_Done.png", kDoneButtonPosition);
    // Stays hidden until a design has been chosen, so the popup cannot be confirmed without one.
    m_doneButton->setVisible(false);
    levels::pulse(m_doneButton, 0.9f);
    m_popupPillow = addSprite(popup, "V1_Pillow_Popup_UsePillowl_1.png", kPopupPillowPosition);
    addSprite(m_popupPillow, "V1_Pillow_Popup_UsePillowl_Stone.png", kPillowStoneOffset);
    addSprite(popup, "V1_Pillow_Popup_Pnl.png", kTrayPosition);
    for (int k = 1; k <= kPillowDesignCount; ++k) {
        m_pillowDesigns[std::size_t(k - 1)] =
            addSprite(popup, pictureName("V1_Pillow_Popup_PnlTool_%d.png", k),
                      {141.0f + 85.0f * float(k - 1), 460});
    }
}

void RoomClean_View1::ViewStart() {
    m_task.enter(Task::Trash);
    m_trash.comeIn(nullptr);
}

void RoomClean_View1::Random_Vocal() {
    m_frame.randomVocal();
}

// With levelDone set, the point is ignored and the whole level is completed; otherwise praise
// appears at the point.
void RoomClean_View1::Tool_Complete_Particle(Vec2 point, bool levelDone) {
    if (levelDone) {
        m_frame.completeLevel();
    } else {
        m_frame.praiseAt(point);
    }
}

// ---- Cupboard, toys and fix-by-tap items ----

void RoomClean_View1::enterCupboard() {
    m_task.enter(Task::Cupboard);
    m_frame.tapHint()->setPosition(kCupboardTapHint);
    m_frame.tapHint()->setVisible(true);
    // beganCupboard() accepts a tap at this opacity, so the cupboard cannot be opened before this
    // stage.
    m_cupboard->setOpacity(kReady);
}

// Making the toys ready here is what lets beganToy() pick them up, even within the same touch that
// opened the cupboard.
void RoomClean_View1::openCupboard() {
    m_task.enter(Task::Toys);
    m_frame.tapHint()->setVisible(false);
    m_cupboard->setOpacity(kWaiting);
    m_cupboard->setTexture("V1_Kabat_2.png");
    play("Washing mashine door close.mp3");
    for (int k = 1; k <= kToyCount; ++k) {
        m_toys[std::size_t(k - 1)]->setOpacity(kReady);
        m_frame.showIndicator(k, kToyHomes[k - 1], 0.5f);
    }
}

void RoomClean_View1::closeCupboard() {
    m_task.enter(Task::FixByTap);
    // By now the silhouettes are the toys in full colour; they are hidden because the closed
    // cupboard would otherwise have them drawn on top of it.
    for (Sprite* shadow : m_silhouettes) shadow->setVisible(false);
    m_cupboard->setTexture("V1_Kabat_1.png");
    play("Washing mashine door close.mp3");
    for (int k = 1; k <= kFixCount; ++k) {
        Sprite* item = m_fixItems[std::size_t(k - 1)];
        m_frame.showIndicator(k, item->getPosition(), 0.0f);
        item->setOpacity(kReady);
    }
}

void RoomClean_View1::beganCupboard(Vec2 p) {
    if (m_cupboard->getOpacity() == kReady && m_cupboard->getBoundingBox().containsPoint(p)) {
        openCupboard();
    }
}

void RoomClean_View1::beganToy(Vec2 p) {
    // Where the boxes of two toys overlap, the one with the lower number is taken, because the
    // search ends at the first match.
    for (int k = 1; k <= kToyCount; ++k) {
        Sprite* toy = m_toys[std::size_t(k - 1)];
        if (!toy->isVisible() || toy->getOpacity() != kReady ||
            !toy->getBoundingBox().containsPoint(p)) {
            continue;
        }
        play(levels::sounds::kTap);
        m_draggedToy = k;
        // Lifts the toy above the room's other objects, which are built at 0 and 1, for as long as
        // it is dragged.
        toy->setLocalZOrder(2);
        toy->setTag(kDragged);
        m_silhouettes[std::size_t(k - 1)]->setVisible(true);
        m_frame.hideIndicators();
        return;
    }
}

void RoomClean_View1::movedToy(Vec2 p) {
    Sprite* toy = m_toys[std::size_t(m_draggedToy - 1)];
    if (toy->getTag() != kDragged) return;
    // The toy is held 60 above the finger so that the finger does not cover it. It lands as soon
    // as its box touches the box of its silhouette, without waiting for the release.
    toy->setPosition(p + Vec2(0, 60));
    // Only the toy's own silhouette takes it.
    if (toy->getBoundingBox().intersectsRect(
            m_silhouettes[std::size_t(m_draggedToy - 1)]->getBoundingBox())) {
        toyLanded(m_draggedToy);
    }
}

void RoomClean_View1::toyLanded(int k) {
    Sprite* toy = m_toys[std::size_t(k - 1)];
    // Clearing the tag first keeps the rest of this touch from acting: movedToy() and endedToy()
    // both return when the toy is not dragged, so it is not sent home again.
    toy->setTag(kNotDragged);
    toy->setPosition(kParked);
    // Being invisible marks the toy as delivered. beganToy() skips it, and the marker loops here
    // and in endedToy() leave it out.
    toy->setVisible(false);
    Sprite* shadow = m_silhouettes[std::size_t(k - 1)];
    // Ends the endless blinking, which would otherwise fight with the tint and the fade that turn
    // the silhouette into the finished toy.
    shadow->stopAllActions();
    shadow->runAction(Sequence::create(
        Spawn::create(TintTo::create(0.5f, 255, 255, 255),
                      EaseBackOut::create(ScaleTo::create(0.5f, 1.2f)), FadeTo::create(0.5f, 255)),
        ScaleTo::create(0.2f, 1.0f)));
    Tool_Complete_Particle(shadow->getPosition(), false);
    for (int j = 1; j <= kToyCount; ++j) {
        if (m_toys[std::size_t(j - 1)]->isVisible())
            m_frame.showIndicator(j, kToyHomes[j - 1], 0.2f);
    }
    if (!m_task.countTo(kToyCount)) return;
    Random_Vocal();
    // The silhouette's animation takes 0.5 + 0.2 = 0.7 s, so a wait of 1 s lets the last toy
    // finish before closeCupboard() hides it.
    m_background->runAction(
        Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] { closeCupboard(); })));
}

// Reached with a dragged toy when it was let go without meeting its silhouette: it returns home
// with its old z, and the markers of the remaining toys come back.
void RoomClean_View1::endedToy() {
    Sprite* toy = m_toys[std::size_t(m_draggedToy - 1)];
    if (toy->getTag() != kDragged) return;
    toy->setTag(kNotDragged);
    toy->setLocalZOrder(m_draggedToy == 4 ? 1 : 0);
    toy->setPosition(kToyHomes[m_draggedToy - 1]);
    m_silhouettes[std::size_t(m_draggedToy - 1)]->setVisible(false);
    for (int j = 1; j <= kToyCount; ++j) {
        if (m_toys[std::size_t(j - 1)]->isVisible())
            m_frame.showIndicator(j, kToyHomes[j - 1], 0.2f);
    }
}

void RoomClean_View1::beganFixItem(Vec2 p) {
    for (int n = 1; n <= kFixCount; ++n) {
        Sprite* item = m_fixItems[std::size_t(n - 1)];
        if (!item->isVisible() || item->getOpacity() != kReady ||
            !item->getBoundingBox().containsPoint(p)) {
            continue;
        }
        // Leaves the ready state at once, so a second tap on the same item is neither animated nor
        // counted.
        item->setOpacity(kWaiting);
        m_frame.hideIndicator(n);
        // The position is read now and captured by value for the praise that follows 0.2 s later.
        const Vec2 at = item->getPosition();
        m_background->runAction(
            Sequence::create(DelayTime::create(0.2f),
                             CallFunc::create([this, at] { Tool_Complete_Particle(at, false); })));
        switch (n) {
            case 1:
                play("Washing mashine door open.mp3");
                item->runAction(
                    Spawn::create(JumpBy::create(0.5f, {0, 0}, 50, 1), RotateTo::create(0.5f, 0)));
                break;
            case 2:
                play("Washing mashine door open.mp3");
                item->runAction(RotateTo::create(0.5f, 0));
                break;
            default:
                play("put sound.mp3");
                item->setTexture(pictureName("V1_TapItm_%d_2.png", 3));
                break;
        }
        if (m_task.countTo(kFixCount)) {
            Random_Vocal();
            // Waits 1 s, longer than the 0.5 s the item needs to settle, before the tools come in.
            scheduleOnce([this](float) { PanelToolcome(); }, 1.0f, "PanelToolcome");
        }
        return;
    }
}

// ---- Tools ----

void RoomClean_View1::PanelToolcome() {
    m_task.enter(Task::Tools);
    m_tools.start();
}

// ---- Pillow and its popup ----

void RoomClean_View1::enterPillow() {
    m_task.enter(Task::Pillow);
    m_pillow->setOpacity(kReady);
    m_frame.handHint()->setVisible(true);
    restartHandHint();
}

// The hand moves to the bed in 1 s, jumps back and repeats. Old actions are stopped first, so that
// a restart does not leave two loops moving the same sprite.
void RoomClean_View1::restartHandHint() {
    Sprite* hand = m_frame.handHint();
    hand->stopAllActions();
    const Vec2 from = m_pillow->getPosition();
    hand->setPosition(from);
    hand->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(1.0f, kHandHintTarget),
                         CallFunc::create([hand, from] { hand->setPosition(from); }))));
}

// The pillow's opacity selects the reaction: kReady starts a drag, kWaiting means it lies on the
// bed and a tap opens the popup, and kPillowWaiting does nothing.
void RoomClean_View1::beganPillow(Vec2 p) {
    if (!m_pillow->getBoundingBox().containsPoint(p)) return;
    if (m_pillow->getOpacity() == kReady) {
        play(levels::sounds::kTap);
        m_pillow->setTag(kDragged);
        m_frame.handHint()->setVisible(false);
    } else if (m_pillow->getOpacity() == kWaiting) {
        // The placed pillow's tap opens the popup; later taps find it at 253.
        m_pillow->setOpacity(kPillowWaiting);
        play(levels::sounds::kTap);
        m_frame.tapHint()->setVisible(false);
        m_popup.open(m_frame, 0.5f);
    }
}

void RoomClean_View1::movedPillow(Vec2 p) {
    if (m_pillow->getTag() != kDragged) return;
    m_pillow->setPosition(p + Vec2(0, 50));
    if (!m_pillow->getBoundingBox().intersectsRect(kBedRect)) return;
    // Without clearing the tag, endedPillow() would carry the placed pillow back home when the
    // finger lifts.
    m_pillow->setTag(kNotDragged);
    m_pillow->setOpacity(kWaiting);
    m_pillow->setPosition(kPillowPlace);
    Tool_Complete_Particle(kPillowPlace, false);
    Random_Vocal();
    m_frame.tapHint()->setPosition(kPillowPlace);
    m_frame.tapHint()->setVisible(true);
}

void RoomClean_View1::endedPillow() {
    if (m_pillow->getTag() != kDragged) return;
    m_pillow->setTag(kNotDragged);
    // Has to happen before restartHandHint(), which reads the pillow's position as the starting
    // point of the hand.
    m_pillow->setPosition(kPillowHome);
    m_frame.hitSprite()->setPosition(kParked);
    m_frame.handHint()->setVisible(true);
    restartHandHint();
}

void RoomClean_View1::popupBegan(const levels::LevelTouch& t) {
    const Vec2 pp = t.popup;
    if (m_doneButton->isVisible() && m_doneButton->getOpacity() == kReady &&
        m_doneButton->getBoundingBox().containsPoint(pp)) {
        play(levels::sounds::kTap);
        // Leaving the ready state blocks a second tap during the 0.3 s in which the button is
        // still visible.
        m_doneButton->setOpacity(kWaiting);
        m_doneButton->runAction(Sequence::create(DelayTime::create(0.3f), Hide::create()));
        m_popup.close(
            [this] {
                // The carpet at 2 and the pillow at 3 rise above the room objects built at 0 and
                // 1, with the pillow still on top of the carpet.
                m_bedCarpet->setLocalZOrder(2);
                m_pillow->setLocalZOrder(3);
                // A short squash of 3 x 0.15 = 0.45 s that ends at 0.6, the pillow's normal scale
                // in the room.
                m_pillow->runAction(Sequence::create(ScaleTo::create(0.15f, 0.58f, 0.61f),
                                                     ScaleTo::create(0.15f, 0.61f, 0.58f),
                                                     ScaleTo::create(0.15f, 0.6f, 0.6f)));
                m_pillow->setTexture(
                    pictureName("V1_Pillow_Popup_UsePillowl_%d.png", std::max(1, m_chosenPiece)));
                Tool_Complete_Particle(m_pillow->getPosition(), false);
                Random_Vocal();
            },
            [this] { enterDecoration(); });
    }
    for (int n = 1; n <= kPillowDesignCount; ++n) {
        Sprite* design = m_pillowDesigns[std::size_t(n - 1)];
        // The chosen design is kept at kWaiting, so tapping it again does nothing, while the
        // others remain ready and the choice can still be changed.
        if (design->getOpacity() != kReady || !design->getBoundingBox().containsPoint(pp)) continue;
        play(levels::sounds::kTap);
        for (Sprite* other : m_pillowDesigns) {
            other->setOpacity(kReady);
            other->stopAllActions();
            // Stopping the pulse may leave a design at some size in between, so the scale is set
            // back as well.
            other->setScale(1.0f);
        }
        design->setOpacity(kWaiting);
        levels::pulse(design, 0.9f);
        m_chosenPiece = n;
        m_frame.lockInput(0.5f);
        m_popupPillow->setTexture(pictureName("V1_Pillow_Popup_UsePillowl_%d.png", n));
        m_doneButton->setVisible(true);
        Tool_Complete_Particle(m_popupPillow->getPosition(), false);
        return;
    }
}

// ---- Decoration ----

void RoomClean_View1::enterDecoration() {
    m_task.enter(Task::Decoration);
    m_deco.openSidePanel(m_frame, levels::PanelOpening::Grow);
}

void RoomClean_View1::SubPanelcome() {
    m_deco.bringSubPanelIn(m_deco.chosenCategory(), m_frame);
}

// A copy of the design flies to the slot, and the slot keeps its old look until the copy arrives
// and decorationLanded() changes the picture. The slot is marked ready at once, not on landing.
void RoomClean_View1::designTaken(int c, int n, float listY) {
    Sprite* slot = m_slots[std::size_t(c - 1)];
    m_deco.flyDesignCopy(pictureName("V1_UseItms_%d_%d.png", c, n), listY, kFlyingCopyRise,
                         slot->getPosition(), [this, c, n] { decorationLanded(c, n); });
    slot->setOpacity(kReady);
}

void RoomClean_View1::decorationLanded(int category, int design) {
    // The bed decoration takes the cupboard's place, the wall one the first fixed item's.
    if (category == 1) m_cupboard->setVisible(false);
    if (category == 2) m_fixItems[0]->setVisible(false);
    Sprite* slot = m_slots[std::size_t(category - 1)];
    // The picture is replaced before the slot is shown, so slots 1 and 2, hidden until now, do not
    // flash their first picture.
    slot->setTexture(pictureName("V1_UseItms_%d_%d.png", category, design));
    slot->setVisible(true);
    Tool_Complete_Particle(slot->getPosition(), false);
    Random_Vocal();
}

// ---- Touch routing ----
// Each stage tests only its own objects; their availability marks keep every other object of
// the room from reacting anyway.

void RoomClean_View1::began(const levels::LevelTouch& t) {
    const Vec2 p = t.game;
    // The stage is read once for each event. If a handler enters a new stage, the switch does not
    // follow it, which is why the cupboard case calls beganToy() explicitly.
    switch (m_task) {
        case Task::Trash:
            m_trash.pickUp(p, m_frame);
            break;
        case Task::Cupboard:
            beganCupboard(p);
            // The tap that opens the cupboard makes the toys ready; the same touch may take one.
            beganToy(p);
            break;
        case Task::Toys:
            beganToy(p);
            break;
        case Task::FixByTap:
            beganFixItem(p);
            break;
        case Task::Tools:
            m_tools.pickUp(p);
            break;
        case Task::Pillow:
            beganPillow(p);
            break;
        case Task::Decoration:
            m_deco.began(p, m_frame);
            break;
        case Task::Start:
            break;
    }
}

// The default covers stages without dragging here, such as cupboard and tap-to-fix. When a tap has
// just opened the cupboard, m_task is already Toys, so the same finger can go on to drag a toy.
void RoomClean_View1::moved(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Trash:
            m_trash.drag(t.game, m_frame);
            break;
        case Task::Toys:
            movedToy(t.game);
            break;
        case Task::Tools:
            m_tools.drag(t.game);
            break;
        case Task::Pillow:
            movedPillow(t.game);
            break;
        default:
            break;
    }
}

// Objects that finished during the drag have already dropped their tag, so for toys and the pillow
// this affects just those still being held.
void RoomClean_View1::ended(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Trash:
            m_trash.release(m_frame);
            break;
        case Task::Toys:
            endedToy();
            break;
        case Task::Tools:
            m_tools.release();
            break;
        case Task::Pillow:
            endedPillow();
            break;
        case Task::Decoration:
            m_deco.ended(t.touch, m_beginPoint, m_currentPoint, m_frame);
            break;
        default:
            break;
    }
}
