/*
 * Runs the pool level as a chain of tasks: touch handlers switch on the current task, and each
 * finished task starts the next through an enter function, mostly from the callback of an
 * animation. Sprite opacity doubles as state: a target set to kWaiting ignores presses until its
 * enter function sets kReady, which is also how a second tap is shut out while an animation runs.
 * Targets and tools are numbered from 1 and stored from 0, so ring numbers, picture names and
 * place tables share one number. The hit sprite and the tap hint are shared by successive tasks,
 * and each task places them anew.
 */
#include "game/levels/pool_garden/SwimmingPoolClean_View7.hpp"

#include <string>

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelLayout.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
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
using platform::MoveBy;
using platform::MoveTo;
using platform::RepeatForever;
using platform::ScaleTo;
using platform::Sequence;
using platform::Sprite;
using platform::Vec2;
namespace sounds = levels::sounds;

namespace {

// Indexed by decoration category minus 1, as is kSlotZ; category 5, for example, stands at (463,
// 505) with z 2.
constexpr Vec2 kSlotPlace[] = {{320, 454}, {326, 792}, {300, 897}, {285, 961}, {463, 505}};
constexpr int kSlotZ[] = {0, 0, 1, 0, 2};
constexpr Vec2 kWaterPlace{320, 430};
constexpr Vec2 kVacuumDirtPlace[] = {{356, 116}, {278, 706}, {131, 145}, {561, 669}};
constexpr Vec2 kBrushDirtPlace[] = {{590, 508}, {280, 300}, {307, 613}};
// The first two spots share one picture, so the brush dirt needs this table where the vacuum dirt
// builds its names from the number.
constexpr const char* kBrushDirtPicture[] = {"V7_BrushDirt_1.png", "V7_BrushDirt_1.png",
                                             "V7_BrushDirt_2.png"};
constexpr Vec2 kItemHome[] = {{317, 485}, {425, 484}, {326, 675}, {470, 214}, {421, 678}};
constexpr Vec2 kSilhouettePlace[] = {{79, 695}, {33, 768}, {305, 844}, {242, 893}, {360, 901}};
constexpr Vec2 kPuddlePlace[] = {{149, 53}, {568, 271}, {362, 709}};
constexpr Vec2 kFloatingPlace[] = {{179, 530}, {190, 379}, {451, 386}, {468, 535}, {380, 439},
                                   {289, 425}, {210, 481}, {287, 569}, {496, 444}, {143, 447},
                                   {285, 355}, {366, 371}, {387, 559}};
// These are places inside the net's own picture, because the copies are children of the net and
// travel with it.
constexpr Vec2 kNetCopyPlace[] = {{113, 59}, {96, 44}, {75, 29},  {118, 75}, {113, 59},
                                  {96, 44},  {75, 29}, {118, 75}, {96, 44},  {75, 29},
                                  {118, 75}, {96, 44}, {75, 29}};
constexpr Vec2 kTrashHome[] = {{160, 136}, {138, 795}, {34, 762},  {496, 789},
                               {340, 216}, {487, 697}, {370, 840}, {269, 773},
                               {220, 694}, {73, 258},  {561, 636}};
constexpr Vec2 kBinCopyPlace[] = {{76, 115}, {69, 114}, {62, 125}, {78, 134}, {77, 134}, {82, 136},
                                  {83, 112}, {82, 136}, {78, 134}, {77, 134}, {82, 136}};
constexpr Vec2 kDustbinHome{559, 112};

struct ToolLook {
    const char* picture;
    Vec2 home;
    Vec2 follow;  // the tool's place from the finger
    Vec2 hit;     // the hit sprite's place from the finger
};
// Rows follow the Tool numbers, so tool t reads row t - 1. With the finger at (300, 400) the net
// is put at (400, 600) and its hit sprite at (235, 300), which is why targets are tested against
// the hit sprite and not the finger.
constexpr ToolLook kTools[] = {
    {"V5_UseTool_Jali.png", {613, 522}, {100, 200}, {-65, -100}},
    {"V2_FloorDustTool_1_1.png", {487, 242}, {0, 50}, {-100, -50}},
    {"V7_Brush.png", {533, 294}, {0, 50}, {-50, 30}},
    {"V2_UseTool_WaterTool.png", {528, 316}, {0, 50}, {-50, -60}},
};
// The values are also the order of play: toolFinished reaches the next tool by adding 1, so
// reordering them changes the level.
enum Tool { kNet = 1, kVacuum = 2, kBrush = 3, kWiper = 4 };

constexpr Vec2 kNetArrowPlace{291, 484};
constexpr Vec2 kNetPraisePlace{308, 529};
constexpr Vec2 kPipePlace{-500, 582};
constexpr Vec2 kDrainHint{328, 407};
constexpr Vec2 kHandleHint{44, 545};
constexpr Vec2 kCrackHint{51, 454};
constexpr Vec2 kTubHint{91, 666};
constexpr Vec2 kChairHint{512, 783};
constexpr float kItemLift = 50;
constexpr float kToolPulse = 1.1f;
constexpr float kCopyRise = 300;
constexpr float kPraiseGlobalZ = 15;
constexpr float kRingsAbovePopups = 10;
// Shared by the vacuum and the brush, so a spot takes equally long to clear with either.
constexpr levels::OpacityWear kScrub{/*step=*/1, /*minOpacity=*/10, /*clearAt=*/10};

// Thirteen pieces share four pictures: 1 to 3 use look 1, 4 to 7 look 2, 8 to 11 look 3, and 12
// and 13 look 4. The pool dirt and its copy in the net both ask here, so a caught piece keeps its
// look.
std::string floatingDirtPicture(int n) {
    const int look = n <= 3 ? 1 : (n <= 7 ? 2 : (n <= 11 ? 3 : 4));
    return pictureName("V7_WaterDirt_%d.png", look);
}

// Cuts every playing effect, not just a looping one, so callers that also want a voice line call
// this first and Random_Vocal afterwards.
void stopEffects() {
    platform::AudioEngine::instance().stopAllEffects();
}

}  // namespace

