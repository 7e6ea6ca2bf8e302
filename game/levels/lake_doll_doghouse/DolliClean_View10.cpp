/*
 * Runs the doll-house cleaning level as a chain of tasks: trash into a dustbin, seven tools in
 * turn, two wheel taps and a door popup, a floor-crack popup, then five decoration slots. Touches
 * are dispatched on m_task, and the two popups have handlers of their own. A sprite's opacity
 * doubles as its state: kReady accepts a touch, kWaiting does not yet, and kCleared means worked
 * off. Each stage starts the next from a callback, mostly once the last tool has left. m_progress
 * and m_popupStep are shared between stages, so they must be reset before the next stage that
 * counts with them.
 */
#include "game/levels/lake_doll_doghouse/DolliClean_View10.hpp"

#include <algorithm>

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelLayout.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/PopupTools.hpp"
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

constexpr Vec2 kSlotPositions[] = {{312, 811}, {469, 735}, {484, 581}, {229, 741}, {320, 579}};
constexpr int kSlotZ[] = {3, 2, 2, 2, 0};
// Design 5 is shown by two sprites: the slot itself at z 0 behind the doll, and this one.
// decorate() gives both the same picture.
constexpr Vec2 kSecondFivePosition{320, 320};
// Used twice with the same index, for the piece itself and for its indicator, so indicator k
// points at piece k.
constexpr Vec2 kTrashPositions[] = {{192, 486}, {171, 203}, {496, 555}, {189, 287}, {88, 342},
                                    {338, 236}, {40, 423},  {540, 588}, {42, 251},  {353, 839},
                                    {527, 400}, {532, 268}, {292, 151}};
constexpr Vec2 kBinCopyPositions[] = {{76, 115}, {69, 114}, {62, 125}, {78, 134}, {77, 134},
                                      {82, 136}, {76, 115}, {69, 114}, {62, 125}, {78, 134},
                                      {77, 134}, {82, 136}, {78, 134}};
constexpr Vec2 kDustbinHome{559, 112};
constexpr Vec2 kArrowHintPosition{555, 246};
constexpr int kTrashZ = 5;
// Cobwebs, towel dust, sprayed dirt and drops lie above the trash at 5. The vacuum dirt is added
// at z 1 instead, below the trash.
constexpr int kSpotZ = 6;

// Tools: picture, home slot, where the tool and the hit sprite ride relative to the finger, and
// the hit sprite's scale.
struct DollTool {
    const char* picture;
    Vec2 home;
    // Both offsets are added to the finger's position in movedTool(). With the cobweb tool and the
    // finger at (300, 400), the hit sprite goes to (220, 550) and the tool to (330, 320).
    Vec2 hitOffset;
    Vec2 toolOffset;
    // Applied at pick-up, because the tools share one hit sprite and it would otherwise keep the
    // previous tool's scale.
    float hitScale;
};
// Entry t - 1 belongs to tool number t, so the order here is the order of play and must match the
// Tool enum. The towel comes three times and the spray twice; each entry gets a sprite of its own.
constexpr DollTool kTools[] = {
    {"V1_Spider_Machine.png", {609, 122}, {-80, 150}, {30, -80}, 1},
    {"V1_Towel.png", {532, 258}, {0, 50}, {0, 50}, 1},
    {"V2_FloorDustTool_1_1.png", {495, 228}, {-100, -50}, {0, 50}, 1},
    {"V1_WaterSprey_1.png", {535, 249}, {-100, 100}, {0, 50}, 2.5f},
    {"V1_Towel.png", {535, 257}, {0, 50}, {0, 50}, 2},
    {"V1_WaterSprey_1.png", {533, 259}, {-100, 100}, {0, 50}, 2.5f},
    {"V1_Towel.png", {535, 257}, {0, 50}, {0, 50}, 1},
};
constexpr int kToolZ = 10;

constexpr Vec2 kCobwebPositions[] = {{393, 591}, {494, 814}, {124, 806}};
constexpr Vec2 kTowelDustPositions[] = {{76, 167}, {462, 198}, {419, 503}, {170, 564}};
constexpr Vec2 kVacuumDirtPositions[] = {{125, 382}, {424, 69}, {120, 86}, {426, 343}, {249, 234}};
constexpr Vec2 kSprayDirtPositions[] = {{227, 855}, {91, 570}};
// The first six places surround sprayed dirt 1 and the last six dirt 2. The grouping matters,
// since the drops are counted per dirt and take opacity from their own dirt only.
constexpr Vec2 kSprayDropPositions[] = {{211, 844}, {220, 876}, {252, 873}, {287, 855},
                                        {158, 849}, {186, 867}, {42, 571},  {56, 586},
                                        {73, 592},  {103, 591}, {136, 586}, {138, 560}};
constexpr Vec2 kWindowDropPositions[] = {{469, 779}, {442, 746}, {451, 705}, {479, 695},
                                         {502, 719}, {501, 759}, {475, 739}};
constexpr float kDropScale = 0.6f;

// Wear per move event.
constexpr levels::OpacityWear kRubWear{/*step=*/1, /*minOpacity=*/5, /*clearAt=*/10};
// A fully opaque spot loses 1 per move over it and counts as cleared at 10, so both wears need
// about 245 moves per spot.
constexpr levels::OpacityWear kVacuumWear{1, 10, 10};
constexpr int kDirtWipe = 42;    // six wipes take a sprayed dirt from 254 to 2
constexpr int kWindowWipe = 36;  // seven wipes take the window crack from 254 to 2
// Five wipes leave a sprayed dirt at 254 - 210 = 44, and six wipes leave the window crack at 254 -
// 216 = 38. Both are above this mark, so the last drop has to be wiped too. A change to the drop
// counts or wipe sizes must keep the final value at or below it.
constexpr int kWipedAt = 5;      // a wiped dirt at or below this is cleared
constexpr float kRubGateSeconds = 0.8f;
constexpr float kWipeGateSeconds = 0.79f;

constexpr Vec2 kWheel1Hint{333, 464};
constexpr Vec2 kWheel2Hint{529, 487};
constexpr Vec2 kDoorHint{229, 664};

