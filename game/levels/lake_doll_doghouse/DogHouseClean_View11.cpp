/*
 * Runs a cleaning level in three stages: trash goes into a dustbin, ten tools are used in a fixed
 * order, then five slots are decorated. m_task selects which stage gets each touch. In the tool
 * stage, PanelToolcome brings a tool in, pickUpTool marks its targets, and dragTool moves it and
 * calls its work function, which detects the end and normally goes through leave to nextTool.
 * Opacity and tag are the state of tools and spots, so their order of change matters. m_progress
 * is shared by the counting tools and has to be zero before each of them starts.
 */
#include "game/levels/lake_doll_doghouse/DogHouseClean_View11.hpp"

#include <algorithm>

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelLayout.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/RingTargets.hpp"
#include "game/levels/common/Sprites.hpp"
#include "game/levels/common/ToolAnimations.hpp"
#include "game/levels/common/ToolMoves.hpp"
#include "game/levels/common/TowelWipe.hpp"
#include "game/levels/common/Wear.hpp"

using namespace platform;
using levels::addSprite;
using levels::isDragged;
using levels::isReady;
using levels::kCleared;
using levels::kDragged;
using levels::kNotDragged;
using levels::kParked;
using levels::kReady;
using levels::kWaiting;
using levels::overlaps;
using levels::pictureName;
using levels::play;

namespace {

// Indexed by decoration category minus one. Slots 2 and 3 sit almost on top of each other because
// they are the bowl and the food in it.
constexpr Vec2 kSlotPositions[] = {{317, 254}, {318, 292}, {318, 337}, {320, 865}, {314, 686}};
// The index is the piece number minus one, and the indicators use the same numbers.
constexpr Vec2 kTrashPositions[] = {{384, 472}, {406, 311}, {63, 373},  {481, 286},
                                    {168, 263}, {339, 211}, {180, 378}, {83, 174},
                                    {597, 293}, {83, 321},  {257, 459}, {580, 391}};
// One place for each trash piece. The last six repeat the first six, so pieces 1 and 7 share {76,
// 115}.
constexpr Vec2 kBinCopyPositions[] = {{76, 115}, {69, 114}, {62, 125}, {78, 134},
                                      {77, 134}, {82, 136}, {76, 115}, {69, 114},
                                      {62, 125}, {78, 134}, {77, 134}, {82, 136}};
constexpr Vec2 kPooCopyPosition{69, 114};
constexpr Vec2 kDustbinHome{559, 112};
constexpr Vec2 kArrowHintPosition{555, 246};
constexpr Vec2 kTreePositions[] = {{110, 128}, {31, 296}, {435, 177}};
constexpr Vec2 kPuddlePositions[] = {{301, 370}, {352, 106}};
constexpr Vec2 kPooPositions[] = {{542, 342}, {36, 223}, {301, 299}};
constexpr Vec2 kTowelDustPositions[] = {{118, 581}, {544, 573}, {318, 758}, {318, 930}};
constexpr Vec2 kVacuumDirtPositions[] = {{344, 258}, {358, 129}, {244, 350}};
constexpr Vec2 kCobwebPositions[] = {{580, 802}, {29, 743}};
constexpr Vec2 kSpongePositions[] = {{447, 368}, {537, 140}};
constexpr int kFloorZ = 5;
constexpr int kSpotZ = 6;

// Tools: picture, home slot, and where the hit sprite and the tool ride from the finger.
struct DogTool {
    const char* picture;
    Vec2 home;
    Vec2 hitOffset;
    Vec2 toolOffset;
};
// Rows follow the tool numbers and are read as kTools[tool - 1]. nextTool just adds one, so this
// is also the order of play. With the finger at (300, 400), the third row puts the hit sprite at
// (250, 340) and the tool at (300, 450).
constexpr DogTool kTools[] = {
    {"V1_Spider_Machine.png", {200, 79}, {-100, 250}, {0, 0}},  // mirrored right of x 320
    {"V1_Towel.png", {539, 206}, {0, 50}, {0, 50}},
    {"V2_UseTool_WaterTool.png", {532, 374}, {-50, -60}, {0, 50}},
    {"V11_Poo_Tools.png", {318, 150}, {-30, -50}, {-25, -20}},
    {"V8_Tool_TreeRemover.png", {550, 314}, {-120, 25}, {50, 0}},
    {"V1_WaterSprey_1.png", {546, 287}, {-120, 0}, {0, 0}},
    {"V9_HousePop_WaterTool.png", {550, 277}, {0, 50}, {0, 50}},
    {"V2_FloorDustTool_1_1.png", {483, 191}, {-100, -50}, {0, 50}},
    {"V11_Pnl_FoodBowl.png", {498, 397}, {0, 50}, {0, 50}},
    {"V11_DogFood_Tool.png", {547, 264}, {0, 50}, {0, 50}},
};
constexpr int kToolZ = 10;
constexpr float kHomePulse = 0.9f;
// The cobweb tool works the side of the frame the finger is on: right of this x it is flipped
// and rides 150 to the right, its hit sprite 100 right of the finger instead of 100 left.
constexpr float kCobwebFlipX = 320;

// Wear per move event.
constexpr levels::OpacityWear kRubWear{/*step=*/1, /*minOpacity=*/5, /*clearAt=*/10};
// Same field order as kRubWear: step, minOpacity, clearAt. The vacuum uses it and works one dirt
// per move.
constexpr levels::OpacityWear kFirstOnlyWear{1, 10, 10};
constexpr float kRubGateSeconds = 0.8f;

// The food: where the dog-food tool pours, where it goes to pour, and the poured picture.
constexpr Rect kFoodRect{247, 297, 120, 70};
constexpr Vec2 kPourOffset{100, 200};  // from slot 2
constexpr Vec2 kFoodIndicator{321, 319};
constexpr float kPourSeconds = 3;
// Lets the rocking be stopped by itself while the sequence that runs the pour goes on, on the same
// sprite.
constexpr int kRockTag = 7;

constexpr float kFlyingCopyRise = 200;

void stopEffects() {
    // Ends all effects, not one clip. A clip that should be heard afterwards has to be played
    // after this call.
    AudioEngine::instance().stopAllEffects();
}

// "PooParticle.plist" running on a poo, 30 above its middle.
void addPooParticle(Sprite* poo) {
    ParticleSystem* smell = ParticleSystem::create("PooParticle.plist");
    const Size size = poo->getContentSize();
    smell->setPosition(size.width / 2, size.height / 2 + 30);
    // As a child of the poo, the particle moves and hides with it.
    poo->addChild(smell);
    smell->resetSystem();
}

}  // namespace