platform::Scene* SwimmingPoolClean_View7::createScene() {
    return levels::wrapLevelInScene<SwimmingPoolClean_View7>(
        "SwimmingPoolClean_View7: the level layer failed to build");
}

// The order matters: the frame must exist before its game layer is taken, buildPool must have made
// the slots and scene sprites before they are handed to the panel and the close-ups, and input is
// bound last, once everything it can reach is built.
bool SwimmingPoolClean_View7::init() {
    if (!Layer::init()) return false;
    m_currentTool = 1;
    m_heldItem = 1;
    m_frame.begin(this);
    m_gameLayer = m_frame.gameLayer();
    m_background = m_frame.addBackground("V7_Background.png");
    buildPool();
    buildTools();
    m_deco.build(m_gameLayer, {.mainToolButton = "MainToolButton_7.png",
                               .categoryFamily = "V7_Deco_MainThumb_%d.png",
                               .buildDesignFamily = "V6_SubThumb_1_%d.png",
                               .designFamily = "V7_Deco_SubThumb_%d_%d.png",
                               .buttonZ = levels::kPanelZ,
                               .sidePanelZ = levels::kPanelZ,
                               .categoryZ = levels::kPanelZ,
                               .subPanelZ = levels::kPanelZ + 1});
    // Built before the crack's close-up, which needs this one's hit sprite as its sound gate.
    m_chairPopup.build(this, m_frame);
    m_crackPopup.build(this, m_frame, m_chairPopup.hitSprite());
    m_crackPopup.setSceneCrack(m_poolCrack);
    m_tubPopup.build(this, m_frame);
    m_tubPopup.setSceneTub(m_tub);
    m_chairPopup.setSceneDirt(m_chairDirt);
    // Passed after buildPool has filled the array. applyDesign later marks a slot as decorated by
    // setting its opacity to kReady.
    m_deco.watchSlots(m_slots);
    m_deco.onDesignTaken = [this](int c, int d, float listY) { applyDesign(c, d, listY); };
    m_deco.onAllDecorated = [this] { m_frame.completeOnce(); };
    m_hitSprite = m_frame.addHitSprite();
    m_frame.addRoundIndicators();
    // One ring for each trash piece. Later tasks reuse the same ring numbers for their own
    // targets.
    for (int n = 1; n <= kTrashCount; ++n) m_frame.showIndicator(n, kTrashHome[n - 1], 2.0f);
    m_frame.addArrowHint({555, 246});
    m_frame.addFlippedHandHint();
    // Kept in a member because it is more than a picture: draining and refilling test the press
    // against this sprite's bounds, so moving it moves the touch target too.
    m_tapHint = m_frame.addTapHint({371, 919});
    m_frame.addExtraPraiseParticles();
    m_frame.addPraiseParticle({320, 550}, kPraiseGlobalZ);
    m_frame.addFallingStars();
    levels::scheduleViewStart(this);
    m_frame.addBlackStrip();
    routeTouchPopups({&m_chairPopup, &m_crackPopup, &m_tubPopup});
    levels::bindLevelInput(this);
    return true;
}

// Sways a node 7 points left and back, ending where it began, so the motion never drifts. The wait
// is inside the repeated sequence and so recurs in each cycle: piece 1 takes 4.1 s a round and
// piece 13 takes 5.3 s, which keeps the pieces out of step. With 0 the round is a plain 4 s.
void SwimmingPoolClean_View7::bob(platform::Node* node, float firstWait) {
    if (firstWait > 0) {
        node->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(firstWait), MoveBy::create(2, {-7, 0}), MoveBy::create(2, {7, 0}))));
    } else {
        node->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(2, {-7, 0}), MoveBy::create(2, {7, 0}))));
    }
}

