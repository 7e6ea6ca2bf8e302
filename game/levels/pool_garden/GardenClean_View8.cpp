/*
 * Plays the garden level as a chain of tasks: trash, two objects, the tools, three close-up popups
 * and the decoration. init builds the sprites, hands some of them to the popups and the decoration
 * panel, and schedules ViewStart, which ends the idle Start task. The touch handlers switch on
 * m_task, and within Task::Tools on m_currentTool. Sprite state carries much of the logic:
 * beganTool picks up only a tool that is ready, while movedTool and endedTool act only on one
 * tagged as dragged. The scripted tool animations clear both to lock the tool while they run.
 */
#include "game/levels/pool_garden/GardenClean_View8.hpp"

#include <span>
#include <string>

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelLayout.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/RingTargets.hpp"
#include "game/levels/common/SilhouetteItems.hpp"
#include "game/levels/common/ToolMoves.hpp"
#include "game/levels/common/Wear.hpp"

using levels::addSprite;
using levels::contains;
using levels::isDragged;
using levels::isReady;
using levels::kParked;
using levels::kReady;
using levels::kWaiting;
using levels::pictureName;
using levels::play;
using platform::CallFunc;
using platform::DelayTime;
using platform::EaseBackIn;
using platform::EaseBackOut;
using platform::FadeTo;
using platform::JumpBy;
using platform::MoveBy;
using platform::MoveTo;
using platform::RotateBy;
using platform::Sequence;
using platform::Spawn;
using platform::Sprite;
using platform::Vec2;
namespace sounds = levels::sounds;

namespace {

// Indexed by decoration category minus one. Slot 5 is the bench, which the bench close-up repairs
// before the decoration can replace it.
constexpr Vec2 kSlotPlace[] = {{313, 282}, {320, 480}, {320, 989}, {312, 837}, {425, 628}};
constexpr int kSlotZ[] = {0, 0, -2, -1, 0};
constexpr Vec2 kTrashHome[] = {{71, 707},  {216, 633}, {366, 645}, {483, 639},
                               {153, 689}, {203, 690}, {424, 630}, {140, 633},
                               {197, 548}, {250, 566}, {107, 570}};
constexpr Vec2 kBinCopyPlace[] = {{76, 115}, {69, 114}, {62, 125}, {78, 134}, {77, 134}, {82, 136},
                                  {83, 112}, {82, 136}, {78, 134}, {77, 134}, {82, 136}};
constexpr Vec2 kDustbinHome{559, 112};
constexpr Vec2 kBrushDirtPlace[] = {{181, 606}, {180, 520}};
constexpr Vec2 kCutTreePlace[] = {{32, 628}, {132, 472}, {548, 705}};
constexpr Vec2 kBroomDirtPlace[] = {{80, 713}, {408, 738}, {396, 211}, {219, 202}};
constexpr Vec2 kHouseDirtPlace[] = {{116, 952}, {221, 1041}, {337, 955}, {228, 841}};
constexpr Vec2 kSilhouettePlace[] = {{328, 753}, {51, 645}};
constexpr Vec2 kObjectHome[] = {{473, 747}, {325, 577}};
constexpr Vec2 kShovelTargetPlace[] = {{524, 445}, {428, 252}, {409, 100},
                                       {317, 163}, {164, 295}, {49, 172}};
constexpr Vec2 kCrackPlace[] = {{440, 373}, {270, 257}};
constexpr Vec2 kRoadTreePlace[] = {{419, 174}, {241, 93}, {103, 221}, {316, 348}};
constexpr Vec2 kRosePlace[] = {{138, 421}, {439, 548}};
constexpr Vec2 kTreePlace[] = {{47, 479}, {593, 769}};
constexpr Vec2 kScoopOut{-384, 140};
constexpr Vec2 kScoopIn{116, 140};

// hit and follow are both added to the finger's point, not to each other. With the brush and a
// finger at (300, 400), the hit sprite stands at (250, 430) and the tool's anchor point at (300,
// 450).
struct ToolLook {
    const char* picture;
    Vec2 home;
    Vec2 anchor;
    Vec2 hit;     // the hit sprite's place from the finger
    Vec2 follow;  // the tool's place from the finger
};
constexpr ToolLook kTools[] = {
    {"V7_Brush.png", {529, 300}, {0.5f, 0.5f}, {-50, 30}, {0, 50}},
    {"V2_UseTool_Kuhadi.png", {578, 422}, {1, 0}, {-65, 65}, {50, -30}},
    {"V8_Tool_CrackRemover.png", {518, 303}, {0.5f, 0.5f}, {-65, -30}, {0, 0}},
    {"V8_Jadu.png", {611, 455}, {1, 1}, {-100, -150}, {0, 50}},
    {"V8_Tool_Pavda.png", {530, 455}, {0.5f, 0.5f}, {-100, -150}, {-50, -80}},
    {"V8_Tool_TreeRemover.png", {626, 314}, {1, 0.1f}, {-120, 25}, {50, 0}},
    {"V2_UseTool_WaterJug.png", {509, 323}, {0.5f, 0.5f}, {-180, -40}, {-50, 0}},
};
// Values start at 1 and index kTools and m_tools after subtracting one. toolLeaves enters tool +
// 1, so the numbers also set which tool follows the brush, the axe and the broom; a new tool needs
// its value and its kTools row in step.
enum Tool {
    kBrush = 1,
    kAxe = 2,
    kCrackRemover = 3,
    kBroom = 4,
    kShovel = 5,
    kTreeRemover = 6,
    kJug = 7
};

constexpr Vec2 kDipArrowPlace{120, 220};
constexpr Vec2 kDipPlace{181, 202};
constexpr Vec2 kJugHintPlace{56, 479};
constexpr Vec2 kBenchHint{431, 641};
constexpr Vec2 kHouseHint{236, 889};
// The house trigger has no single sprite to tap, so this area stands in: x from 140 to 307 and y
// from 849 to 949, with kHouseHint inside it.
constexpr platform::Rect kHouseRect{140, 849, 167, 100};
constexpr Vec2 kHousePraise{227, 916};
constexpr float kObjectLift = 50;
constexpr float kToolPulse = 1.1f;
constexpr float kJugHitWidth = 5;
constexpr float kBenchCopyRise = 200;
constexpr float kPraiseGlobalZ = 15;
// Each worn move takes 1 here and 3 for the axe, so going from 255 down to 10 needs 245 moves with
// scrubbing but about 82 with chopping.
constexpr levels::OpacityWear kScrub{/*step=*/1, /*minOpacity=*/10, /*clearAt=*/10};
constexpr levels::OpacityWear kChop{/*step=*/3, /*minOpacity=*/10, /*clearAt=*/10};
// Lower limit shared by two tests in movedCrackRemover: a crack still at 10 can be picked as a
// target, and reaching 10 finishes it.
constexpr std::uint8_t kWorkable = 10;

void stopEffects() {
    platform::AudioEngine::instance().stopAllEffects();
}

}  // namespace