Scene* DogHouseClean_View11::createScene() {
    return levels::wrapLevelInScene<DogHouseClean_View11>(
        "DogHouseClean_View11: the dog house could not be built");
}

bool DogHouseClean_View11::init() {
    if (!Layer::init()) return false;
    m_currentTool = 1;
    m_frame.begin(this);
    m_frame.addBackground("V11_Background.png");
    // The yard comes before the decoration, which is given m_slots to watch, and the frame's begin
    // comes before both because they add to its game layer.
    buildYard();
    buildTools();
    buildDecoration();

    m_frame.addHitSprite();
    m_frame.addRoundIndicators(levels::kRoundIndicatorCount, "round_Indicator.png", /*z=*/15);
    for (int k = 1; k <= kTrashCount; ++k) {
        // The indicator number equals the trash piece number. The rings appear after 2 s.
        m_frame.showIndicator(k, kTrashPositions[k - 1], /*delaySeconds=*/2.0f);
    }
    m_frame.addArrowHint(kArrowHintPosition);
    m_frame.addFlippedHandHint();
    m_frame.addTapHint({371, 919});
    m_frame.addExtraPraiseParticles();
    m_frame.addPraiseParticle({320, 550}, /*globalZ=*/15);
    m_frame.addFallingStars();

    // Touches do nothing while m_task is Task::Start. ViewStart ends that by entering the trash
    // stage.
    levels::scheduleViewStart(this);
    m_frame.addBlackStrip();
    levels::bindLevelInput(this);
    return true;
}

void DogHouseClean_View11::buildYard() {
    Node* game = m_frame.gameLayer();
    addSprite(game, "V11_House.png", {320, 599}, 1);
    levels::addRow(m_slots, game, "V11_Deco_UseItms_%d_1.png", kSlotPositions, 2);
    // Marks each slot as not decorated yet. decorate sets kReady, which is how a filled slot is
    // told apart.
    for (Sprite* slot : m_slots) slot->setOpacity(kWaiting);
    // Slot 5 goes behind the house picture, which has z 1. Its reveal in decorate uses the same z
    // 0.
    m_slots[4]->setLocalZOrder(0);
    // Slot 2 is the food bowl's dark silhouette, slot 3 the food that is not poured yet.
    m_slots[1]->setVisible(false);
    // Blinks from the build on, although hidden. workFoodBowl stops it when the bowl is set down.
    levels::blinkDark(m_slots[1], 0.5f, /*light=*/100);
    // Overrides the waiting opacity from the loop above. workDogFood later fades this sprite in as
    // the food is poured.
    m_slots[2]->setOpacity(0);

    m_trash.addPieces(game, "V11_DustbinItm_%d.png", kTrashPositions, kFloorZ);
    m_trash.addDustbin(game, kDustbinHome, kBinCopyPositions);
    // This spare copy is for the poo scoop: dumpPoo lets it jump into the bin when the dustbin has
    // come back.
    m_trash.addExtraCopy("V11_Poo.png", kPooCopyPosition);
    m_trash.hideCopyOnLanding = true;
    m_trash.onBinned = [this](int) {
        if (!m_task.countTo(kTrashCount)) return;
        m_frame.randomVocal();
        // The count is cleared by the first callback and the tools start from the second. The
        // dustbin isn't finished with, as the poo scoop calls it back.
        m_trash.leave([this] { m_progress = 0; }, [this] { enterTools(); },
                      /*hideCopies=*/true);
    };

    levels::addRow(m_trees, game, "V11_Floor_Tree.png", kTreePositions, kFloorZ);
    levels::addRow(m_puddles, game, "V11_FloorWater.png", kPuddlePositions, kFloorZ);
    levels::addRow(m_poos, game, "V11_Poo.png", kPooPositions, kFloorZ);
    for (Sprite* poo : m_poos) addPooParticle(poo);
    levels::addRow(m_towelDust, game, "V11_TowelDust_%d.png", kTowelDustPositions, kSpotZ);
    levels::addRow(m_vacuumDirt, game, "V11_VaccumeDirt_%d.png", kVacuumDirtPositions, 2);
    levels::addRow(m_cobwebs, game, "V11_Spider_%d.png", kCobwebPositions, kSpotZ);
    levels::addRow(m_sponges, game, "V11_SpongeDirt.png", kSpongePositions, kSpotZ);
    for (std::size_t n = 0; n < m_sponges.size(); ++n) {
        const Size size = m_sponges[n]->getContentSize();
        // A child of its sponge and under the same index, so the water layer moves with the dirt
        // and shares its number.
        m_waterLayers[n] =
            addSprite(m_sponges[n], "V11_SpongeDirt_Water.png", {size.width / 2, size.height / 2});
        // Starts dry. workSpray raises this opacity and workWaterTool lowers it again.
        m_waterLayers[n]->setOpacity(0);
    }
}