void SwimmingPoolClean_View7::buildPool() {
    for (int c = 1; c <= kSlots; ++c) {
        Sprite* slot = addSprite(m_gameLayer, pictureName("V7_Deco_UseItms_%d_1.png", c),
                                 kSlotPlace[c - 1], kSlotZ[c - 1]);
        // kWaiting here means not yet decorated; the slots can be seen or hidden independently of
        // it.
        slot->setOpacity(kWaiting);
        // Slots 3 and 5 have nothing to show until a design is chosen, so applyDesign makes them
        // visible.
        slot->setVisible(c != 3 && c != 5);
        m_slots[std::size_t(c - 1)] = slot;
    }
    using namespace platform;
    // Slot 5 drifts 80 points left and back in 20 s while the next action hops it 15 points every
    // 8 s. Both start here, while the slot is still hidden, so its position at a later moment is
    // not its table place.
    m_slots[4]->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(10, {-80, 0}), MoveBy::create(10, {80, 0}))));
    m_slots[4]->runAction(RepeatForever::create(JumpBy::create(8, {0, 0}, 15, 1)));

    // The clean water lies at the same place and with the same anchor as the old water but at
    // scale 0. Draining scales the old one to 0 and refilling scales this one to 1, both about the
    // anchor point.
    m_newWater = addSprite(m_gameLayer, "V7_Pool_Water_1.png", kWaterPlace);
    m_newWater->setAnchorPoint({0.5f, 0.4f});
    m_newWater->setScale(0);
    m_oldWater = addSprite(m_gameLayer, "V7_Pool_Water_2.png", kWaterPlace);
    m_oldWater->setAnchorPoint({0.5f, 0.4f});
    m_oldWater->setOpacity(kWaiting);
    m_poolCrack = addSprite(m_gameLayer, "V7_SwimingPoolCrack.png", {48, 466});
    m_poolCrack->setOpacity(kWaiting);
    m_chairDirt = addSprite(m_gameLayer, "V7_ChairDirt.png", {505, 807});
    m_chairDirt->setOpacity(kWaiting);
    addSprite(m_gameLayer, "V7_Table.png", {316, 815});
    // Runs from the start of the level, stops when the pool is drained and is restarted once the
    // new water is full.
    m_waterParticle = ParticleSystem::create("SwimmingWaterPart.plist");
    m_waterParticle->setPosition(311, 480);
    m_gameLayer->addChild(m_waterParticle, 0);
    m_waterParticle->resetSystem();
    for (int n = 1; n <= kVacuumDirt; ++n) {
        m_vacuumDirt[std::size_t(n - 1)] = addSprite(
            m_gameLayer, pictureName("V7_Vaccume_Dirt_%d.png", n), kVacuumDirtPlace[n - 1]);
    }
    for (int n = 1; n <= kBrushDirt; ++n) {
        m_brushDirt[std::size_t(n - 1)] =
            addSprite(m_gameLayer, kBrushDirtPicture[n - 1], kBrushDirtPlace[n - 1]);
    }
    m_tub = addSprite(m_gameLayer, "V7_Tub_1.png", {80, 669});
    m_tub->setOpacity(kWaiting);
    for (int n = 1; n <= kItemCount; ++n) {
        Sprite* shadow =
            addSprite(m_gameLayer, pictureName("V7_UseMoveItm_%d.png", n), kSilhouettePlace[n - 1]);
        // Visibility is the record of a placed item: the ring loops treat a hidden silhouette as
        // an item still waiting on its home place.
        shadow->setVisible(false);
        levels::blinkDark(shadow, 0.5f, /*light=*/100);
        m_silhouettes[std::size_t(n - 1)] = shadow;
    }
    for (int n = 1; n <= kItemCount; ++n) {
        Sprite* item =
            addSprite(m_gameLayer, pictureName("V7_PnlMoveItm_%d.png", n), kItemHome[n - 1], 2);
        item->setOpacity(kWaiting);
        // Only the first two items float, and so only these two need their motion restarted when a
        // drag fails.
        if (n <= 2) bob(item, 0.1f * float(n));
        m_items[std::size_t(n - 1)] = item;
    }
    for (int n = 1; n <= kPuddles; ++n) {
        m_puddles[std::size_t(n - 1)] =
            addSprite(m_gameLayer, pictureName("V7_FloorWater_%d.png", n), kPuddlePlace[n - 1]);
    }
    for (int n = 1; n <= kFloatingDirt; ++n) {
        Sprite* dirt = addSprite(m_gameLayer, floatingDirtPicture(n), kFloatingPlace[n - 1]);
        bob(dirt, 0.1f * float(n));
        m_floatingDirt[std::size_t(n - 1)] = dirt;
    }
    // Starts beyond the left edge. The handle and the flow are its children, so sliding the pipe
    // brings them along, and their places are relative to it.
    m_pipe = addSprite(m_gameLayer, "V7_WaterPipe.png", kPipePlace);
    m_handle = addSprite(m_pipe, "V7_WaterPipe_Handle.png", {201, 104});
    m_handle->setOpacity(kWaiting);
    m_flow = ParticleSystem::create("NadiWaterFlow.plist");
    m_flow->setPosition(310, 14);
    m_pipe->addChild(m_flow);
    m_flow->stopSystem();
    m_trash.addPieces(m_gameLayer, "V7_DustbinItm_%d.png", kTrashHome, /*z=*/1);
    m_trash.releaseZ = 2;
    m_trash.hideCopyOnLanding = true;
    // The hook runs for each piece that lands; trashBinned does the counting.
    m_trash.onBinned = [this](int) { trashBinned(); };
    m_trash.addDustbin(m_gameLayer, kDustbinHome, kBinCopyPlace);
}