platform::Scene* GardenClean_View8::createScene() {
    return levels::wrapLevelInScene<GardenClean_View8>(
        "GardenClean_View8: the level layer failed to build");
}

// The order matters: m_frame.begin comes before the game layer is fetched, buildGarden and
// buildTools add to that layer, and the popups and decoration panel take sprites which buildGarden
// must have created. Round indicators are added before the loop that shows them over the trash.
bool GardenClean_View8::init() {
    if (!Layer::init()) return false;
    m_currentTool = 1;
    m_heldItem = 1;
    m_frame.begin(this);
    m_gameLayer = m_frame.gameLayer();
    m_background = m_frame.addBackground("V8_Background.png");
    buildGarden();
    buildTools();
    m_deco.build(m_gameLayer, {.mainToolButton = "MainToolButton_8.png",
                               .categoryFamily = "V8_Deco_MainThumb_%d.png",
                               .buildDesignFamily = "V6_SubThumb_1_%d.png",
                               .designFamily = "V8_Deco_SubPnlThumb_%d_%d.png",
                               .buttonZ = levels::kPanelZ,
                               .sidePanelZ = levels::kPanelZ,
                               .categoryZ = levels::kPanelZ,
                               .subPanelZ = levels::kPanelZ + 1});
    m_treePopup.build(this, m_frame, m_trees);
    m_benchPopup.build(this, m_frame);
    m_benchPopup.setSceneBench(m_slots[4]);
    m_housePopup.build(this, m_frame);
    m_housePopup.setSceneDirt(m_houseDirt);
    m_deco.watchSlots(m_slots);
    m_deco.onDesignTaken = [this](int c, int d, float listY) { applyDesign(c, d, listY); };
    m_deco.onAllDecorated = [this] { m_frame.completeOnce(); };
    m_hitSprite = m_frame.addHitSprite();
    m_frame.addRoundIndicators(levels::kRoundIndicatorCount, "round_Indicator_Black.png",
                               levels::kHintZ, 0.65f);
    for (int n = 1; n <= kTrashCount; ++n) m_frame.showIndicator(n, kTrashHome[n - 1], 2.0f);
    m_frame.addArrowHint({555, 246});
    m_frame.addFlippedHandHint();
    m_tapHint = m_frame.addTapHint({371, 919});
    m_frame.addExtraPraiseParticles();
    m_frame.addPraiseParticle({320, 550}, kPraiseGlobalZ);
    m_frame.addFallingStars();
    levels::scheduleViewStart(this);
    m_frame.addBlackStrip();
    routeTouchPopups({&m_treePopup, &m_benchPopup, &m_housePopup});
    levels::bindLevelInput(this);
    return true;
}