void DogHouseClean_View11::buildTools() {
    Node* game = m_frame.gameLayer();
    for (int t = 1; t <= kToolCount; ++t) {
        m_tools[std::size_t(t - 1)] =
            levels::createTool(game, kTools[t - 1].picture, kTools[t - 1].home, kToolZ);
    }
    // The anchor is the point that setPosition places and that rotations turn around. For this
    // tool it is the bottom right corner, so the offsets in dragTool are measured from there.
    tool(CobwebTool)->setAnchorPoint({1, 0});
    // chopTree swings the remover around this point, at its right edge and a tenth of the way up.
    tool(TreeRemover)->setAnchorPoint({1, 0.1f});
    m_sprayParticle = levels::stoppedParticle(tool(Spray), "spraying.plist", {12, 169});
    m_scoopedPoo = addSprite(tool(PooScoop), "V11_Poo.png", {47, 62});
    // Rides on the scoop and is shown only while a poo is being carried.
    m_scoopedPoo->setVisible(false);
    addPooParticle(m_scoopedPoo);
    // Used by the towel and the vacuum. The cobweb tool has m_secondDust.
    m_dust = levels::stoppedParticle(game, "WhiteDustParticle.plist", kParked, 15);
    m_secondDust = levels::stoppedParticle(game, "WhiteDustParticle.plist", kParked, 15);
    m_puddleParticle = levels::stoppedParticle(game, "FloorWaterPart.plist", kParked, kFloorZ);
    m_foodParticle = levels::stoppedParticle(tool(DogFood), "DogFoodPart.plist", {30, 170}, 5);
}

void DogHouseClean_View11::buildDecoration() {
    m_deco.build(m_frame.gameLayer(),
                 levels::DecorationLook{"MainToolButton_11.png", "V11_Deco_MainThumb_%d.png",
                                        "V10_Deco_SubThumb_1_%d.png",
                                        "V11_Deco_SubPnlThumb_%d_%d.png", /*buttonZ=*/15,
                                        /*sidePanelZ=*/15, /*categoryZ=*/15, /*subPanelZ=*/16});
    // The decoration stage follows these sprites, so decorate has to change the slots themselves
    // and not replace them.
    m_deco.watchSlots(m_slots);
    m_deco.onDesignTaken = [this](int c, int d, float listY) { decorate(c, d, listY); };
    // Completing the level hangs on this callback alone. The tool stage only opens the decoration.
    m_deco.onAllDecorated = [this] { m_frame.completeOnce(); };
}

void DogHouseClean_View11::ViewStart() {
    enterTrash();
}

void DogHouseClean_View11::enterTrash() {
    m_task.enter(Task::Trash);
    m_trash.comeIn(nullptr);
}

void DogHouseClean_View11::enterTools() {
    m_task.enter(Task::Tools);
    m_currentTool = 1;
    // The first tool doesn't come through nextTool, so it is brought in directly.
    PanelToolcome();
}

void DogHouseClean_View11::enterDecoration() {
    m_task.enter(Task::Decoration);
    m_deco.openSidePanel(m_frame, levels::PanelOpening::Slide);
}

// ---- Tools: hand-over, pick-up, drag, release, leaving ----

void DogHouseClean_View11::PanelToolcome() {
    // The poo scoop needs the dustbin back.
    if (m_currentTool == PooScoop) m_trash.comeBack();
    levels::bringToolIn(tool(m_currentTool), kTools[m_currentTool - 1].home);
}