void SwimmingPoolClean_View7::buildTools() {
    for (int t = 1; t <= kToolCount; ++t) {
        m_tools[std::size_t(t - 1)] =
            levels::createTool(m_gameLayer, kTools[t - 1].picture, kTools[t - 1].home, /*z=*/5);
    }
    Sprite* net = m_tools[kNet - 1];
    // With the anchor in the top right corner, the net's home and its offset from the finger both
    // refer to that corner.
    net->setAnchorPoint({1, 1});
    for (int n = 1; n <= kFloatingDirt; ++n) {
        // A hidden copy for each floating piece. At z 2 it lies above the net's own picture but
        // below the one added next at z 3, so caught dirt looks as if it were inside the net.
        Sprite* copy = addSprite(net, floatingDirtPicture(n), kNetCopyPlace[n - 1], 2);
        copy->setVisible(false);
        m_netCopies[std::size_t(n - 1)] = copy;
    }
    const platform::Size netSize = net->getContentSize();
    addSprite(net, "V5_UseTool_Jali_1.png", {netSize.width / 2, netSize.height / 2}, 3);

    m_dust = platform::ParticleSystem::create("DustParticle.plist");
    m_dust->setScale(levels::panelScale());
    // Both particle systems stay parked and stopped until their tool is used; the move handlers
    // bring them to the hit sprite.
    m_dust->setPosition(kParked);
    m_gameLayer->addChild(m_dust, 5);
    m_dust->stopSystem();
    m_floorWater = platform::ParticleSystem::create("FloorWaterPart.plist");
    m_floorWater->setPosition(kParked);
    m_gameLayer->addChild(m_floorWater, 5);
    m_floorWater->stopSystem();
}

void SwimmingPoolClean_View7::Random_Vocal() {
    m_frame.randomVocal();
}

void SwimmingPoolClean_View7::Tool_Complete_Particle(Vec2 point, bool levelDone) {
    if (levelDone) {
        m_frame.completeLevel();
    } else {
        m_frame.praiseAt(point);
    }
}

// ---------------------------------------------------------------------------------------------
// Touch routing

void SwimmingPoolClean_View7::began(const levels::LevelTouch& t) {
    const Vec2 gp = t.game;
    // A press during Start is dropped. The three close-up tasks share one handler, since the
    // sprites' opacity tells it which one is due.
    switch (m_task) {
        case Task::Start:
            break;
        case Task::Trash:
            m_trash.pickUp(gp, m_frame);
            break;
        case Task::PoolItems:
            beganPoolItem(gp);
            break;
        case Task::Tools:
            beganTool(gp);
            break;
        case Task::Drain:
            beganDrain(gp);
            break;
        case Task::Refill:
            beganRefill(gp);
            break;
        case Task::PoolCrack:
        case Task::Tub:
        case Task::Chair:
            beganPopupTrigger(gp);
            break;
        case Task::Decoration:
            m_deco.began(gp, m_frame);
            break;
    }
}

void SwimmingPoolClean_View7::moved(const levels::LevelTouch& t) {
    const Vec2 gp = t.game;  // raised to y >= 100
    switch (m_task) {
        case Task::Trash:
            m_trash.drag(gp, m_frame);
            break;
        case Task::PoolItems:
            movedPoolItem(gp);
            break;
        case Task::Tools:
            movedTool(gp);
            break;
        // Draining, refilling and the close-up triggers act on the press alone, and the decoration
        // panel on press and release, so a move means nothing to them here.
        default:
            break;
    }
}