void GardenClean_View8::buildGarden() {
    using namespace platform;
    auto* water = ParticleSystem::create("Garden_WaterPart.plist");
    water->setPosition(178, 690);
    m_gameLayer->addChild(water, 2);
    water->resetSystem();
    // Slots wait at kWaiting opacity until something readies them: applyDesign for a chosen
    // design, and for slot 5 also the end of the tree close-up.
    for (int c = 1; c <= kSlots; ++c) {
        Sprite* slot = addSprite(m_gameLayer, pictureName("V8_Decoration_UseItm_%d_1.png", c),
                                 kSlotPlace[c - 1], kSlotZ[c - 1]);
        slot->setOpacity(kWaiting);
        m_slots[std::size_t(c - 1)] = slot;
    }
    // The path slot stays hidden here; applyDesign draws category 1 through m_pathReveal and
    // changes only this sprite's opacity.
    m_slots[0]->setVisible(false);
    m_slots[4]->setTexture("V8_Crack_Bench.png");  // the bench waits broken
    m_trash.addPieces(m_gameLayer, "V8_DustbinItm_%d.png", kTrashHome, /*z=*/1);
    m_trash.releaseZ = 2;
    m_trash.hideCopyOnLanding = true;
    m_trash.onBinned = [this](int) { trashBinned(); };
    m_trash.addDustbin(m_gameLayer, kDustbinHome, kBinCopyPlace);
    for (int n = 1; n <= 2; ++n) {
        m_brushDirt[std::size_t(n - 1)] =
            addSprite(m_gameLayer, pictureName("V8_BrushDirt_%d.png", n), kBrushDirtPlace[n - 1]);
    }
    for (int n = 1; n <= 3; ++n) {
        m_cutTrees[std::size_t(n - 1)] =
            addSprite(m_gameLayer, pictureName("V8_CutTree_%d.png", n), kCutTreePlace[n - 1], 1);
    }
    for (int n = 1; n <= 4; ++n) {
        m_broomDirt[std::size_t(n - 1)] = addSprite(
            m_gameLayer, pictureName("V8_DirtCleaner_Dirt_%d.png", n), kBroomDirtPlace[n - 1]);
    }
    for (int n = 1; n <= 4; ++n) {
        m_houseDirt[std::size_t(n - 1)] =
            addSprite(m_gameLayer, pictureName("V8_House_Dirt_%d.png", n), kHouseDirtPlace[n - 1]);
    }
    for (int n = 1; n <= 2; ++n) {
        Sprite* shadow =
            addSprite(m_gameLayer, pictureName("V8_SetObj_%d.png", n), kSilhouettePlace[n - 1]);
        // Visibility doubles as a state flag: showObjectRings puts a ring on an object only while
        // its silhouette is hidden.
        shadow->setVisible(false);
        levels::blinkDark(shadow, 0.5f, /*light=*/100);
        m_silhouettes[std::size_t(n - 1)] = shadow;
    }
    for (int n = 1; n <= 2; ++n) {
        Sprite* object =
            addSprite(m_gameLayer, pictureName("V8_MoveObj_%d.png", n), kObjectHome[n - 1], 2);
        object->setOpacity(kWaiting);
        m_objects[std::size_t(n - 1)] = object;
    }
    for (int n = 1; n <= 6; ++n) {
        m_shovelTargets[std::size_t(n - 1)] =
            addSprite(m_gameLayer, "V8_Pavda_Tree.png", kShovelTargetPlace[n - 1], 2);
    }
    for (int n = 1; n <= 2; ++n) {
        m_cracks[std::size_t(n - 1)] =
            addSprite(m_gameLayer, "V8_Road_Crack.png", kCrackPlace[n - 1]);
    }
    for (int n = 1; n <= 4; ++n) {
        m_roadTrees[std::size_t(n - 1)] =
            addSprite(m_gameLayer, "V8_Road_Tree.png", kRoadTreePlace[n - 1]);
    }
    for (int n = 1; n <= 2; ++n) {
        Sprite* rose = addSprite(m_gameLayer, "V8_WaterRose_1.png", kRosePlace[n - 1]);
        // The anchor is at the base so that the growth, starting at scale 0, rises from the rose's
        // foot instead of spreading from its middle.
        rose->setAnchorPoint({0.5f, 0});
        Sprite* growth = addSprite(m_gameLayer, "V8_WaterRose_2.png", kRosePlace[n - 1]);
        growth->setAnchorPoint({0.5f, 0});
        growth->setScale(0);
        m_roses[std::size_t(n - 1)] = rose;
        m_roseGrowth[std::size_t(n - 1)] = growth;
    }
    for (int n = 1; n <= 2; ++n) {
        Sprite* tree = addSprite(m_gameLayer, "V8_Tree.png", kTreePlace[n - 1]);
        tree->setOpacity(kWaiting);
        m_trees[std::size_t(n - 1)] = tree;
    }
}

void GardenClean_View8::buildTools() {
    m_scoop = addSprite(m_gameLayer, "V8_Dall.png", kScoopOut);
    for (int t = 1; t <= kToolCount; ++t) {
        Sprite* tool =
            levels::createTool(m_gameLayer, kTools[t - 1].picture, kTools[t - 1].home, /*z=*/5);
        tool->setAnchorPoint(kTools[t - 1].anchor);
        m_tools[std::size_t(t - 1)] = tool;
    }
    // The load is a child of the crack remover and so travels with it; opacity 0 means the tool is
    // empty until dip fades the load in.
    m_load = addSprite(m_tools[kCrackRemover - 1], "V8_PavdaDhul.png", {31, 23}, 15);
    m_load->setOpacity(0);
    // The dust belongs to the game layer and not to a tool, because the brush and the broom share
    // it and each moves it to the hit sprite.
    m_dust = platform::ParticleSystem::create("DustParticle.plist");
    m_dust->setScale(levels::panelScale());
    m_dust->setPosition(kParked);
    m_gameLayer->addChild(m_dust, 5);
    m_dust->stopSystem();
    m_jugFlow = platform::ParticleSystem::create("JugWaterFlowPart.plist");
    m_jugFlow->setPosition(13, 48);
    m_tools[kJug - 1]->addChild(m_jugFlow, -1);
    m_jugFlow->stopSystem();
}

void GardenClean_View8::Random_Vocal() {
    m_frame.randomVocal();
}

void GardenClean_View8::Tool_Complete_Particle(Vec2 point, bool levelDone) {
    if (levelDone) {
        m_frame.completeLevel();
    } else {
        m_frame.praiseAt(point);
    }
}