// Popup tools ride 50 above the finger and leave 1500 to the left once their step is done.
constexpr Vec2 kPopupToolLift{0, 50};
// Added to the tool's place by the send-away step; unlike the level's own tools, the popup tools
// all leave by the same way.
constexpr Vec2 kPopupToolAway{-1500, 0};
// Door popup: each step's tool, home, hit-sprite offset and scale.
constexpr levels::PopupToolStep kDoorStepTable[] = {
    {"V1_WaterSprey_1.png", {526, 554}, {-100, 100}, 2.5f, kPopupToolLift, kPopupToolAway},
    {"V1_Towel.png", {526, 554}, {0, 50}, 1, kPopupToolLift, kPopupToolAway},
    {"V5_UseTool_CrackTube.png", {506, 523}, {-85, 55}, 1, kPopupToolLift, kPopupToolAway},
    {"V1_Towel.png", {525, 550}, {0, 50}, 1, kPopupToolLift, kPopupToolAway},
};
constexpr Vec2 kDoorIndicator{269, 688};
constexpr Vec2 kDoorClosedPraise{241, 649};

// Floor crack popup.
constexpr Vec2 kSeedPositions[] = {{164, 525}, {236, 538}, {304, 569}, {374, 530}, {443, 535}};
// The floor tools ride under the finger itself.
constexpr levels::PopupToolStep kFloorSteps[] = {
    {"V10_FloorCrackPop_Tool_1.png", {509, 707}, {-135, -100}, 1, {0, 0}, kPopupToolAway},
    {"V10_FloorCrackPop_Tool_2.png", {488, 730}, {-150, -150}, 1, {0, 0}, kPopupToolAway},
};
// Moves add up over several drags: 90 / 0.5 makes 180 moves over the crack, after which the bar
// jumps to 100.
constexpr float kTreeGrowthPerMove = 0.5f;
constexpr float kTreeGrown = 90;
constexpr Vec2 kFloorClosedPraise{517, 249};

constexpr float kFlyingCopyRise = 200;

// Ends all playing effects at once. The looped tool sounds are started without keeping an id, so
// they cannot be stopped one by one.
void stopEffects() {
    AudioEngine::instance().stopAllEffects();
}

}  // namespace

Scene* DolliClean_View10::createScene() {
    return levels::wrapLevelInScene<DolliClean_View10>(
        "DolliClean_View10: the doll house could not be built");
}

// Builds the level from back to front and wires the callbacks that move it on. The house comes
// before the trash and decoration set-up, which need its pieces and slots, and the popups come
// before their touch routes. Returns false only when the base layer fails.
bool DolliClean_View10::init() {
    if (!Layer::init()) return false;
    m_currentTool = 1;
    m_popupStep = 1;

    // Comes before all the build steps, since they add their sprites to the frame's game layer.
    m_frame.begin(this);
    m_frame.addBackground("V10_Background.png");
    buildHouse();
    buildDirt();
    buildTools();

    Node* game = m_frame.gameLayer();
    m_trash.addDustbin(game, kDustbinHome, kBinCopyPositions);
    m_trash.hideCopyOnLanding = true;
    m_trash.onBinned = [this](int) {
        // Counts landed pieces. The last one makes the bin leave and brings in the first tool;
        // m_progress goes back to 0 on the way, so the vacuum later counts its dirts from 0.
        if (++m_progress < kTrashCount) return;
        Random_Vocal();
        m_trash.leave([this] { m_progress = 0; }, [this] { bringTool(CobwebTool); },
                      /*hideCopies=*/true);
    };
    m_deco.build(game, levels::DecorationLook{"MainToolButton_10.png", "V10_Deco_MainThumb_%d.png",
                                              "V10_Deco_SubThumb_1_%d.png",
                                              "V10_Deco_SubThumb_%d_%d.png", /*buttonZ=*/15,
                                              /*sidePanelZ=*/15, /*categoryZ=*/15,
                                              /*subPanelZ=*/16});
    // Needs the slot pointers that buildHouse() stored. A slot counts as decorated by its opacity,
    // which decorate() sets.
    m_deco.watchSlots(m_slots);
    m_deco.onDesignTaken = [this](int c, int d, float listY) { decorate(c, d, listY); };
    m_deco.onAllDecorated = [this] { m_frame.completeOnce(); };

    m_frame.addHitSprite();
    m_frame.addRoundIndicators(levels::kRoundIndicatorCount, "round_Indicator.png", /*z=*/15,
                               /*scale=*/0.65f);
    for (int k = 1; k <= kTrashCount; ++k) {
        // Piece and indicator share the number k, so the hint for one piece can be hidden without
        // touching the others.
        m_frame.showIndicator(k, kTrashPositions[k - 1], /*delaySeconds=*/2.0f);
    }
    m_frame.addArrowHint(kArrowHintPosition);
    m_frame.addFlippedHandHint();
    m_frame.addTapHint({371, 919});
    m_frame.addExtraPraiseParticles();
    m_frame.addPraiseParticle({320, 550}, /*globalZ=*/15);
    m_frame.addFallingStars();

    buildDoorPopup();
    buildFloorPopup();

    levels::scheduleViewStart(this);
    m_frame.addBlackStrip();
    // The routes lead to the popup handlers, which get their points as pp, apart from the
    // game-layer points used by began() and moved().
    routeTouchPopups({&m_doorRoute, &m_floorRoute});
    levels::bindLevelInput(this);
    return true;
}

// Adds the doll house with everything that later stages unlock. Wheels, door dust and floor crack
// start at kWaiting, so taps on them do nothing until the stage before sets them to kReady.
void DolliClean_View10::buildHouse() {
    Node* game = m_frame.gameLayer();
    for (int k = 1; k <= kSlotCount; ++k) {
        Sprite* slot = addSprite(game, pictureName("V10_Deco_UseItm_%d_1.png", k),
                                 kSlotPositions[k - 1], kSlotZ[k - 1]);
        // Marks the slot as not decorated yet; decorate() raises it to kReady.
        slot->setOpacity(kWaiting);
        // Slot 5 shows its first picture from the start, together with m_secondFive. The other
        // four stay hidden until a design is chosen.
        slot->setVisible(k == 5);
        m_slots[std::size_t(k - 1)] = slot;
    }
    m_secondFive = addSprite(game, "V10_Deco_UseItm_5_1.png", kSecondFivePosition, 2);
    addSprite(game, "V10_Dolli_Shadow.png", {314, 458});
    addSprite(game, "V10_Dolli.png", {316, 658}, 1);
    m_wheel1 = addSprite(game, "V10_Wheel_1_1.png", {335, 466}, 1);
    m_wheel1->setOpacity(kWaiting);
    m_wheel2 = addSprite(game, "V10_Wheel_2_1.png", {498, 568});
    m_wheel2->setOpacity(kWaiting);
    m_doorDust = addSprite(game, "V10_DoliDoor_Dust.png", {215, 717}, 1);
    // Becomes tappable half a second after the second wheel is changed; the tap on it opens the
    // door popup.
    m_doorDust->setOpacity(kWaiting);
    // Left ready, unlike the floor crack, because the window spray treats a ready crack as one
    // that is still dry.
    m_windowCrack = addSprite(game, "V10_Doli_Window_Crack.png", {475, 734}, 1);
    m_doorCrack = addSprite(game, "V10_DoliDoor_Crack.png", {220, 671}, 1);
    m_floorCrack = addSprite(game, "V10_FloorCrack.png", {498, 185}, 1);
    m_floorCrack->setOpacity(kWaiting);
    m_grownTree = addSprite(game, "V10_Seed_UseTree.png", {494, 262}, 10);
    // Shown when the second floor tool has left, just before the popup closes over it.
    m_grownTree->setVisible(false);
    m_trash.addPieces(game, "V10_DustbinItm_%d.png", kTrashPositions, kTrashZ);
}