void SwimmingPoolClean_View7::ended(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Trash:
            m_trash.release(m_frame);
            break;
        case Task::PoolItems:
            endedPoolItem();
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
// Trash

void SwimmingPoolClean_View7::ViewStart() {
    m_task.enter(Task::Trash);
    m_trash.comeIn(nullptr);
}

void SwimmingPoolClean_View7::trashBinned() {
    // Passes only when the eleventh piece has landed; earlier pieces are just counted.
    if (!m_task.countTo(kTrashCount)) return;
    Random_Vocal();
    m_trash.leave(
        {}, [this] { enterPoolItems(); },
        /*hideCopies=*/true);
}

// ---------------------------------------------------------------------------------------------
// Pool items

void SwimmingPoolClean_View7::enterPoolItems() {
    m_task.enter(Task::PoolItems);
    for (int n = 1; n <= kItemCount; ++n) {
        // Makes the items pickable; since buildPool they have been on show but waiting.
        m_items[std::size_t(n - 1)]->setOpacity(kReady);
        m_frame.showIndicator(n, kItemHome[n - 1], 0);
    }
}

void SwimmingPoolClean_View7::beganPoolItem(Vec2 gp) {
    // Zero means the press hit no item that can be taken, and the item held before stays recorded.
    const int n = levels::pickSilhouetteItem(m_items, m_silhouettes, gp, m_frame);
    if (n == 0) return;
    m_heldItem = n;
    Sprite* item = m_items[std::size_t(n - 1)];
    // Ends the sway, which would otherwise go on shifting the item during the drag. The new
    // texture is the same picture the silhouette uses, so item and target match.
    item->stopAllActions();
    item->setTexture(pictureName("V7_UseMoveItm_%d.png", n));
}

void SwimmingPoolClean_View7::movedPoolItem(Vec2 gp) {
    const int n = m_heldItem;
    Sprite* shadow = m_silhouettes[std::size_t(n - 1)];
    // The item is carried 50 points above the finger, so a finger at (200, 300) holds it at (200,
    // 350). The rest of the method runs only for the event in which it reaches its silhouette.
    if (!levels::carryToSilhouette(m_items[std::size_t(n - 1)], {gp.x, gp.y + kItemLift},
                                   m_hitSprite, shadow)) {
        return;
    }
    levels::settleSilhouette(shadow);
    if (n == 2) {
        using namespace platform;
        // Item 2 keeps moving once placed: a 1 s rest, one full turn with three hops of 30 points
        // in 2 s, then 2 s of rest, a 5 s round.
        shadow->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(1),
            Spawn::create(RotateBy::create(2, -360), JumpBy::create(2, {0, 0}, 30, 3)),
            DelayTime::create(2))));
    }
    m_frame.praiseAt(shadow->getPosition());
    // Clears the rings first, then puts back those of items whose silhouette is still hidden, so
    // the item just placed loses its ring.
    m_frame.hideIndicators();
    for (int k = 1; k <= kItemCount; ++k) {
        if (!m_silhouettes[std::size_t(k - 1)]->isVisible())
            m_frame.showIndicator(k, kItemHome[k - 1], 0);
    }
    if (!m_task.countTo(kItemCount)) return;
    Random_Vocal();
    enterTool(kNet);
}

void SwimmingPoolClean_View7::endedPoolItem() {
    const int n = m_heldItem;
    Sprite* item = m_items[std::size_t(n - 1)];
    // m_heldItem keeps its last value, and starts at 1, so a release after a press on nothing also
    // gets here. This test keeps it from moving an item that is not being dragged.
    if (!isDragged(item)) return;
    item->setLocalZOrder(2);
    levels::dropSilhouetteItem(item, kItemHome[n - 1], m_silhouettes[std::size_t(n - 1)], m_frame);
    // The panel picture and the sway return 0.3 s after the release instead of at once. The wait
    // passed to bob is 0, so from now on the item sways in the plain 4 s round.
    item->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([this, item, n] {
                                         item->setTexture(pictureName("V7_PnlMoveItm_%d.png", n));
                                         if (n <= 2) bob(item, 0);
                                     })));
    for (int k = 1; k <= kItemCount; ++k) {
        if (!m_silhouettes[std::size_t(k - 1)]->isVisible())
            m_frame.showIndicator(k, kItemHome[k - 1], 0);
    }
}

// ---------------------------------------------------------------------------------------------
// Cleaning tools

void SwimmingPoolClean_View7::enterTool(int tool) {
    // Entered again for each tool although the task stays the same, because each tool counts its
    // own targets: 13 floating pieces, 4 vacuum spots, 3 brush spots and 3 puddles.
    m_task.enter(Task::Tools);
    m_currentTool = tool;
    levels::bringToolIn(m_tools[std::size_t(tool - 1)], kTools[tool - 1].home);
}