void DogHouseClean_View11::pickUpTool(Vec2 p) {
    Sprite* current = tool(m_currentTool);
    // Work functions set a tool to kWaiting during their scripted moves, and this test is what
    // keeps it from being grabbed in the meantime.
    if (!isReady(current) || !levels::contains(current, p)) return;
    levels::pickUpTool(current, m_frame.hitSprite());
    switch (m_currentTool) {
        case CobwebTool:
            // Marks only what is left, so a tool put down halfway and picked up again doesn't
            // point at finished spots.
            m_frame.showIndicatorsOnSpotsLeft(m_cobwebs);
            break;
        case Towel:
            m_frame.showIndicatorsOnSpotsLeft(m_towelDust);
            break;
        case Wiper:
            m_frame.showIndicatorsOnSpotsLeft(m_puddles);
            break;
        case PooScoop:
            // A scoop that still carries a poo shows no rings: only the dustbin empties it.
            if (m_carryingPoo) break;
            // Scooped poos were set to kCleared, so asking for ready ones leaves them out.
            m_frame.showIndicatorsOnSpotsLeft(m_poos, /*onlyReady=*/true);
            break;
        case TreeRemover:
            m_frame.showIndicatorsOnSpotsLeft(m_trees);
            break;
        case Spray:
            m_sprayParticle->resetSystem();
            play("spray.mp3", /*loop=*/true);
            current->runAction(RotateTo::create(0.3f, -45));
            for (std::size_t i = 0; i < m_sponges.size(); ++i) {
                // The water layer is tested, not the sponge, because spraying leaves the sponge's
                // own opacity unchanged.
                if (m_waterLayers[i]->getOpacity() != kReady)
                    m_frame.showIndicator(int(i + 1), m_sponges[i]->getPosition(), 0);
            }
            break;
        case WaterTool:
            m_frame.showIndicatorsOnSpotsLeft(m_sponges);
            break;
        case Vacuum:
            current->runAction(levels::vacuumAnimation());
            play("wacumeClenerSound.mp3", /*loop=*/true);
            m_frame.showIndicatorsOnSpotsLeft(m_vacuumDirt);
            break;
        case FoodBowl:
            // The place shows only while the bowl is held, and workFoodBowl accepts the bowl only
            // when it is visible.
            m_slots[1]->setVisible(true);  // the bowl's place
            break;
        default:
            // Only the dog-food tool is left for this case. It has one fixed target and so one
            // ring.
            m_frame.showIndicator(1, kFoodIndicator, 0);
            break;
    }
}

void DogHouseClean_View11::dragTool(Vec2 p) {
    Sprite* current = tool(m_currentTool);
    // This tag ends a drag from inside a work function: once it is kNotDragged, further moves of
    // the same finger stop here and the work can't run twice.
    if (!isDragged(current)) return;
    Sprite* hit = m_frame.hitSprite();
    const DogTool& t = kTools[m_currentTool - 1];
    if (m_currentTool == CobwebTool) {
        // These offsets replace the table's for this tool. A finger at (400, 300) gives hit (500,
        // 550) and a flipped tool at (550, 300), while (200, 300) gives hit (100, 550) and the
        // tool under the finger. Exactly 320 counts as left.
        const bool right = p.x > kCobwebFlipX;
        hit->setPosition(p + Vec2(right ? 100.0f : -100.0f, 250));
        current->setPosition(right ? p + Vec2(150, 0) : p);
        current->setFlippedX(right);
    } else {
        hit->setPosition(p + t.hitOffset);
        current->setPosition(p + t.toolOffset);
    }
    // The hit sprite has been moved by now. The work functions test overlaps against it and would
    // otherwise use the previous event's place.
    switch (m_currentTool) {
        case CobwebTool:
            rubSpots(m_cobwebs.data(), kCobwebCount, m_secondDust);
            break;
        case Towel:
            rubSpots(m_towelDust.data(), kTowelDustCount, m_dust);
            break;
        case Wiper:
            workWiper();
            break;
        case PooScoop:
            workPooScoop();
            break;
        case TreeRemover:
            workTreeRemover();
            break;
        case Spray:
            workSpray();
            break;
        case WaterTool:
            workWaterTool();
            break;
        case Vacuum:
            workVacuum();
            break;
        case FoodBowl:
            workFoodBowl();
            break;
        default:
            workDogFood();
            break;
    }
}

void DogHouseClean_View11::releaseTool() {
    Sprite* current = tool(m_currentTool);
    // A tool that finished its work during the drag has lost the tag, so nothing below runs for
    // it. Its work function has to stop its own sounds, particles and actions.
    if (!isDragged(current)) return;
    m_frame.hideIndicators();
    switch (m_currentTool) {
        case CobwebTool:
            // Undoes the mirroring of the right side before the tool goes home.
            current->setFlippedX(false);
            current->stopAllActions();
            // Set after the actions are stopped, so that none of them can turn the tool again.
            current->setRotation(0);
            break;
        case Spray:
            m_sprayParticle->stopSystem();
            stopEffects();
            // Turns back from the -45 degrees set at pick-up.
            current->runAction(RotateTo::create(0.3f, 0));
            break;
        case WaterTool:
            stopEffects();
            break;
        case Vacuum:
            // Stopping the animation would keep its last frame, so the rest picture is put back.
            current->setTexture(levels::kVacuumRestFrame);
            current->stopAllActions();
            stopEffects();
            break;
        case FoodBowl:
            // Reached only when the bowl was not placed. Once it is, the tag is gone and the slot
            // stays visible.
            m_slots[1]->setVisible(false);
            break;
        default:
            break;
    }
    levels::releaseTool(current, kTools[m_currentTool - 1].home, m_frame.hitSprite(), kHomePulse);
}