// Lays out what the tools work on. Array index k - 1 holds spot k, the same number its indicator
// uses.
void DolliClean_View10::buildDirt() {
    Node* game = m_frame.gameLayer();
    for (int k = 1; k <= kTowelDustCount; ++k) {
        m_towelDust[std::size_t(k - 1)] = addSprite(game, pictureName("V10_TowelDust_%d.png", k),
                                                    kTowelDustPositions[k - 1], kSpotZ);
    }
    for (int k = 1; k <= kSprayDirtCount; ++k) {
        m_sprayDirt[std::size_t(k - 1)] = addSprite(game, pictureName("V10_SprayDirt_%d.png", k),
                                                    kSprayDirtPositions[k - 1], kSpotZ);
    }
    for (int k = 1; k <= kCobwebCount; ++k) {
        m_cobwebs[std::size_t(k - 1)] =
            addSprite(game, pictureName("V10_Spider_%d.png", k), kCobwebPositions[k - 1], kSpotZ);
    }
    // Every drop drips on its own cycle (0.5 + 0.1 j s, j its number in its group).
    auto makeDrop = [game](Vec2 at, int j) {
        Sprite* made = addSprite(game, "DR_WaterDrop.png", at, kSpotZ);
        made->setScale(kDropScale);
        // The drip runs from the start even while the drop is hidden. Visibility is the state:
        // hidden means not sprayed yet, visible means wet and ready to be wiped.
        made->setVisible(false);
        // The 30 down and the instant 30 up cancel out, so a drop does not drift however often the
        // cycle repeats. Drop 6 waits 0.6 s and falls for 0.5 s, a cycle of 1.1 s.
        made->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f * float(j)),
                                                               MoveBy::create(0.5f, {0, -30}),
                                                               MoveBy::create(0.0f, {0, 30}))));
        return made;
    };
    for (int i = 0; i < kSprayDirtCount * kDropsPerDirt; ++i) {
        // The remainder restarts the drip number for the second dirt: i = 7 gives 7 % 6 + 1 = 2,
        // the second drop of dirt 2.
        m_sprayDrops[std::size_t(i)] = makeDrop(kSprayDropPositions[i], i % kDropsPerDirt + 1);
    }
    for (int j = 1; j <= kWindowDropCount; ++j) {
        m_windowDrops[std::size_t(j - 1)] = makeDrop(kWindowDropPositions[j - 1], j);
    }
    for (int k = 1; k <= kVacuumDirtCount; ++k) {
        m_vacuumDirt[std::size_t(k - 1)] = addSprite(game, pictureName("V10_VaccumeDirt_%d.png", k),
                                                     kVacuumDirtPositions[k - 1], 1);
    }
}

// Creates the seven tools and their particles. The particles are stopped at once, so nothing is
// emitted until resetSystem() is called.
void DolliClean_View10::buildTools() {
    Node* game = m_frame.gameLayer();
    for (int t = 1; t <= kToolCount; ++t) {
        m_tools[std::size_t(t - 1)] =
            levels::createTool(game, kTools[t - 1].picture, kTools[t - 1].home, kToolZ);
    }
    // The anchor is the lower right corner, so the position set during a drag places that corner
    // and any rotation turns about it.
    tool(CobwebTool)->setAnchorPoint({1, 0});
    auto particle = [game](const char* file) {
        ParticleSystem* made = ParticleSystem::create(file);
        made->setPosition(kParked);
        game->addChild(made, 15);
        made->stopSystem();
        return made;
    };
    m_dust = particle("DustParticle.plist");
    m_whiteDust = particle("WhiteDustParticle.plist");
    auto sprayParticle = [](Sprite* spray) {
        ParticleSystem* made = ParticleSystem::create("spraying.plist");
        // In the spray's own coordinates. As a child of the spray the particle follows the drag
        // without being moved itself.
        made->setPosition(12, 169);
        spray->addChild(made);
        made->stopSystem();
        return made;
    };
    m_dirtSprayParticle = sprayParticle(tool(DirtSpray));
    m_windowSprayParticle = sprayParticle(tool(WindowSpray));
}

void DolliClean_View10::buildDoorPopup() {
    m_doorPopup.build(this);
    Layer* popup = m_doorPopup.layer();
    addSprite(popup, "V10_DoliPopup.png", {317, 573});
    m_popupCrack1 = addSprite(popup, "V10_DoliPop_Crack_1.png", {256, 526});
    m_popupCrack2 = addSprite(popup, "V10_DoliPop_Crack_2.png", {256, 526});
    // Starts invisible and is faded in over the first crack by the third tool; the second dust
    // layer does the same for the first tool.
    m_popupCrack2->setOpacity(0);
    m_popupDust1 = addSprite(popup, "V10_DoliPop_Dust_1.png", {249, 570});
    m_popupDust2 = addSprite(popup, "V10_DoliPop_Dust_2.png", {249, 570});
    m_popupDust2->setOpacity(0);
    m_doorHit = m_doorPopup.addHitSprite(1);
    for (int s = 1; s <= kDoorSteps; ++s) {
        // Parked 1000 to the right of its home until bringPopupToolIn() fetches it when its step
        // starts.
        m_doorTools[std::size_t(s - 1)] = addSprite(popup, kDoorStepTable[s - 1].picture,
                                                    kDoorStepTable[s - 1].home + Vec2(1000, 0), 10);
    }
    m_doorSpray = ParticleSystem::create("spraying.plist");
    m_doorSpray->setPosition(12, 169);
    m_doorTools[0]->addChild(m_doorSpray);
    m_doorSpray->stopSystem();
}