void SwimmingPoolClean_View7::beganTool(Vec2 gp) {
    Sprite* tool = m_tools[std::size_t(m_currentTool - 1)];
    if (!contains(tool, gp) || !isReady(tool)) return;
    levels::pickUpTool(tool, m_hitSprite);
    // A target's ring number is its index plus 1, which lets the move handlers hide the ring of
    // the spot being worked. Targets at opacity 0, such as wiped puddles, get no ring when the
    // tool is picked up again.
    auto ringsOn = [this](std::span<Sprite* const> targets) {
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (targets[i]->getOpacity() != 0)
                m_frame.showIndicator(int(i + 1), targets[i]->getPosition(), 0);
        }
    };
    switch (m_currentTool) {
        case kNet:
            m_frame.arrowHint()->setPosition(kNetArrowPlace);
            m_frame.arrowHint()->setVisible(true);
            break;
        case kVacuum: {
            auto* frames = platform::Animation::create();
            // Forward and back at 0.2 s a frame makes a 1.6 s loop. Frames 4 and 1 meet themselves
            // at the turns, so each holds for 0.4 s.
            for (int f : {1, 2, 3, 4, 4, 3, 2, 1})
                frames->addSpriteFrameWithFile(pictureName("V2_FloorDustTool_1_%d.png", f));
            frames->setDelayPerUnit(0.2f);
            tool->runAction(RepeatForever::create(platform::Animate::create(frames)));
            // Loops until stopEffects is called, either on release or when the last spot is done.
            play("wacumeClenerSound.mp3", /*loop=*/true);
            ringsOn(m_vacuumDirt);
            break;
        }
        case kBrush:
            ringsOn(m_brushDirt);
            break;
        default:
            ringsOn(m_puddles);
            break;
    }
}

void SwimmingPoolClean_View7::movedTool(Vec2 gp) {
    Sprite* tool = m_tools[std::size_t(m_currentTool - 1)];
    if (!isDragged(tool)) return;
    tool->setPosition(gp + kTools[m_currentTool - 1].follow);
    // Must be set before the tool's own handler runs, because that handler tests overlaps against
    // the hit sprite and puts particles at its place.
    m_hitSprite->setPosition(gp + kTools[m_currentTool - 1].hit);
    switch (m_currentTool) {
        case kNet:
            movedNet(gp);
            break;
        case kVacuum:
        case kBrush:
            movedScrubber(gp);
            break;
        default:
            movedWiper(gp);
            break;
    }
}

void SwimmingPoolClean_View7::movedNet(Vec2) {
    for (int n = 1; n <= kFloatingDirt; ++n) {
        Sprite* dirt = m_floatingDirt[std::size_t(n - 1)];
        // A hidden piece is already in the net, so it can't be counted twice. There is no early
        // return, so one event may catch several overlapping pieces.
        if (!dirt->isVisible() || !levels::overlaps(m_hitSprite, dirt)) continue;
        levels::soundGate(m_hitSprite, 3.81f, "NetWaterSound.mp3");
        m_frame.arrowHint()->setVisible(false);
        dirt->setVisible(false);
        m_netCopies[std::size_t(n - 1)]->setVisible(true);
        m_task.count();
    }
    // Tested after the loop because of those multiple catches: with 11 pieces in the net and the
    // last two touched together, the count goes to 13 and the finish runs once for the event.
    if (m_task.progress() != kFloatingDirt) return;
    stopEffects();
    m_frame.praiseAt(kNetPraisePlace);
    Random_Vocal();
    levels::sendNetAway(m_tools[kNet - 1], [this] { enterTool(kVacuum); });
}

void SwimmingPoolClean_View7::movedScrubber(Vec2) {
    const bool vacuum = m_currentTool == kVacuum;
    // A span hides the differing array sizes, 4 spots or 3, and its size is also the count that
    // finishes the tool.
    std::span<Sprite* const> targets =
        vacuum ? std::span<Sprite* const>(m_vacuumDirt) : std::span<Sprite* const>(m_brushDirt);
    m_dust->setPosition(m_hitSprite->getPosition());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Sprite* dirt = targets[i];
        // A spot that is out of reach or can wear no further is passed over, so the search goes on
        // to the next one.
        if (!levels::overlaps(m_hitSprite, dirt) || !levels::canWear(dirt, kScrub)) continue;
        levels::particleGate(m_dust, 0.8f);
        if (!vacuum) levels::soundGate(m_hitSprite, 1.72f, "Toilet Cleaning Brush.mp3");
        m_frame.hideIndicator(int(i + 1));
        if (levels::wearOpacity(dirt, kScrub)) {
            // The praise must come before parking, which overwrites the position it is shown at.
            // Parking then takes the cleared spot out of the hit sprite's way.
            m_frame.praiseAt(dirt->getPosition());
            dirt->setPosition(kParked);
            if (m_task.countTo(int(targets.size()))) toolFinished();
        }
        return;  // the first worked spot only
    }
}