// ---------------------------------------------------------------------------------------------
// Touch routing

void GardenClean_View8::began(const levels::LevelTouch& t) {
    const Vec2 gp = t.game;
    switch (m_task) {
        case Task::Start:
            break;
        case Task::Trash:
            m_trash.pickUp(gp, m_frame);
            break;
        case Task::Objects:
            beganObject(gp);
            break;
        case Task::Tools:
            beganTool(gp);
            break;
        // The three close-ups share one handler, which tells them apart by its own readiness tests
        // and not by the task.
        case Task::Tree:
        case Task::Bench:
        case Task::House:
            beganTrigger(gp);
            break;
        case Task::Decoration:
            m_deco.began(gp, m_frame);
            break;
    }
}

void GardenClean_View8::moved(const levels::LevelTouch& t) {
    const Vec2 gp = t.game;  // raised to y >= 100
    switch (m_task) {
        case Task::Trash:
            m_trash.drag(gp, m_frame);
            break;
        case Task::Objects:
            movedObject(gp);
            break;
        case Task::Tools:
            movedTool(gp);
            break;
        default:
            break;
    }
}

void GardenClean_View8::ended(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Trash:
            m_trash.release(m_frame);
            break;
        case Task::Objects:
            endedObject();
            break;
        case Task::Tools:
            endedTool();
            break;
        case Task::Decoration:
            m_deco.ended(t.touch, m_beginPoint, m_currentPoint, m_frame);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Trash and objects

void GardenClean_View8::ViewStart() {
    m_task.enter(Task::Trash);
    m_trash.comeIn(nullptr);
}

void GardenClean_View8::trashBinned() {
    if (!m_task.countTo(kTrashCount)) return;
    Random_Vocal();
    m_trash.leave(
        {}, [this] { enterObjects(); }, /*hideCopies=*/true);
}

void GardenClean_View8::enterObjects() {
    m_task.enter(Task::Objects);
    for (Sprite* object : m_objects) object->setOpacity(kReady);
    showObjectRings();
}

void GardenClean_View8::showObjectRings() {
    for (int n = 1; n <= 2; ++n) {
        if (!m_silhouettes[std::size_t(n - 1)]->isVisible())
            m_frame.showIndicator(n, kObjectHome[n - 1], 0);
    }
}

void GardenClean_View8::beganObject(Vec2 gp) {
    // Zero means no object was picked, and m_heldItem then keeps its old valid number for the move
    // and release handlers, which use it as an index.
    const int n = levels::pickSilhouetteItem(m_objects, m_silhouettes, gp, m_frame);
    if (n == 0) return;
    m_heldItem = n;
    Sprite* object = m_objects[std::size_t(n - 1)];
    // A dropped object has a pending callback from endedObject that restores its loose picture
    // after 0.3 s. Without stopping it, an object caught again at once would lose the placed
    // picture in mid-drag.
    object->stopAllActions();
    object->setTexture(pictureName("V8_SetObj_%d.png", n));
}

void GardenClean_View8::movedObject(Vec2 gp) {
    const int n = m_heldItem;
    Sprite* shadow = m_silhouettes[std::size_t(n - 1)];
    // False means still on the way. The lines after it run on the fitting move: the silhouette is
    // settled, the ring of an unplaced object is shown again and the second fit brings in the
    // brush.
    if (!levels::carryToSilhouette(m_objects[std::size_t(n - 1)], {gp.x, gp.y + kObjectLift},
                                   m_hitSprite, shadow)) {
        return;
    }
    levels::settleSilhouette(shadow);
    m_frame.praiseAt(shadow->getPosition());
    showObjectRings();
    if (!m_task.countTo(2)) return;
    Random_Vocal();
    enterTool(kBrush);
}

void GardenClean_View8::endedObject() {
    const int n = m_heldItem;
    Sprite* object = m_objects[std::size_t(n - 1)];
    if (!isDragged(object)) return;
    object->setLocalZOrder(2);
    levels::dropSilhouetteItem(object, kObjectHome[n - 1], m_silhouettes[std::size_t(n - 1)],
                               m_frame);
    // The loose picture returns after a short wait. object and n are captured by value because
    // m_heldItem may name the other object by then.
    object->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([object, n] {
                                           object->setTexture(pictureName("V8_MoveObj_%d.png", n));
                                       })));
    showObjectRings();
}

// ---------------------------------------------------------------------------------------------
// Tools

void GardenClean_View8::enterTool(int tool) {
    // Enters Task::Tools again for each tool because targets are counted per tool: two for the
    // brush, three for the axe, four for the broom.
    m_task.enter(Task::Tools);
    m_currentTool = tool;
    levels::bringToolIn(m_tools[std::size_t(tool - 1)], kTools[tool - 1].home);
}