// Builds the popup for sowing and watering: five hidden seeds, a tree shown as a progress bar, and
// two tools parked 1000 to the right of their homes.
void DolliClean_View10::buildFloorPopup() {
    m_floorPopup.build(this);
    Layer* popup = m_floorPopup.layer();
    addSprite(popup, "V10_FloorCrackPopUp.png", {317, 573});
    m_popupFloorCrack = addSprite(popup, "V10_FloorCrackPop_Crack.png", {283, 530});
    for (int k = 1; k <= kSeedCount; ++k) {
        Sprite* seed = addSprite(popup, "V10_FloorCrackPop_Seed.png", kSeedPositions[k - 1]);
        // A hidden seed is one that still has to be sown; movedFloorPopup() reads this flag.
        seed->setVisible(false);
        m_seeds[std::size_t(k - 1)] = seed;
    }
    m_treeBar = ProgressTimer::create(Sprite::create("V10_Popup_Tree.png"));
    m_treeBar->setType(ProgressTimer::Type::Bar);
    m_treeBar->setMidpoint({1, 0});
    m_treeBar->setBarChangeRate({0, 1});  // grows upward from the bottom
    m_treeBar->setPercentage(0);
    m_treeBar->setPosition(302, 640);
    popup->addChild(m_treeBar);
    m_floorHit = m_floorPopup.addHitSprite(1);
    for (int s = 1; s <= 2; ++s) {
        Sprite* made = addSprite(popup, kFloorSteps[s - 1].picture,
                                 kFloorSteps[s - 1].home + Vec2(1000, 0), 10);
        made->setOpacity(kWaiting);
        m_floorTools[std::size_t(s - 1)] = made;
    }
    m_seedParticle = ParticleSystem::create("SeedParticle.plist");
    m_seedParticle->setPosition(22, 115);
    m_floorTools[0]->addChild(m_seedParticle);
    m_seedParticle->stopSystem();
    m_waterParticle = ParticleSystem::create("FountainWaterToolPart.plist");
    m_waterParticle->setPosition(15, 61);
    m_floorTools[1]->addChild(m_waterParticle);
    m_waterParticle->stopSystem();
}

// Opens the level for play. Until it runs the task is Start, in which began(), moved() and ended()
// do nothing.
void DolliClean_View10::ViewStart() {
    m_task.enter(Task::Trash);
    m_trash.comeIn(nullptr);
}

void DolliClean_View10::Random_Vocal() {
    m_frame.randomVocal();
}

// Passes on either the end of the level or praise at a point. The point is unused when levelDone
// is true.
void DolliClean_View10::Tool_Complete_Particle(Vec2 point, bool levelDone) {
    if (levelDone) {
        m_frame.completeLevel();
    } else {
        m_frame.praiseAt(point);
    }
}

// ---- Tools ----

void DolliClean_View10::bringTool(int t) {
    m_task.enter(Task::Tools);
    m_currentTool = t;
    levels::bringToolIn(tool(t), kTools[t - 1].home);
}

// Starts a drag when the touch hits the current tool and that tool is ready. Then it shows hints
// on the spots still to do and starts the tool's sound, animation and particle.
void DolliClean_View10::beganTool(Vec2 p) {
    Sprite* current = tool(m_currentTool);
    if (!isReady(current) || !levels::contains(current, p)) return;
    levels::pickUpTool(current, m_frame.hitSprite());
    m_frame.hitSprite()->setScale(kTools[m_currentTool - 1].hitScale);
    switch (m_currentTool) {
        case CobwebTool:
            m_frame.showIndicatorsOnSpotsLeft(m_cobwebs);
            break;
        case Towel:
            m_frame.showIndicatorsOnSpotsLeft(m_towelDust);
            break;
        case Vacuum:
            current->runAction(levels::vacuumAnimation());
            play("wacumeClenerSound.mp3", /*loop=*/true);
            m_frame.showIndicatorsOnSpotsLeft(m_vacuumDirt);
            break;
        case DirtSpray:
            // A dirt with all six drops is at kWaiting and gets no hint when the spray is picked
            // up again. The towel that follows must hint at exactly those wet dirts, so it does
            // not ask for ready ones.
            m_frame.showIndicatorsOnSpotsLeft(m_sprayDirt, /*onlyReady=*/true);
            m_dirtSprayParticle->resetSystem();
            play("spray.mp3", /*loop=*/true);
            current->runAction(levels::sprayAnimation());
            break;
        case DirtTowel:
            m_frame.showIndicatorsOnSpotsLeft(m_sprayDirt);
            break;
        case WindowSpray:
            if (isReady(m_windowCrack)) m_frame.showIndicator(1, m_windowCrack->getPosition(), 0);
            m_windowSprayParticle->resetSystem();
            play("spray.mp3", /*loop=*/true);
            current->runAction(levels::sprayAnimation());
            break;
        default:
            m_frame.showIndicator(1, m_windowCrack->getPosition(), 0);
            break;
    }
}

// Moves the hit sprite before the tool's work is done, since the work methods test overlaps
// against its new place. A move without a picked-up tool is ignored.
void DolliClean_View10::movedTool(Vec2 p) {
    Sprite* current = tool(m_currentTool);
    if (!isDragged(current)) return;
    const DollTool& t = kTools[m_currentTool - 1];
    m_frame.hitSprite()->setPosition(p + t.hitOffset);
    current->setPosition(p + t.toolOffset);
    switch (m_currentTool) {
        case CobwebTool:
            rubSpots(m_cobwebs.data(), kCobwebCount, m_whiteDust);
            break;
        case Towel:
            rubSpots(m_towelDust.data(), kTowelDustCount, m_dust);
            break;
        case Vacuum:
            workVacuum();
            break;
        case DirtSpray:
            workDirtSpray();
            break;
        case DirtTowel:
            workDirtTowel();
            break;
        case WindowSpray:
            workWindowSpray();
            break;
        default:
            workWindowTowel();
            break;
    }
}