void SwimmingPoolClean_View7::movedWiper(Vec2) {
    m_floorWater->setPosition(m_hitSprite->getPosition());
    for (int n = 1; n <= kPuddles; ++n) {
        Sprite* puddle = m_puddles[std::size_t(n - 1)];
        // A wiped puddle stays where it was with opacity 0, so the ready test is what keeps it
        // from being wiped and counted again.
        if (!levels::overlaps(m_hitSprite, puddle) || !isReady(puddle)) continue;
        levels::soundGate(m_hitSprite, 0.42f, "Web_Clean.mp3");
        levels::particleGate(m_floorWater, 0.1f);
        m_frame.hideIndicator(n);
        if (levels::wearScale(puddle)) {
            m_frame.praiseAt(puddle->getPosition());
            puddle->setOpacity(0);
            if (m_task.countTo(kPuddles)) toolFinished();
        }
        return;
    }
}

// Reached for the vacuum, brush and wiper; the net finishes in movedNet. The vacuum leads to the
// brush, the brush to the wiper and the wiper to draining, each begun only from the callback of
// the outgoing tool's exit.
void SwimmingPoolClean_View7::toolFinished() {
    if (m_currentTool != kWiper) stopEffects();
    Random_Vocal();
    Sprite* tool = m_tools[std::size_t(m_currentTool - 1)];
    if (m_currentTool == kWiper) {
        levels::sendToolAway(tool, {1500, 0}, [this] { enterDrain(); });
    } else {
        const int next = m_currentTool + 1;
        levels::sendToolAway(tool, {1500, 0}, [this, next] { enterTool(next); });
    }
}

void SwimmingPoolClean_View7::endedTool() {
    Sprite* tool = m_tools[std::size_t(m_currentTool - 1)];
    // Ignores releases that end a touch without a held tool, including presses that missed it.
    if (!isDragged(tool)) return;
    if (m_currentTool == kVacuum) tool->stopAllActions();  // the animation stays on its frame
    if (m_currentTool != kWiper) stopEffects();
    m_frame.hideIndicators();
    levels::releaseTool(tool, kTools[m_currentTool - 1].home, m_hitSprite, kToolPulse);
}

// ---------------------------------------------------------------------------------------------
// Draining and refilling

void SwimmingPoolClean_View7::enterDrain() {
    m_task.enter(Task::Drain);
    m_tapHint->setPosition(kDrainHint);
    m_tapHint->setVisible(true);
    m_oldWater->setOpacity(kReady);
}

// Timed from the tap: at 0.5 s the old water starts shrinking, at 3.5 s it is gone and the refill
// task begins, at 4 s the pipe slides in, and at 4.5 s the handle becomes ready. The press is
// tested against the hint and not the water.
void SwimmingPoolClean_View7::beganDrain(Vec2 gp) {
    if (!contains(m_tapHint, gp) || !isReady(m_oldWater)) return;
    m_waterParticle->stopSystem();
    play(sounds::kTap);
    m_tapHint->setVisible(false);
    // The task stays Drain for another 3.5 s, so this is what stops a second tap from starting the
    // sequence twice.
    m_oldWater->setOpacity(kWaiting);
    m_background->runAction(Sequence::create(
        DelayTime::create(0.5f), CallFunc::create([this] {
            play("NetWaterSound.mp3", /*loop=*/true);
            m_oldWater->runAction(ScaleTo::create(3, 0));
        }),
        DelayTime::create(3), CallFunc::create([this] {
            stopEffects();
            m_frame.praiseAt(m_oldWater->getPosition());
            Random_Vocal();
            // The task changes before the pipe is there. Presses until then fail in beganRefill,
            // since the handle is still waiting.
            m_task.enter(Task::Refill);
            m_pipe->runAction(Sequence::create(
                DelayTime::create(0.5f), CallFunc::create([] { play(sounds::kPanelEntry); }),
                MoveTo::create(0.5f, {0, m_pipe->getPositionY()}), CallFunc::create([this] {
                    m_handle->setOpacity(kReady);
                    m_tapHint->setPosition(kHandleHint);
                    m_tapHint->setVisible(true);
                })));
        })));
}

// Timed from the tap: at 0.5 s the flow starts, at 4.5 s the new water is full, at 5.5 s the pipe
// leaves and at 6 s the crack task begins. The pipe's 5 s delay must stay longer than the water's
// 4 s growth, or it would leave while still pouring.
void SwimmingPoolClean_View7::beganRefill(Vec2 gp) {
    if (!contains(m_tapHint, gp) || !isReady(m_handle)) return;
    play(sounds::kTap);
    m_tapHint->setVisible(false);
    m_handle->setOpacity(kWaiting);
    m_background->runAction(Sequence::create(
        DelayTime::create(0.5f), CallFunc::create([this] {
            using namespace platform;
            m_flow->resetSystem();
            play("NetWaterSound.mp3", /*loop=*/true);
            m_handle->runAction(RepeatForever::create(RotateBy::create(1, 360)));
            m_newWater->runAction(Sequence::create(ScaleTo::create(4, 1), CallFunc::create([this] {
                                                       m_flow->stopSystem();
                                                       stopEffects();
                                                       // The spin repeats without end, so it has to be
                                                       // stopped by hand.
                                                       m_handle->stopAllActions();
                                                       m_waterParticle->resetSystem();
                                                       m_frame.praiseAt(m_newWater->getPosition());
                                                       Random_Vocal();
                                                   })));
            m_pipe->runAction(Sequence::create(
                DelayTime::create(5), CallFunc::create([] { play(sounds::kPanelExit); }),
                MoveTo::create(0.5f, kPipePlace), CallFunc::create([this] { enterPoolCrack(); })));
        })));
}