void GardenClean_View8::beganTool(Vec2 gp) {
    Sprite* tool = m_tools[std::size_t(m_currentTool - 1)];
    // A tool in the middle of a scripted animation is at kWaiting opacity and cannot be picked up;
    // the moves in dip, dig and chop rely on this.
    if (!contains(tool, gp) || !isReady(tool)) return;
    levels::pickUpTool(tool, m_hitSprite);
    // Targets already faded to 0 get no ring. Ring i + 1 belongs to target i, matching the number
    // that the move handlers pass to hideIndicator.
    auto ringsOn = [this](std::span<Sprite* const> targets) {
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (targets[i]->getOpacity() != 0)
                m_frame.showIndicator(int(i + 1), targets[i]->getPosition(), 0);
        }
    };
    switch (m_currentTool) {
        case kBrush:
            ringsOn(m_brushDirt);
            break;
        case kAxe:
            ringsOn(m_cutTrees);
            break;
        case kCrackRemover:
            if (m_loaded) {
                ringsOn(m_cracks);
            } else {
                // An empty crack remover is pointed at the scoop. The arrow is more than a hint:
                // movedCrackRemover dips when the hit sprite overlaps it, so moving kDipArrowPlace
                // also moves the dipping spot.
                m_frame.arrowHint()->setPosition(kDipArrowPlace);
                m_frame.arrowHint()->setVisible(true);
            }
            break;
        case kBroom:
            ringsOn(m_broomDirt);
            break;
        case kShovel:
            ringsOn(m_shovelTargets);
            break;
        case kTreeRemover:
            ringsOn(m_roadTrees);
            break;
        default:
            // The jug alone stretches its hit sprite, to five times the width, so a rose can be
            // reached from farther to either side.
            m_hitSprite->setScaleX(kJugHitWidth);
            m_jugFlow->resetSystem();
            play("FountainSound.mp3", /*loop=*/true);
            for (int n = 1; n <= 2; ++n) {
                if (isReady(m_roses[std::size_t(n - 1)]))
                    m_frame.showIndicator(n, kRosePlace[n - 1], 0);
            }
            break;
    }
}

void GardenClean_View8::movedTool(Vec2 gp) {
    Sprite* tool = m_tools[std::size_t(m_currentTool - 1)];
    // Covers touches that began off the tool as well as fingers still down after dip, dig or chop
    // has cleared the drag tag.
    if (!isDragged(tool)) return;
    m_hitSprite->setPosition(gp + kTools[m_currentTool - 1].hit);
    tool->setPosition(gp + kTools[m_currentTool - 1].follow);
    switch (m_currentTool) {
        case kBrush:
            movedBrush();
            break;
        case kAxe:
            movedAxe();
            break;
        case kCrackRemover:
            movedCrackRemover();
            break;
        case kBroom:
            movedBroom();
            break;
        case kShovel:
            movedShovel();
            break;
        case kTreeRemover:
            movedTreeRemover();
            break;
        default:
            movedJug();
            break;
    }
}

void GardenClean_View8::movedBrush() {
    m_dust->setPosition(m_hitSprite->getPosition());
    for (int n = 1; n <= 2; ++n) {
        Sprite* dirt = m_brushDirt[std::size_t(n - 1)];
        if (!levels::overlaps(m_hitSprite, dirt) || !levels::canWear(dirt, kScrub)) continue;
        levels::particleGate(m_dust, 0.8f);
        levels::soundGate(m_hitSprite, 1.72f, "Toilet Cleaning Brush.mp3");
        m_frame.hideIndicator(n);
        if (levels::wearOpacity(dirt, kScrub)) {
            // Praise comes before parking because it reads the dirt's position. Parking then takes
            // the worn sprite out of the hit sprite's path, so it is not counted twice.
            m_frame.praiseAt(dirt->getPosition());
            dirt->setPosition(kParked);
            if (m_task.countTo(2)) toolLeaves();
        }
        // One patch per move: when two workable ones overlap the brush, the lower number is worn
        // first.
        return;
    }
}

void GardenClean_View8::movedAxe() {
    for (int n = 1; n <= 3; ++n) {
        Sprite* tree = m_cutTrees[std::size_t(n - 1)];
        if (!levels::overlaps(m_hitSprite, tree) || !levels::canWear(tree, kChop)) continue;
        levels::soundGate(m_hitSprite, 0.18f, "WoodCutSound.mp3");
        m_frame.hideIndicator(n);
        // Unlike the brush and broom, the axe goes on to the next tree, so one move can wear
        // several; only the third felled tree leaves the loop early.
        if (!levels::wearOpacity(tree, kChop)) continue;
        m_frame.praiseAt(tree->getPosition());
        tree->setPosition(kParked);
        if (m_task.countTo(3)) {
            toolLeaves();
            return;
        }
    }
}

void GardenClean_View8::movedBroom() {
    m_dust->setPosition(m_hitSprite->getPosition());
    for (int n = 1; n <= 4; ++n) {
        Sprite* dirt = m_broomDirt[std::size_t(n - 1)];
        if (!levels::overlaps(m_hitSprite, dirt) || !levels::canWear(dirt, kScrub)) continue;
        levels::particleGate(m_dust, 0.8f);
        levels::soundGate(m_hitSprite, 0.79f, sounds::kTowelRub);
        m_frame.hideIndicator(n);
        if (levels::wearOpacity(dirt, kScrub)) {
            m_frame.praiseAt(dirt->getPosition());
            dirt->setPosition(kParked);
            if (m_task.countTo(4)) toolLeaves();
        }
        return;
    }
}

// Exit for the brush, the axe and the broom; the other tools leave by their own calls to
// sendToolOffRight. The tool number is copied first so that the delayed callbacks do not depend on
// m_currentTool.
void GardenClean_View8::toolLeaves() {
    stopEffects();
    Random_Vocal();
    const int tool = m_currentTool;
    levels::sendToolAway(m_tools[std::size_t(tool - 1)], {1500, 0}, [this, tool] {
        if (tool == kAxe) {
            // The scoop source comes in first; the crack remover is dipped there.
            m_scoop->runAction(
                Sequence::create(EaseBackOut::create(MoveTo::create(0.5f, kScoopIn)),
                                 CallFunc::create([this, tool] { enterTool(tool + 1); })));
        } else {
            enterTool(tool + 1);
        }
    });
}