// Shared by the cobweb tool and the first towel. It wears the spots under the hit sprite, praises
// and parks each cleared one, and finishes the tool when all of them are at kCleared. It does not
// use m_progress.
void DolliClean_View10::rubSpots(Sprite* const* spots, int count, ParticleSystem* dust) {
    const levels::TowelWipe wipe{
        tool(m_currentTool), m_frame.hitSprite(), dust, {spots, std::size_t(count)}};
    // The rub's gate is the background: new touches wait 0.8 s, this drag goes on.
    wipe.wearSpots(
        {m_frame.background(), kRubGateSeconds, kRubWear},
        [this](int n) { m_frame.hideIndicator(n); },
        [this, spots](int n) {
            Sprite* spot = spots[n - 1];
            // Praise comes first, because parking the spot on the next line overwrites the
            // position it is shown at.
            Tool_Complete_Particle(spot->getPosition(), false);
            spot->setPosition(kParked);
        });
    // Asks the spots themselves instead of a counter, so the order in which they were cleared does
    // not matter.
    if (!std::all_of(spots, spots + count,
                     [](const Sprite* s) { return s->getOpacity() == kCleared; })) {
        return;
    }
    Random_Vocal();
    // Ends the rubbing motion and straightens the tool before it is sent away; stopping its
    // actions afterwards could also stop its exit.
    tool(m_currentTool)->stopAllActions();
    tool(m_currentTool)->setRotation(0);
    toolDone();
}

// Wears the vacuum dirt and counts cleared pieces in m_progress. The tool is done when the count
// reaches kVacuumDirtCount.
void DolliClean_View10::workVacuum() {
    Sprite* hit = m_frame.hitSprite();
    m_dust->setPosition(hit->getPosition());
    for (int k = 1; k <= kVacuumDirtCount; ++k) {
        Sprite* dirt = m_vacuumDirt[std::size_t(k - 1)];
        if (!overlaps(hit, dirt) || !levels::canWear(dirt, kVacuumWear)) continue;
        // The gate lets the dust restart at most once per 0.8 s. Restarting it on every move would
        // keep cutting the burst off at its beginning.
        if (levels::soundGate(m_dust, kRubGateSeconds, nullptr)) m_dust->resetSystem();
        m_frame.hideIndicator(k);
        if (levels::wearOpacity(dirt, kVacuumWear)) {
            Tool_Complete_Particle(dirt->getPosition(), false);
            // A parked dirt is out of the hit sprite's reach, so it is not counted a second time.
            dirt->setPosition(kParked);
            if (++m_progress == kVacuumDirtCount) {
                stopEffects();
                Random_Vocal();
                toolDone();
            }
        }
        return;  // one dirt per move, the first in number order
    }
}

// Reveals the drops under the hit sprite. m_dropCounters tells when one dirt is wet, m_progress
// when both are. With six drops on dirt 2 and four on dirt 1 the total is 10, so dirt 2 is praised
// but the spray stays.
void DolliClean_View10::workDirtSpray() {
    Sprite* hit = m_frame.hitSprite();
    if (overlaps(hit, m_sprayDirt[0]) && isReady(m_sprayDirt[0])) {
        m_frame.hideIndicator(1);
    } else if (overlaps(hit, m_sprayDirt[1]) && isReady(m_sprayDirt[1])) {
        m_frame.hideIndicator(2);
    }
    for (int n = 1; n <= kSprayDirtCount; ++n) {
        for (int j = 1; j <= kDropsPerDirt; ++j) {
            Sprite* d = drop(n, j);
            // Skipping visible drops makes each one count once, however often the spray passes
            // over it.
            if (d->isVisible() || !overlaps(hit, d)) continue;
            d->setVisible(true);
            ++m_progress;
            // The dirt is wet, and praised, on its sixth drop only.
            if (++m_dropCounters[std::size_t(n - 1)] != kDropsPerDirt) continue;
            Sprite* dirt = m_sprayDirt[std::size_t(n - 1)];
            dirt->setOpacity(kWaiting);
            Tool_Complete_Particle(dirt->getPosition(), false);
            Random_Vocal();
            if (m_progress >= kSprayDirtCount * kDropsPerDirt) {
                stopEffects();
                m_dirtSprayParticle->stopSystem();
                toolDone();
                // Leaves both loops at once, since the tool is already on its way out.
                return;
            }
        }
    }
}

// The reverse of the spray: each visible drop that is touched is hidden and takes 42 from its
// dirt. Hidden drops have no effect, so rubbing one place again does not clear a dirt.
void DolliClean_View10::workDirtTowel() {
    Sprite* hit = m_frame.hitSprite();
    if (overlaps(hit, m_sprayDirt[0]) && m_sprayDirt[0]->getOpacity() != kCleared) {
        m_frame.hideIndicator(1);
    } else if (overlaps(hit, m_sprayDirt[1]) && m_sprayDirt[1]->getOpacity() != kCleared) {
        m_frame.hideIndicator(2);
    }
    for (int n = 1; n <= kSprayDirtCount; ++n) {
        Sprite* dirt = m_sprayDirt[std::size_t(n - 1)];
        for (int j = 1; j <= kDropsPerDirt; ++j) {
            Sprite* d = drop(n, j);
            if (!d->isVisible() || !overlaps(hit, d)) continue;
            levels::soundGate(hit, kWipeGateSeconds, levels::sounds::kTowelRub);
            d->setVisible(false);
            // Read before the wipe, so the clearing branch below runs on the change to cleared and
            // not again afterwards.
            const bool wasCleared = dirt->getOpacity() == kCleared;
            levels::loseOpacity(dirt, kDirtWipe);
            // Cleared once, by the wipe that takes it to 5 or less; later moves find it at 0.
            if (wasCleared || dirt->getOpacity() > kWipedAt) continue;
            for (int i = 1; i <= kDropsPerDirt; ++i) drop(n, i)->setVisible(false);
            dirt->setOpacity(kCleared);
            stopEffects();
            Tool_Complete_Particle(dirt->getPosition(), false);
            Random_Vocal();
            // Index 2 - n is the other dirt: n = 1 looks at index 1 and n = 2 at index 0. The
            // towel leaves when both are cleared.
            if (m_sprayDirt[std::size_t(2 - n)]->getOpacity() == kCleared) {
                toolDone();
                return;
            }
            break;
        }
    }
}