void DogHouseClean_View11::leave() {
    Sprite* current = tool(m_currentTool);
    // Tag and opacity together end the drag and block a new pick-up while the tool moves off.
    current->setTag(kNotDragged);
    current->setOpacity(kWaiting);
    switch (m_currentTool) {
        case CobwebTool:
        case Towel:
        case WaterTool:
            levels::sendToolAway(current, {-1000, 0}, [this] { nextTool(false); });
            break;
        case Wiper:
        case Vacuum:
            levels::sendToolAway(current, {1500, 0}, [this] { nextTool(true); });
            break;
        case PooScoop:
            // The dustbin's own exit resets the count.
            levels::sendToolAway(current, {1500, 0}, [this] { nextTool(false); });
            break;
        case TreeRemover:
            levels::sendToolOffRight(current, [this] { nextTool(true); });
            break;
        case Spray:
            // The wait of 0.5 s lets the 0.3 s turn started in workSpray finish before the tool
            // moves off.
            m_frame.background()->runAction(
                Sequence::create(DelayTime::create(0.5f), CallFunc::create([this, current] {
                                     levels::sendToolOffRight(current, [this] { nextTool(true); });
                                 })));
            break;
        default:
            // The food bowl and the dog-food tool don't come through here: their work functions
            // start the next step themselves.
            break;
    }
}

void DogHouseClean_View11::nextTool(bool resetProgress) {
    // True follows tools that counted in m_progress. Cobweb, towel and water tool judge by opacity
    // and leave the count alone, so they pass false.
    if (resetProgress) m_progress = 0;
    // There is no upper limit here. None is needed because the last tool goes to enterDecoration
    // and doesn't call this.
    ++m_currentTool;
    PanelToolcome();
}

// ---- Tools 1 to 5 ----

void DogHouseClean_View11::rubSpots(Sprite* const* spots, int count, ParticleSystem* dust) {
    const levels::TowelWipe wipe{
        tool(m_currentTool), m_frame.hitSprite(), dust, {spots, std::size_t(count)}};
    // The rub's gate is the background: new touches wait 0.8 s, this drag goes on.
    wipe.wearSpots(
        {m_frame.background(), kRubGateSeconds, kRubWear},
        [this](int n) { m_frame.hideIndicator(n); },
        [this, spots](int n) {
            // Spot numbers start at 1, the array at 0.
            Sprite* spot = spots[n - 1];
            m_frame.praiseAt(spot->getPosition());
            // Moves the finished spot away from the play area, where the hit sprite could still
            // touch it.
            spot->setPosition(kParked);
        });
    // The end is read from the spots' opacity, so nothing is counted. Because leave clears the
    // drag tag, it is reached once per tool.
    if (!std::all_of(spots, spots + count,
                     [](const Sprite* s) { return s->getOpacity() == kCleared; })) {
        return;
    }
    m_frame.randomVocal();
    // releaseTool will skip this tool after leave, so the rubbing motion is ended and the angle
    // reset here.
    tool(m_currentTool)->stopAllActions();
    tool(m_currentTool)->setRotation(0);
    leave();
}

void DogHouseClean_View11::workWiper() {
    Sprite* hit = m_frame.hitSprite();
    // The particle follows the hit sprite even when no puddle is touched, so it is in place when
    // it restarts.
    m_puddleParticle->setPosition(hit->getPosition());
    for (int n = 1; n <= kPuddleCount; ++n) {
        Sprite* puddle = m_puddles[std::size_t(n - 1)];
        if (!isReady(puddle) || !overlaps(hit, puddle)) continue;
        levels::soundGate(hit, 0.42f, "Web_Clean.mp3");
        // With no clip the gate is only a timer: it keeps the particle from restarting on each
        // move event, which would cut it off at its start.
        if (levels::soundGate(m_puddleParticle, 0.1f, nullptr)) m_puddleParticle->resetSystem();
        m_frame.hideIndicator(n);
        if (levels::wearScale(puddle)) {
            m_frame.praiseAt(puddle->getPosition());
            // Makes isReady fail for this puddle, so the next move event can reach the one after
            // it.
            puddle->setOpacity(kCleared);
            if (++m_progress == kPuddleCount) {
                m_frame.randomVocal();
                leave();
            }
        }
        return;  // one puddle per move, puddle 1 first
    }
}

void DogHouseClean_View11::workPooScoop() {
    Sprite* hit = m_frame.hitSprite();
    // Carrying survives a release: the flag stays set when the scoop goes home, and the player can
    // pick it up again and go on to the bin.
    if (!m_carryingPoo) {
        for (Sprite* poo : m_poos) {
            if (!overlaps(hit, poo) || !isReady(poo)) continue;
            play("shampoo  drop.mp3");
            m_frame.hideIndicators();
            m_carryingPoo = true;
            // The arrow is also the target. The drop test below checks the hit sprite against it,
            // not against the dustbin.
            m_frame.arrowHint()->setVisible(true);
            m_scoopedPoo->setVisible(true);
            // No longer ready, so the same poo can't be scooped twice.
            poo->setOpacity(kCleared);
            poo->setVisible(false);
            break;  // one poo at a time
        }
    }
    if (!m_carryingPoo || !overlaps(hit, m_frame.arrowHint())) return;
    m_frame.hideIndicators();
    m_carryingPoo = false;
    m_frame.arrowHint()->setVisible(false);
    Sprite* scoop = tool(PooScoop);
    // Takes the scoop out of the player's hand. The trip to the bin and back runs by itself.
    scoop->setTag(kNotDragged);
    scoop->setOpacity(kWaiting);
    // With the dustbin at its home (559, 112), this is (559, 362).
    const Vec2 overBin = m_trash.dustbin()->getPosition() + Vec2(0, 250);
    scoop->runAction(
        Sequence::create(Spawn::create(MoveTo::create(0.5f, overBin), RotateBy::create(0.5f, -25)),
                         CallFunc::create([this] { dumpPoo(); })));
}