void GardenClean_View8::movedCrackRemover() {
    // An empty tool can do nothing but dip, so cracks are out of reach until m_loaded is set.
    if (!m_loaded) {
        if (levels::overlaps(m_hitSprite, m_frame.arrowHint())) dip();
        return;
    }
    const int n = levels::ringTargetAt(m_frame, m_hitSprite, m_cracks, [](const Sprite* crack) {
        return crack->getOpacity() >= kWorkable;
    });
    if (n == 0) return;
    Sprite* crack = m_cracks[std::size_t(n - 1)];
    levels::soundGate(m_hitSprite, 1.68f, "pouring_salt.mp3");
    m_frame.hideIndicator(n);
    levels::loseOpacity(crack, 1);
    // One load may be spread over both cracks; it stops at empty instead of wrapping round.
    levels::loseOpacity(m_load, 1);
    // The crack is finished at 10, not at 0: from 255 that is 245 moves. What is left of the crack
    // and of the load is then cleared in one step.
    if (crack->getOpacity() > kWorkable) return;
    m_frame.hideIndicators();
    m_frame.praiseAt(crack->getPosition());
    crack->setOpacity(0);
    crack->setPosition(kParked);
    m_load->setOpacity(0);
    crackFilled();
}

void GardenClean_View8::dip() {
    using namespace platform;
    Sprite* tool = m_tools[kCrackRemover - 1];
    m_frame.arrowHint()->setVisible(false);
    // The tag and opacity lock the tool: movedTool and endedTool ignore the finger, and beganTool
    // refuses it until the last callback restores kReady.
    tool->setTag(levels::kNotDragged);
    tool->setOpacity(kWaiting);
    m_loaded = true;
    tool->setPosition(kDipPlace);
    Sprite* load = m_load;
    const Vec2 home = kTools[kCrackRemover - 1].home;
    // From (181, 202) the tool rises to (211, 252), then sinks to (181, 232), where the load fades
    // in. The 1.5 s of waiting covers the 0.5 s fade and lets the powder sound play before it is
    // stopped; the trip home ends about 3 s after the start.
    tool->runAction(Sequence::create(
        Spawn::create(RotateBy::create(0.5f, -30), MoveBy::create(0.5f, {30, 50})),
        CallFunc::create([] { play("Mixer lid close.mp3"); }),
        EaseBackOut::create(MoveBy::create(0.5f, {-30, -20})), CallFunc::create([load] {
            play("Powder drag.mp3");
            load->runAction(FadeTo::create(0.5f, kReady));
        }),
        DelayTime::create(0.5f), DelayTime::create(1), CallFunc::create([] {
            stopEffects();
            play(sounds::kToolEntry);
        }),
        MoveTo::create(0.5f, home), CallFunc::create([tool] {
            levels::pulse(tool, kToolPulse);
            tool->setOpacity(kReady);
        })));
}

void GardenClean_View8::crackFilled() {
    using namespace platform;
    Sprite* tool = m_tools[kCrackRemover - 1];
    const int filled = m_task.count();
    tool->setTag(levels::kNotDragged);
    tool->setOpacity(kWaiting);
    if (filled == 1) {
        m_loaded = false;
        tool->runAction(
            Sequence::create(Spawn::create(MoveTo::create(0.5f, kTools[kCrackRemover - 1].home),
                                           platform::RotateTo::create(0.5f, 0)),
                             DelayTime::create(0.5f), CallFunc::create([tool] {
                                 tool->setOpacity(kReady);
                                 levels::pulse(tool, kToolPulse);
                             })));
        return;
    }
    m_scoop->runAction(EaseBackIn::create(MoveTo::create(0.5f, {-1000, m_scoop->getPositionY()})));
    levels::sendToolOffRight(tool, [this] { enterTool(kBroom); });
}

void GardenClean_View8::movedShovel() {
    const int n = levels::ringTargetAt(m_frame, m_hitSprite, m_shovelTargets);
    if (n != 0) dig(n);
}

void GardenClean_View8::dig(int n) {
    Sprite* shovel = m_tools[kShovel - 1];
    Sprite* target = m_shovelTargets[std::size_t(n - 1)];
    m_frame.hideIndicators();
    target->setOpacity(kWaiting);
    // Drops the drag for the whole scripted dig, so the finger may stay down without pulling the
    // shovel away; the hit sprite also stays put, which is why the praise can be read from its
    // position later.
    shovel->setTag(levels::kNotDragged);
    shovel->setOpacity(kWaiting);
    // For the target at (524, 445) the shovel starts at (604, 495), rises to (634, 545) and comes
    // down to (584, 495).
    shovel->setPosition(target->getPosition() + Vec2(80, 50));
    Sprite* hit = m_hitSprite;
    shovel->runAction(Sequence::create(
        MoveBy::create(0.5f, {30, 50}), CallFunc::create([shovel] {
            // Below the targets' z of 2, so the shovel is drawn behind the one it digs out; it
            // returns to 5 afterwards.
            shovel->setLocalZOrder(1);
            play(sounds::kPanelEntry);
        }),
        EaseBackOut::create(MoveBy::create(0.5f, {-50, -50})), CallFunc::create([shovel, target] {
            // The swing and the target's flight run beside the main sequence: 0.2 + 0.5 s and 0.5
            // s both end within the following 1 s delay. The two turns, 50 and -50, cancel, so the
            // shovel ends at the angle it began with.
            shovel->runAction(Sequence::create(RotateBy::create(0.2f, 50),
                                               EaseBackIn::create(RotateBy::create(0.5f, -50))));
            target->runAction(Spawn::create(JumpBy::create(0.5f, {0, 0}, 400, 1),
                                            MoveBy::create(0.5f, {-300, 400}),
                                            FadeTo::create(0.5f, 0)));
            play("FunnySFX_4.mp3");
        }),
        DelayTime::create(1), CallFunc::create([this, shovel, hit] {
            shovel->setLocalZOrder(5);
            m_frame.praiseAt(hit->getPosition());
            Random_Vocal();
        }),
        MoveTo::create(0.5f, kTools[kShovel - 1].home), CallFunc::create([this, shovel] {
            if (m_task.count() < 6) {
                levels::pulse(shovel, kToolPulse);
                shovel->setOpacity(kReady);
                return;
            }
            levels::sendToolOffRight(shovel, [this] { enterTool(kTreeRemover); });
        })));
}