// Works like the dirt spray with a single target. The seventh drop sets the crack to kWaiting, the
// 254 from which the towel's seven wipes count down.
void DolliClean_View10::workWindowSpray() {
    Sprite* hit = m_frame.hitSprite();
    if (overlaps(hit, m_windowCrack) && isReady(m_windowCrack)) m_frame.hideIndicator(1);
    for (Sprite* d : m_windowDrops) {
        if (d->isVisible() || !overlaps(hit, d)) continue;
        d->setVisible(true);
        if (++m_progress != kWindowDropCount) continue;
        m_windowSprayParticle->stopSystem();
        m_windowCrack->setOpacity(kWaiting);
        stopEffects();
        Tool_Complete_Particle(m_windowCrack->getPosition(), false);
        Random_Vocal();
        toolDone();
        return;
    }
}

// Each wiped drop takes 36 from the crack. As all seven are needed, the order of wiping is free.
void DolliClean_View10::workWindowTowel() {
    Sprite* hit = m_frame.hitSprite();
    if (overlaps(hit, m_windowCrack) && m_windowCrack->getOpacity() != kCleared) {
        m_frame.hideIndicator(1);
    }
    for (Sprite* d : m_windowDrops) {
        if (!d->isVisible() || !overlaps(hit, d)) continue;
        d->setVisible(false);
        levels::loseOpacity(m_windowCrack, kWindowWipe);
        levels::soundGate(hit, kWipeGateSeconds, levels::sounds::kTowelRub);
        if (m_windowCrack->getOpacity() > kWipedAt) continue;
        for (Sprite* other : m_windowDrops) other->setVisible(false);
        m_windowCrack->setOpacity(kCleared);
        stopEffects();
        Tool_Complete_Particle(m_windowCrack->getPosition(), false);
        Random_Vocal();
        toolDone();
        return;
    }
}

// The vacuum leaves to the right and the other tools to the left. nextTool() runs from the
// callback, so m_currentTool still names the leaving tool until then.
void DolliClean_View10::toolDone() {
    Sprite* current = tool(m_currentTool);
    const Vec2 away = m_currentTool == Vacuum ? Vec2(1500, 0) : Vec2(-1000, 0);
    levels::sendToolAway(current, away, [this] { nextTool(); });
}

void DolliClean_View10::nextTool() {
    // The cobweb tool and first towel do not count in m_progress. From the vacuum on it has to be
    // cleared, or its dirts would add to the spray's drops and end that step too early.
    if (m_currentTool >= Vacuum) m_progress = 0;
    if (m_currentTool < WindowTowel) {
        bringTool(m_currentTool + 1);
        return;
    }
    // After the last tool the wheels take over. Wheel 1 alone becomes ready; the other taps are
    // unlocked one by one.
    m_task.enter(Task::Wheels);
    m_wheel1->setOpacity(kReady);
    m_frame.tapHint()->setPosition(kWheel1Hint);
    m_frame.tapHint()->setVisible(true);
}

// Ends a drag that did not finish the tool: hints off, sound and animation off, tool back home.
// Work done so far stays in the spots' opacity, the drops and the counters, so the next drag goes
// on from there.
void DolliClean_View10::endedTool() {
    Sprite* current = tool(m_currentTool);
    if (!isDragged(current)) return;
    m_frame.hideIndicators();
    switch (m_currentTool) {
        case CobwebTool:
            current->stopAllActions();
            current->setRotation(0);
            break;
        case Vacuum:
            current->stopAllActions();
            // The running animation swaps the tool's picture, so stopping it may leave any frame;
            // this puts the resting one back. The sprays do the same.
            current->setTexture(levels::kVacuumRestFrame);
            stopEffects();
            break;
        case DirtSpray:
        case WindowSpray:
            (m_currentTool == DirtSpray ? m_dirtSprayParticle : m_windowSprayParticle)
                ->stopSystem();
            stopEffects();
            current->stopAllActions();
            current->setTexture(levels::kSprayRestFrame);
            break;
        default:
            break;
    }
    levels::releaseTool(current, kTools[m_currentTool - 1].home, m_frame.hitSprite());
}

// ---- Wheels and the door popup ----

void DolliClean_View10::beganWheels(Vec2 p) {
    auto changeWheel = [this](Sprite* wheel, const char* picture, Vec2 nextHint, Sprite* next) {
        m_frame.tapHint()->setVisible(false);
        wheel->setOpacity(kWaiting);
        play(levels::sounds::kTap);
        wheel->setTexture(picture);
        Tool_Complete_Particle(wheel->getPosition(), false);
        Random_Vocal();
        m_frame.background()->runAction(
            Sequence::create(DelayTime::create(0.5f), CallFunc::create([this, nextHint, next] {
                                 m_frame.tapHint()->setPosition(nextHint);
                                 m_frame.tapHint()->setVisible(true);
                                 next->setOpacity(kReady);
                             })));
    };
    if (isReady(m_wheel1) && levels::contains(m_wheel1, p)) {
        changeWheel(m_wheel1, "V10_Wheel_1_2.png", kWheel2Hint, m_wheel2);
    }
    if (isReady(m_wheel2) && levels::contains(m_wheel2, p)) {
        changeWheel(m_wheel2, "V10_Wheel_2_2.png", kDoorHint, m_doorDust);
    }
    if (isReady(m_doorDust) && levels::contains(m_doorDust, p)) {
        m_frame.tapHint()->setVisible(false);
        // Locked before the popup opens, so a second tap cannot open it again.
        m_doorDust->setOpacity(kWaiting);
        play(levels::sounds::kTap);
        DoorCrackPopupOpen();
    }
}

// Starts the four door steps. m_task stays Wheels while the popup is open and changes to
// FloorCrack when it has closed.
void DolliClean_View10::DoorCrackPopupOpen() {
    m_popupStep = 1;
    m_doorPopup.open(m_frame, 0.5f,
                     [this] { levels::bringPopupToolIn(m_doorTools[0], kDoorStepTable[0]); });
}

// Picks up the tool of the current step. The hint, looped sound and animation belong to the spray
// in step 1; the later steps make their sounds while moving.
void DolliClean_View10::beganDoorPopup(Vec2 pp) {
    Sprite* current = m_doorTools[std::size_t(m_popupStep - 1)];
    if (!levels::pickPopupTool(current, m_doorHit, kDoorStepTable[m_popupStep - 1], pp)) return;
    if (m_popupStep != 1) return;
    m_frame.showIndicator(1, kDoorIndicator, 0);
    m_doorSpray->resetSystem();
    play("spray.mp3", /*loop=*/true);
    current->runAction(levels::sprayAnimation());
}