void DogHouseClean_View11::dumpPoo() {
    m_scoopedPoo->setVisible(false);
    m_trash.jumpInExtra(m_frame, [this] {
        Sprite* scoop = tool(PooScoop);
        // Counted after the jump has ended. The first two poos send the scoop home and the third
        // ends the tool.
        if (++m_progress == kPooCount) {
            leave();
            m_frame.randomVocal();
            // The second callback is empty because leave already brings the next tool. The first
            // one clears the count that nextTool(false) leaves untouched.
            m_trash.leave([this] { m_progress = 0; }, {});
            return;
        }
        // The absolute turn to 0 undoes the -25 degrees from the way to the bin.
        scoop->runAction(
            Sequence::create(Spawn::create(RotateTo::create(0.5f, 0),
                                           MoveTo::create(0.5f, kTools[PooScoop - 1].home)),
                             CallFunc::create([scoop] {
                                 levels::pulse(scoop, kHomePulse);
                                 // Ready only on arrival, so the scoop can't be grabbed on its way
                                 // home.
                                 scoop->setOpacity(kReady);
                             })));
    });
}

void DogHouseClean_View11::workTreeRemover() {
    const int n = levels::ringTargetAt(m_frame, m_frame.hitSprite(), m_trees);
    // Numbers start at 1, and 0 means no tree was reached.
    if (n != 0) chopTree(n);
}

void DogHouseClean_View11::chopTree(int n) {
    Sprite* tree = m_trees[std::size_t(n - 1)];
    Sprite* remover = tool(TreeRemover);
    m_frame.hideIndicators();
    tree->setOpacity(kWaiting);
    remover->setTag(kNotDragged);
    remover->setOpacity(kWaiting);
    // Above the tools, which have z 10, so the tree is drawn in front of the remover.
    tree->setLocalZOrder(12);
    // For the first tree at (110, 128) this is (290, 88).
    remover->setPosition(tree->getPosition() + Vec2(180, -40));
    // Thirty cycles of 0.2 s last 6 s, longer than the tree stays in place. Each cycle ends where
    // it began, so the shaking adds no lasting shift to the flight.
    tree->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.1f, {-5, 0}), MoveBy::create(0.1f, {5, 0})), 30));
    // Five swings of 0.4 s take 2 s, the same as the first delay of the sequence below, which runs
    // alongside on the same sprite. Change both together.
    remover->runAction(
        Repeat::create(Sequence::create(RotateBy::create(0.2f, 50),
                                        EaseBackIn::create(RotateBy::create(0.2f, -50)),
                                        CallFunc::create([] { play("WoodCutSound.mp3"); })),
                       5));
    remover->runAction(Sequence::create(
        DelayTime::create(2.0f), CallFunc::create([tree] {
            // Cuts the sawing sound first. After the play call below it would silence the new clip
            // too.
            stopEffects();
            tree->runAction(Spawn::create(JumpBy::create(0.5f, {0, 0}, 400, 1),
                                          MoveBy::create(0.5f, {500, 400}),
                                          FadeTo::create(0.5f, 0)));
            play("FunnySFX_4.mp3");
        }),
        DelayTime::create(1.0f), CallFunc::create([this] {
            // The tree has flown off by now, so the praise goes to the hit sprite's place.
            m_frame.praiseAt(m_frame.hitSprite()->getPosition());
            m_frame.randomVocal();
        }),
        MoveTo::create(0.5f, kTools[TreeRemover - 1].home), CallFunc::create([this, remover] {
            // Counted when the remover is home again. Until then it stays waiting and can't be
            // picked up.
            if (++m_progress == kTreeCount) {
                leave();
                return;
            }
            levels::pulse(remover, 1.1f);
            remover->setOpacity(kReady);
        })));
}

// ---- Tools 6 to 10 ----