void GardenClean_View8::movedTreeRemover() {
    const int n = levels::ringTargetAt(m_frame, m_hitSprite, m_roadTrees);
    if (n != 0) chop(n);
}

void GardenClean_View8::chop(int n) {
    using namespace platform;
    Sprite* tool = m_tools[kTreeRemover - 1];
    Sprite* target = m_roadTrees[std::size_t(n - 1)];
    m_frame.hideIndicators();
    target->setOpacity(kWaiting);
    // The target is raised above the tool for the chop, 2 over 1, so the tool is drawn behind it;
    // the tool gets its 5 back later.
    target->setLocalZOrder(2);
    tool->setTag(levels::kNotDragged);
    tool->setOpacity(kWaiting);
    tool->setLocalZOrder(1);
    tool->setPosition(target->getPosition() + Vec2(180, -20));
    // Each shake goes 5 left and 5 back, so the target does not drift.
    target->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.1f, {-5, 0}), MoveBy::create(0.1f, {5, 0})), 30));
    // Five swings of 0.2 + 0.2 s last 2 s, the same as the delay that opens the next sequence.
    // Both run on the tool at once, so changing the count or a duration means changing that delay
    // too.
    tool->runAction(
        Repeat::create(Sequence::create(RotateBy::create(0.2f, 50),
                                        EaseBackIn::create(RotateBy::create(0.2f, -50)),
                                        CallFunc::create([] { play("WoodCutSound.mp3"); })),
                       5));
    Sprite* hit = m_hitSprite;
    tool->runAction(Sequence::create(
        DelayTime::create(2), CallFunc::create([target] {
            stopEffects();
            target->runAction(Spawn::create(JumpBy::create(0.5f, {0, 0}, 400, 1),
                                            MoveBy::create(0.5f, {500, 400}),
                                            FadeTo::create(0.5f, 0)));
            play("FunnySFX_4.mp3");
        }),
        DelayTime::create(1), CallFunc::create([this, tool, hit] {
            tool->setLocalZOrder(5);
            m_frame.praiseAt(hit->getPosition());
            Random_Vocal();
        }),
        MoveTo::create(0.5f, kTools[kTreeRemover - 1].home), CallFunc::create([this, tool] {
            if (m_task.count() < 4) {
                levels::pulse(tool, kToolPulse);
                tool->setOpacity(kReady);
                return;
            }
            levels::sendToolOffRight(tool, [this] { enterTool(kJug); });
        })));
}

void GardenClean_View8::movedJug() {
    // Bit n - 1 marks a rose that reached full size in this move: rose 2 alone gives 2, both give
    // 3. The praise waits for the second loop, after both roses have been handled.
    int grown = 0;
    for (int n = 1; n <= 2; ++n) {
        Sprite* rose = m_roses[std::size_t(n - 1)];
        if (!levels::overlaps(m_hitSprite, rose) || !isReady(rose)) continue;
        m_frame.hideIndicator(n);
        if (!levels::growScale(m_roseGrowth[std::size_t(n - 1)])) continue;
        // Taking the rose off kReady makes the isReady test above fail, so a grown rose is neither
        // watered nor counted again.
        rose->setOpacity(kWaiting);
        grown |= 1 << (n - 1);
        if (m_task.countTo(2)) {
            stopEffects();
            levels::sendToolOffRight(m_tools[kJug - 1], [this] { enterTree(); });
        }
    }
    for (int n = 1; n <= 2; ++n) {
        if ((grown & (1 << (n - 1))) == 0) continue;
        // The growth's position is its base, so the praise is raised by 50 to appear higher up the
        // sprite.
        m_frame.praiseAt(m_roseGrowth[std::size_t(n - 1)]->getPosition() + Vec2(0, 50));
        Random_Vocal();
    }
}

void GardenClean_View8::endedTool() {
    Sprite* tool = m_tools[std::size_t(m_currentTool - 1)];
    if (!isDragged(tool)) return;
    // Undoes what beganTool started for the tool in hand: the arrow for the crack remover, the
    // water and the looping sound for the jug.
    if (m_currentTool == kCrackRemover) {
        stopEffects();
        m_frame.arrowHint()->setVisible(false);
    } else if (m_currentTool == kBroom) {
        tool->stopAllActions();
        tool->setRotation(0);
    } else if (m_currentTool == kJug) {
        m_jugFlow->stopSystem();
        stopEffects();
    }
    m_frame.hideIndicators();
    levels::releaseTool(tool, kTools[m_currentTool - 1].home, m_hitSprite, kToolPulse);
}