// Works the door in four steps: spray fades wet dust in, towel fades both dust layers out, glue
// fades the mended crack in, towel fades all cracks out. Each move on the target changes opacity
// by 1, and the values stay when the finger lifts.
void DolliClean_View10::movedDoorPopup(Vec2 pp) {
    Sprite* current = m_doorTools[std::size_t(m_popupStep - 1)];
    // Steps 1 and 2 aim at the dust, steps 3 and 4 at the crack. The first layer is the target
    // throughout, since the second one starts invisible.
    Sprite* target = m_popupStep <= 2 ? m_popupDust1 : m_popupCrack1;
    if (!levels::followPopupTool(current, m_doorHit, kDoorStepTable[m_popupStep - 1], pp, target))
        return;
    if (m_popupStep == 2 || m_popupStep == 4) {
        if (levels::soundGate(m_frame.background(), kRubGateSeconds, levels::sounds::kTowelRub)) {
            m_dust->setPosition(m_doorHit->getPosition());
            m_dust->resetSystem();
        }
    } else if (m_popupStep == 3) {
        levels::soundGate(m_frame.background(), 2.19f, "GlueSound.mp3");
    }
    m_frame.hideIndicators();
    bool done = false;
    switch (m_popupStep) {
        case 1:
            m_popupDust2->setOpacity(std::uint8_t(m_popupDust2->getOpacity() + 1));
            // From 0 this takes 250 moves. The value is then set to kReady, so the towel step
            // starts from a fixed opacity.
            done = m_popupDust2->getOpacity() >= 250;
            if (done) {
                m_popupDust2->setOpacity(kReady);
                m_doorSpray->stopSystem();
            }
            break;
        case 2:
            levels::loseOpacity(m_popupDust2, 1);
            levels::loseOpacity(m_popupDust1, 1);
            // The second layer alone decides. Both are then set to kCleared, which removes the
            // faint rest that is left at 10.
            done = m_popupDust2->getOpacity() <= 10;
            if (done) {
                m_popupDust2->setOpacity(kCleared);
                m_popupDust1->setOpacity(kCleared);
            }
            break;
        case 3:
            m_popupCrack2->setOpacity(std::uint8_t(m_popupCrack2->getOpacity() + 1));
            done = m_popupCrack2->getOpacity() >= 250;
            if (done) m_popupCrack2->setOpacity(kReady);
            break;
        default:
            // The scene's door fades with the popup's crack.
            for (Sprite* s : {m_popupCrack2, m_popupCrack1, m_doorCrack, m_doorDust})
                levels::loseOpacity(s, 1);
            done = m_popupCrack2->getOpacity() <= 10;
            if (done) {
                // Clears the scene's door crack and dust as well, so the house already looks
                // mended when the popup closes.
                for (Sprite* s : {m_popupCrack2, m_popupCrack1, m_doorCrack, m_doorDust}) {
                    s->setOpacity(kCleared);
                }
            }
            break;
    }
    if (done) doorStepDone();
}

// Praises the finished step and sends its tool away. Steps 1 to 3 lead to the next tool, step 4
// closes the popup and unlocks the floor crack.
void DolliClean_View10::doorStepDone() {
    Sprite* current = m_doorTools[std::size_t(m_popupStep - 1)];
    stopEffects();
    if (m_popupStep == 1) current->stopAllActions();
    const Sprite* praised = m_popupStep <= 2   ? m_popupDust1
                            : m_popupStep == 3 ? m_popupCrack2
                                               : m_popupCrack1;
    Tool_Complete_Particle(praised->getPosition(), false);
    Random_Vocal();
    if (m_popupStep < kDoorSteps) {
        levels::sendPopupToolAway(current, kDoorStepTable[m_popupStep - 1], [this] {
            // The step advances only when the old tool has left. Until then the handlers still
            // look at that tool and not at one that has yet to come in.
            ++m_popupStep;
            levels::bringPopupToolIn(m_doorTools[std::size_t(m_popupStep - 1)],
                                     kDoorStepTable[m_popupStep - 1]);
        });
        return;
    }
    levels::sendPopupToolAway(current, kDoorStepTable[m_popupStep - 1], [this] {
        m_doorPopup.closeAfterDimming(
            m_frame,
            [this] {
                Tool_Complete_Particle(kDoorClosedPraise, false);
                Random_Vocal();
            },
            [this] {
                // The task changes here, after the popup has closed, and the crack becomes ready
                // along with it; beganFloorCrack() needs both.
                m_task.enter(Task::FloorCrack);
                m_frame.tapHint()->setPosition(m_floorCrack->getPosition());
                m_frame.tapHint()->setVisible(true);
                m_floorCrack->setOpacity(kReady);
            },
            /*dimmerSeconds=*/0.5f);
    });
}

// Puts an unfinished tool back home. Steps 1 and 3 also cut their sound, and the spray gets its
// resting picture back after its animation.
void DolliClean_View10::endedDoorPopup() {
    Sprite* current = m_doorTools[std::size_t(m_popupStep - 1)];
    if (!isDragged(current)) return;
    m_frame.hideIndicators();
    if (m_popupStep == 3) stopEffects();
    if (m_popupStep == 1) {
        m_doorSpray->stopSystem();
        stopEffects();
        current->stopAllActions();
        current->setTexture(levels::kSprayRestFrame);
    }
    levels::releaseTool(current, kDoorStepTable[m_popupStep - 1].home, nullptr);
}

// ---- Floor crack popup ----

void DolliClean_View10::beganFloorCrack(Vec2 p) {
    if (!isReady(m_floorCrack) || !levels::contains(m_floorCrack, p)) return;
    m_frame.tapHint()->setVisible(false);
    m_floorCrack->setOpacity(kWaiting);
    play(levels::sounds::kTap);
    FloorCrackPopupOpen();
}

void DolliClean_View10::FloorCrackPopupOpen() {
    // The door popup leaves the shared step at 4, while the floor popup has two tools. Without
    // this reset the handlers would index past the end of m_floorTools.
    m_popupStep = 1;
    // The seeds are counted from here, and the count must start at 0 for the fifth seed to end the
    // step.
    m_progress = 0;
    m_floorPopup.open(m_frame, 0.5f,
                      [this] { levels::bringPopupToolIn(m_floorTools[0], kFloorSteps[0]); });
}