void DogHouseClean_View11::workSpray() {
    Sprite* hit = m_frame.hitSprite();
    int n = 0;
    for (std::size_t i = 0; i < m_sponges.size() && n == 0; ++i) {
        // The loop ends at the first match, so overlapping sponges are wetted one after the other
        // in number order.
        if (overlaps(hit, m_sponges[i]) && m_waterLayers[i]->getOpacity() <= 250) n = int(i + 1);
    }
    if (n == 0) return;
    Sprite* water = m_waterLayers[std::size_t(n - 1)];
    m_frame.hideIndicator(n);
    // One step per move event: at 249 the next move gives 250 and finishes the spot. The highest
    // input let through is 250, so the byte can't wrap around.
    water->setOpacity(std::uint8_t(water->getOpacity() + 1));
    if (water->getOpacity() < 250) return;
    // Jumps to the full value, which both the test above and the rings in pickUpTool take as done.
    water->setOpacity(kReady);
    m_frame.praiseAt(m_sponges[std::size_t(n - 1)]->getPosition());
    if (++m_progress < kSpongeCount) return;
    // Repeats what releaseTool does for the spray, because leave clears the tag and the release
    // then does nothing.
    stopEffects();
    m_frame.randomVocal();
    m_sprayParticle->stopSystem();
    tool(Spray)->runAction(RotateTo::create(0.3f, 0));
    leave();
}

void DogHouseClean_View11::workWaterTool() {
    Sprite* hit = m_frame.hitSprite();
    for (std::size_t i = 0; i < m_sponges.size(); ++i) {
        Sprite* dirt = m_sponges[i];
        // There is no return in this loop, so one move can clean both sponges. A cleared one falls
        // below 10 and is skipped.
        if (!overlaps(hit, dirt) || dirt->getOpacity() < 10) continue;
        // The steam's gate is the background: new touches wait 1.97 s, this drag goes on.
        levels::soundGate(m_frame.background(), 1.97f, "spa_steam machine.mp3");
        m_frame.hideIndicator(int(i + 1));
        levels::loseOpacity(dirt, 1);
        // Fades the water together with the dirt it lies on.
        levels::loseOpacity(m_waterLayers[i], 1);
        // At 11 the move brings it to 10, and the sponge is finished in the same event.
        if (dirt->getOpacity() > 10) continue;
        dirt->setOpacity(kCleared);
        m_frame.praiseAt(dirt->getPosition());
        dirt->setPosition(kParked);
        m_waterLayers[i]->setOpacity(kCleared);
        m_waterLayers[i]->setPosition(kParked);
    }
    // Names the two sponges directly, so another entry in kSpongePositions would need a test here
    // too.
    if (m_sponges[0]->getOpacity() != kCleared || m_sponges[1]->getOpacity() != kCleared) return;
    stopEffects();
    m_frame.randomVocal();
    leave();
}

void DogHouseClean_View11::workVacuum() {
    Sprite* hit = m_frame.hitSprite();
    // The dust follows the hit sprite all the time, though it restarts only over dirt that can
    // still be worn.
    m_dust->setPosition(hit->getPosition());
    for (int n = 1; n <= kVacuumDirtCount; ++n) {
        Sprite* dirt = m_vacuumDirt[std::size_t(n - 1)];
        if (!overlaps(hit, dirt) || !levels::canWear(dirt, kFirstOnlyWear)) continue;
        // Restarts the dust at intervals of at least 0.8 s, so that a cloud can be seen before the
        // next one begins.
        if (levels::soundGate(m_dust, 0.8f, nullptr)) m_dust->resetSystem();
        m_frame.hideIndicator(n);
        if (levels::wearOpacity(dirt, kFirstOnlyWear)) {
            m_frame.praiseAt(dirt->getPosition());
            dirt->setPosition(kParked);
            if (++m_progress == kVacuumDirtCount) {
                stopEffects();
                m_frame.randomVocal();
                leave();
            }
        }
        return;  // one dirt per move, the first in number order
    }
}

void DogHouseClean_View11::workFoodBowl() {
    Sprite* place = m_slots[1];
    if (!place->isVisible() || !overlaps(m_frame.hitSprite(), place)) return;
    // Ends the blinking begun in buildYard. The colour is then set to white because the blink may
    // stop while the picture is dark.
    place->stopAllActions();
    place->setColor(Color3B::WHITE);
    place->setScale(0.5f);
    play(levels::sounds::kToolEntry);
    place->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)));
    Sprite* bowl = tool(FoodBowl);
    // Without the tag, releaseTool does nothing for the bowl. Otherwise it would hide the place
    // and send the parked tool home.
    bowl->setTag(kNotDragged);
    // The slot sprite stands in for the bowl from here on, so the tool itself disappears.
    bowl->setOpacity(0);
    bowl->setPosition(kParked);
    // Waits as long as the place takes to grow to full size, then praises and moves on. The
    // background runs it because the bowl has been parked.
    m_frame.background()->runAction(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([this, place] {
                             m_frame.praiseAt(place->getPosition());
                             m_frame.randomVocal();
                             nextTool(false);
                         })));
}