// ---------------------------------------------------------------------------------------------
// The three close-ups

void SwimmingPoolClean_View7::enterPoolCrack() {
    m_task.enter(Task::PoolCrack);
    m_tapHint->setPosition(kCrackHint);
    m_tapHint->setVisible(true);
    m_poolCrack->setOpacity(kReady);
}

void SwimmingPoolClean_View7::beganPopupTrigger(Vec2 gp) {
    // Tests and acts in one: on a hit it also sets the trigger back to waiting and hides the hint,
    // so the same close-up can't be opened twice. Here the press must hit the scene sprite itself,
    // not the hint.
    auto tapped = [this, gp](Sprite* trigger) {
        if (!contains(trigger, gp) || !isReady(trigger)) return false;
        play(sounds::kTap);
        trigger->setOpacity(kWaiting);
        m_tapHint->setVisible(false);
        return true;
    };
    // Only one of the three is ready at a time, as each is readied after the previous close-up has
    // closed, so no look at the task is needed.
    if (tapped(m_poolCrack)) {
        SwimingPoolPopupOpen();
    } else if (tapped(m_tub)) {
        TubPopupOpen();
    } else if (tapped(m_chairDirt)) {
        ChairPopupOpen();
    }
}

void SwimmingPoolClean_View7::SwimingPoolPopupOpen() {
    // From here on the rings are drawn above every close-up (the tub's spots need them).
    m_frame.setIndicatorsGlobalZ(kRingsAbovePopups);
    // The first callback praises the repaired place in the scene; the second, which runs later,
    // readies the tub. Keeping them apart lets the praise show before the next hint appears.
    m_crackPopup.open(
        [this] {
            m_frame.praiseAt(m_poolCrack->getPosition());
            Random_Vocal();
        },
        [this] {
            m_task.enter(Task::Tub);
            m_tub->setOpacity(kReady);
            m_tapHint->setPosition(kTubHint);
            m_tapHint->setVisible(true);
        });
}

void SwimmingPoolClean_View7::TubPopupOpen() {
    m_tubPopup.open(
        [this] {
            m_frame.praiseAt(m_tub->getPosition());
            Random_Vocal();
        },
        [this] {
            m_task.enter(Task::Chair);
            m_chairDirt->setOpacity(kReady);
            m_tapHint->setPosition(kChairHint);
            m_tapHint->setVisible(true);
        });
}

void SwimmingPoolClean_View7::ChairPopupOpen() {
    // Last of the close-ups, so its second callback opens the decoration panel and readies no
    // further trigger.
    m_chairPopup.open(
        [this] {
            m_frame.praiseAt(m_chairDirt->getPosition());
            Random_Vocal();
        },
        [this] { enterDecoration(); });
}

// ---------------------------------------------------------------------------------------------
// Decoration

void SwimmingPoolClean_View7::enterDecoration() {
    m_task.enter(Task::Decoration);
    m_deco.openSidePanel(m_frame, levels::PanelOpening::Slide);
}

// Shows the chosen design in its slot; category 3 with design 2 gives V7_Deco_UseItms_3_2.png.
// Category 1 changes at once, while the others send a copy flying from the list and change only
// when it lands.
void SwimmingPoolClean_View7::applyDesign(int c, int d, float listY) {
    const std::string picture = pictureName("V7_Deco_UseItms_%d_%d.png", c, d);
    Sprite* slot = m_slots[std::size_t(c - 1)];
    if (c == 1) {
        slot->setVisible(true);
        slot->setTexture(picture);
        m_frame.praiseAt(slot->getPosition());
        Random_Vocal();
    } else {
        m_deco.flyFullSizeCopy(picture, listY, kCopyRise, slot->getPosition(),
                               [this, c, slot, picture] {
                                   // The new piece at (300, 897) takes the room of placed items 4
                                   // and 5, which stand on either side at x 242 and 360, so these
                                   // are hidden as it appears.
                                   if (c == 3) {
                                       m_silhouettes[3]->setVisible(false);
                                       m_silhouettes[4]->setVisible(false);
                                   }
                                   slot->setTexture(picture);
                                   slot->setVisible(true);
                                   m_frame.praiseAt(slot->getPosition());
                                   Random_Vocal();
                               });
    }
    slot->setOpacity(kReady);  // decorated at the tap, before any copy lands
}