void DolliClean_View10::beganFloorPopup(Vec2 pp) {
    Sprite* current = m_floorTools[std::size_t(m_popupStep - 1)];
    if (!levels::pickPopupTool(current, m_floorHit, kFloorSteps[m_popupStep - 1], pp)) return;
    if (m_popupStep == 1) {
        play("TeaFalling.mp3", /*loop=*/true);
        m_seedParticle->resetSystem();
    } else {
        play("Pour water.mp3", /*loop=*/true);
        m_waterParticle->resetSystem();
    }
}

// Step 1 sows a seed wherever the hit sprite touches a hidden one. Step 2 grows the tree while the
// hit sprite is over the crack. Both keep their progress between drags.
void DolliClean_View10::movedFloorPopup(Vec2 pp) {
    Sprite* current = m_floorTools[std::size_t(m_popupStep - 1)];
    if (!levels::followPopupTool(current, m_floorHit, kFloorSteps[m_popupStep - 1], pp)) return;
    if (m_popupStep == 1) {
        for (Sprite* seed : m_seeds) {
            if (seed->isVisible() || !overlaps(m_floorHit, seed)) continue;
            seed->setVisible(true);
            if (++m_progress == kSeedCount) {
                m_seedParticle->stopSystem();
                floorStepDone();
                return;
            }
        }
        return;
    }
    if (!overlaps(m_floorHit, m_popupFloorCrack)) return;
    m_treeBar->setPercentage(m_treeBar->getPercentage() + kTreeGrowthPerMove);
    if (m_treeBar->getPercentage() < kTreeGrown) return;
    m_treeBar->setPercentage(100);
    // The seeds fade out as the full tree takes their place; visibility is no longer needed as a
    // state.
    for (Sprite* seed : m_seeds) seed->runAction(FadeTo::create(1.0f, 0));
    m_waterParticle->stopSystem();
    floorStepDone();
}

// Silences and praises the finished floor step, then sends its tool away. Step 1 brings the second
// tool, step 2 reveals the tree and closes the popup.
void DolliClean_View10::floorStepDone() {
    Sprite* current = m_floorTools[std::size_t(m_popupStep - 1)];
    stopEffects();
    // Done before the tool is sent away, since a later stop could end its exit as well.
    current->stopAllActions();
    Tool_Complete_Particle({317, 573}, false);
    Random_Vocal();
    if (m_popupStep == 1) {
        levels::sendPopupToolAway(current, kFloorSteps[m_popupStep - 1], [this] {
            m_popupStep = 2;
            levels::bringPopupToolIn(m_floorTools[1], kFloorSteps[1]);
        });
        return;
    }
    levels::sendPopupToolAway(current, kFloorSteps[m_popupStep - 1], [this] {
        // The scene behind the popup is changed while the popup is still open: the crack fades and
        // the tree stands in its place when the view returns.
        m_floorCrack->runAction(FadeTo::create(0.5f, 0));
        m_grownTree->setVisible(true);
        m_floorPopup.closeAfterDimming(
            m_frame,
            [this] {
                Tool_Complete_Particle(kFloorClosedPraise, false);
                Random_Vocal();
            },
            [this] { enterDecoration(); }, /*dimmerSeconds=*/0.5f);
    });
}

// Lifting the finger ends the looped sound and the particle of the current step and returns the
// tool home. Sown seeds and the height of the tree are kept.
void DolliClean_View10::endedFloorPopup() {
    Sprite* current = m_floorTools[std::size_t(m_popupStep - 1)];
    if (!isDragged(current)) return;
    stopEffects();
    (m_popupStep == 1 ? m_seedParticle : m_waterParticle)->stopSystem();
    levels::releaseTool(current, kFloorSteps[m_popupStep - 1].home, nullptr);
}

// ---- Decoration ----

void DolliClean_View10::enterDecoration() {
    m_task.enter(Task::Decoration);
    m_deco.openSidePanel(m_frame, levels::PanelOpening::Slide);
}

// Puts design d of category c into its slot, in one of three ways: slot 1 is uncovered gradually,
// slot 5 changes at once, and slots 2 to 4 wait for a flying copy to land.
void DolliClean_View10::decorate(int c, int d, float listY) {
    const std::string picture = pictureName("V10_Deco_UseItm_%d_%d.png", c, d);
    Sprite* slot = m_slots[std::size_t(c - 1)];
    slot->setOpacity(kReady);  // decorated from the tap on
    switch (c) {
        case 1:
            // The design is drawn by the reveal in the slot's place. The hidden slot still carries
            // the opacity that marks it as decorated.
            slot->setVisible(false);
            play(levels::sounds::kPraise);
            m_slot1Reveal.reveal(m_frame.gameLayer(), picture, kSlotPositions[0], 3, {0, 0}, {1, 0},
                                 [this] {
                                     Tool_Complete_Particle(kSlotPositions[0], false);
                                     Random_Vocal();
                                 });
            break;
        case 5:
            slot->setTexture(picture);
            m_secondFive->setTexture(picture);
            // Raised from z 2 to 8, in front of the doll, the wheels and the other slots.
            m_secondFive->setLocalZOrder(8);
            Tool_Complete_Particle(m_secondFive->getPosition(), false);
            Random_Vocal();
            break;
        default:
            if (c == 3) m_wheel1->setLocalZOrder(4);  // in front of the slot's z 2
            play("spa_glitter.mp3");
            m_deco.flyDesignCopy(
                picture, listY, kFlyingCopyRise, slot->getPosition(),
                [this, slot, picture] {
                    slot->setTexture(picture);
                    slot->setVisible(true);
                    Tool_Complete_Particle(slot->getPosition(), false);
                    Random_Vocal();
                },
                /*z=*/10);
            break;
    }
}

// ---- Touch routing ----

void DolliClean_View10::began(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Trash:
            m_trash.pickUp(t.game, m_frame);
            break;
        case Task::Tools:
            beganTool(t.game);
            break;
        case Task::Wheels:
            beganWheels(t.game);
            break;
        case Task::FloorCrack:
            beganFloorCrack(t.game);
            break;
        case Task::Decoration:
            m_deco.began(t.game, m_frame);
            break;
        case Task::Start:
            break;
    }
}

// Only trash and tools are dragged in the game layer; the other tasks ignore moves here.
void DolliClean_View10::moved(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Trash:
            m_trash.drag(t.game, m_frame);
            break;
        case Task::Tools:
            movedTool(t.game);
            break;
        default:
            break;
    }
}

// Trash and tools need the release to end a drag. Decoration also gets the begin and current
// points, so it can compare where the touch started and where it is now.
void DolliClean_View10::ended(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Trash:
            m_trash.release(m_frame);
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