void DogHouseClean_View11::workDogFood() {
    Sprite* pourer = tool(DogFood);
    // The food rectangle is fixed: it does not follow the bowl's picture.
    if (!m_frame.hitSprite()->getBoundingBox().intersectsRect(kFoodRect)) return;
    m_frame.hideIndicators();
    pourer->setTag(kNotDragged);
    pourer->setOpacity(kWaiting);
    Sprite* food = m_slots[2];
    // With slot 2 at (318, 292), the tool pours from (418, 492).
    const Vec2 pourAt = m_slots[1]->getPosition() + kPourOffset;
    // Runs 5 s in all: 0.5 s to tilt and move, 3 s of pouring, 0.5 s of rest, 0.5 s upright and
    // 0.5 s to leave. The decoration opens at its end.
    pourer->runAction(
        Sequence::create(Spawn::create(RotateBy::create(0.5f, -70), MoveTo::create(0.5f, pourAt)),
                         CallFunc::create([this, pourer, food] {
                             m_foodParticle->resetSystem();
                             play("TeaFalling.mp3", /*loop=*/true);
                             // An endless action can't be a step of a sequence, so the rocking
                             // runs beside it. Each cycle turns 20 degrees back and forth and adds
                             // up to zero.
                             Action* rock = RepeatForever::create(
                                 Sequence::create(EaseBackIn::create(RotateBy::create(0.5f, -20)),
                                                  EaseBackOut::create(RotateBy::create(0.5f, 20))));
                             rock->setTag(kRockTag);
                             pourer->runAction(rock);
                             // Takes the same time as the delay after it, so the food is fully
                             // visible when the pouring stops.
                             food->runAction(FadeTo::create(kPourSeconds, kReady));
                         }),
                         DelayTime::create(kPourSeconds), CallFunc::create([this, pourer] {
                             stopEffects();
                             m_foodParticle->stopSystem();
                             m_frame.praiseAt(m_slots[1]->getPosition());
                             m_frame.randomVocal();
                             // Stops only the rocking. stopAllActions would also end this
                             // sequence, and the decoration would never open.
                             pourer->stopActionByTag(kRockTag);
                         }),
                         DelayTime::create(0.5f), RotateTo::create(0.5f, 0),
                         EaseBackIn::create(MoveTo::create(0.5f, Vec2(1500, pourAt.y))),
                         CallFunc::create([this] { enterDecoration(); })));
}

// ---- Decoration ----

void DogHouseClean_View11::decorate(int c, int d, float listY) {
    const std::string picture = pictureName("V11_Deco_UseItms_%d_%d.png", c, d);
    Sprite* slot = m_slots[std::size_t(c - 1)];
    // Taken from the table, not from the sprite, which may still be sliding in when another design
    // is tapped.
    const Vec2 place = kSlotPositions[c - 1];
    Node* game = m_frame.gameLayer();
    slot->setOpacity(kReady);  // decorated from the tap on
    switch (c) {
        case 1:
            slot->setTexture(picture);
            // Starts 1000 to the left, at (-683, 254), with the new picture already set.
            slot->setPosition(place - Vec2(1000, 0));
            play(levels::sounds::kToolEntry);
            slot->runAction(Sequence::create(EaseBackInOut::create(MoveTo::create(0.8f, place)),
                                             CallFunc::create([this, place] {
                                                 m_frame.praiseAt(place);
                                                 m_frame.randomVocal();
                                             })));
            break;
        case 2:
        case 3:
            play("spa_glitter.mp3");
            // The slot keeps its old picture until the flying copy lands, and the callback then
            // swaps it.
            m_deco.flyDesignCopy(
                picture, listY, kFlyingCopyRise, place,
                [this, slot, picture, place] {
                    slot->setTexture(picture);
                    slot->setVisible(true);
                    m_frame.praiseAt(place);
                    m_frame.randomVocal();
                },
                /*z=*/10);
            break;
        case 4:
            // The reveal shows the picture in this slot's place. The slot stays hidden but keeps
            // the kReady set above, so it still counts as decorated.
            slot->setVisible(false);
            m_slot4Reveal.reveal(game, picture, place, 2, {0, 0}, {1, 0}, [this, place] {
                m_frame.praiseAt(place);
                m_frame.randomVocal();
            });
            break;
        default:
            // A reveal that removes itself: nothing keeps a pointer to it.
            levels::ProgressReveal::pass(game, picture, place, 0, {1, 0}, {0, 1},
                                         [this, slot, picture, place] {
                                             // The slot takes over the picture once the reveal has
                                             // finished.
                                             slot->setTexture(picture);
                                             m_frame.praiseAt(place);
                                             m_frame.randomVocal();
                                         });
            break;
    }
}

// ---- Touch routing ----

void DogHouseClean_View11::began(const levels::LevelTouch& t) {
    // The stage is read anew for each event, so a touch that began in one stage can end in the
    // next.
    switch (m_task) {
        case Task::Trash:
            m_trash.pickUp(t.game, m_frame);
            break;
        case Task::Tools:
            pickUpTool(t.game);
            break;
        case Task::Decoration:
            m_deco.began(t.game, m_frame);
            break;
        case Task::Start:
            break;
    }
}

void DogHouseClean_View11::moved(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Trash:
            m_trash.drag(t.game, m_frame);
            break;
        case Task::Tools:
            dragTool(t.game);
            break;
        // The decoration stage takes no moves here. It works from the start and end points of the
        // touch.
        default:
            break;
    }
}

void DogHouseClean_View11::ended(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Trash:
            m_trash.release(m_frame);
            break;
        case Task::Tools:
            // Fine to call without a held tool: the tag test in releaseTool returns at once.
            releaseTool();
            break;
        case Task::Decoration:
            m_deco.ended(t.touch, m_beginPoint, m_currentPoint, m_frame);
            break;
        default:
            break;
    }
}