// ---------------------------------------------------------------------------------------------
// The three close-ups

void GardenClean_View8::enterTree() {
    m_task.enter(Task::Tree);
    m_tapHint->setPosition(kJugHintPlace);
    m_tapHint->setVisible(true);
    // Only the first tree is made ready, so it alone opens the close-up, though the popup was
    // built with both.
    m_trees[0]->setOpacity(kReady);
}

void GardenClean_View8::beganTrigger(Vec2 gp) {
    Sprite* tree = m_trees[0];
    Sprite* bench = m_slots[4];
    // Each branch spends its own trigger before opening, so a second tap finds nothing to open:
    // the tree and bench go back to kWaiting, and the house, tapped by area, uses m_houseReady.
    if (contains(tree, gp) && isReady(tree)) {
        tree->setOpacity(kWaiting);
        play(sounds::kTap);
        m_tapHint->setVisible(false);
        TreePopupOpen();
    } else if (contains(bench, gp) && isReady(bench) && !m_benchOpened) {
        m_benchOpened = true;
        bench->setOpacity(kWaiting);
        play(sounds::kTap);
        m_tapHint->setVisible(false);
        BenchPopupOpen();
    } else if (m_houseReady && kHouseRect.containsPoint(gp)) {
        m_houseReady = false;
        play(sounds::kTap);
        m_tapHint->setVisible(false);
        HousePopupOpen();
    }
}

void GardenClean_View8::TreePopupOpen() {
    // The first callback praises and the second moves the level on. The bench becomes ready in the
    // second, so it cannot be tapped during the tree task.
    m_treePopup.open(
        [this] {
            play(sounds::kPraise);
            m_frame.extraPraiseAt(1, m_trees[0]->getPosition());
            m_frame.extraPraiseAt(2, m_trees[1]->getPosition());
            Random_Vocal();
        },
        [this] {
            m_task.enter(Task::Bench);
            m_tapHint->setPosition(kBenchHint);
            m_tapHint->setVisible(true);
            m_slots[4]->setOpacity(kReady);
        });
}

void GardenClean_View8::BenchPopupOpen() {
    m_benchPopup.open(
        [this] {
            // By now the bench has its repaired picture, which BenchPopup swaps in before it
            // starts to close.
            m_frame.praiseAt(m_slots[4]->getPosition());
            Random_Vocal();
        },
        [this] {
            m_task.enter(Task::House);
            m_tapHint->setPosition(kHouseHint);
            m_tapHint->setVisible(true);
            // Set together with the hint, since beganTrigger would otherwise ignore taps inside
            // kHouseRect.
            m_houseReady = true;
        });
}

void GardenClean_View8::HousePopupOpen() {
    m_housePopup.open(
        [this] {
            m_frame.praiseAt(kHousePraise);
            Random_Vocal();
        },
        [this] { enterDecoration(); });
}

// ---------------------------------------------------------------------------------------------
// Decoration

void GardenClean_View8::enterDecoration() {
    m_task.enter(Task::Decoration);
    m_deco.openSidePanel(m_frame, levels::PanelOpening::Slide);
}

void GardenClean_View8::applyDesign(int c, int d, float listY) {
    // For category 3 and design 2 this names V8_Decoration_UseItm_3_2.png; d = 1 is the picture
    // buildGarden loads first.
    const std::string picture = pictureName("V8_Decoration_UseItm_%d_%d.png", c, d);
    Sprite* slot = m_slots[std::size_t(c - 1)];
    // Returns a callback instead of praising at once, because the reveals are given it to call
    // later; at is captured by value since the argument is gone by then. Categories 2 and 3 change
    // at once and call it on the spot.
    auto praiseAt = [this](Vec2 at) {
        return [this, at] {
            m_frame.praiseAt(at);
            Random_Vocal();
        };
    };
    switch (c) {
        case 1:
            play("spa_glitter.mp3");
            m_pathReveal.reveal(m_gameLayer, picture, kSlotPlace[0], 0, {1, 0}, {0, 1},
                                praiseAt({369, 480}));
            break;
        case 2:
        case 3:
            slot->setVisible(true);
            slot->setTexture(picture);
            praiseAt(c == 2 ? Vec2(397, 591) : kSlotPlace[2])();
            break;
        case 4:
            // The reveal draws the new picture at the slot's own place and z, -1, so the slot
            // itself is hidden to keep the old picture from showing through.
            slot->setVisible(false);
            m_fenceReveal.reveal(m_gameLayer, picture, kSlotPlace[3], -1, {0, 0}, {1, 0},
                                 praiseAt({412, 777}));
            break;
        default:
            // The bench keeps its old picture while the copy flies and changes in the callback.
            // picture is captured by value because the string is local to this call.
            m_deco.flyFullSizeCopy(picture, listY, kBenchCopyRise, kSlotPlace[4],
                                   [this, slot, picture] {
                                       slot->setTexture(picture);
                                       slot->setVisible(true);
                                       m_frame.praiseAt(slot->getPosition());
                                       Random_Vocal();
                                   });
            break;
    }
    slot->setOpacity(kReady);  // decorated at the tap, before any reveal or copy ends
}
