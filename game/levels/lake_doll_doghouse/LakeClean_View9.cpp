/*
 * Runs a lake-cleaning level as a fixed chain of tasks: bin the trash, work through six tools, tap
 * and plant trees, clean a house popup, mend two cracks in a second popup, then decorate. Touches
 * arrive in began, moved and ended, which switch on m_task and pass the point to that task's
 * handler; the two popups have handlers of their own. When a task is finished, the completion
 * callback of the leaving tool or closing popup starts the next one. Sprite opacity doubles as
 * state (kReady, kWaiting, kCleared), the tag marks a running drag, and m_progress is one counter
 * shared by successive tasks, so it must be back at zero before the next count begins. The fish
 * swim on a loop of their own beside this chain.
 */
#include "game/levels/lake_doll_doghouse/LakeClean_View9.hpp"

#include <algorithm>
#include <cmath>

#include "game/app/Globals.hpp"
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

// Fish.
constexpr Vec2 kFishStarts[] = {{574, 501}, {130, 679}, {533, 258},
                                {58, 364},  {253, 400}, {654, 101}};
constexpr float kFishSpeed = 20;  // units per second, in whole seconds per swim
// Bounds for random swim targets. FishMove widens left and right by the inset below times
// LongdeviceScaleXDiff, so a difference of 4 gives x from 8 to 641; the vertical bounds stay as
// they are.
constexpr double kSwimLeft = 18, kSwimRight = 631, kSwimBottom = 121, kSwimTop = 739;
constexpr double kSwimEdgeInsets = 2.5;

// Scene.
constexpr Vec2 kSlotPositions[] = {{338, 752}, {340, 433}, {316, 411}, {292, 856}};
// Slot 2 at z 4 lies between the two V9_Home_2 sprites at 3 and 5, so its picture shows in front
// of one and behind the other. Check changes here against the literal z values in buildLake.
constexpr int kSlotZ[] = {6, 4, 0, 1};
constexpr Vec2 kTrashPositions[] = {{52, 616}, {391, 200}, {198, 766},
                                    {444, 52}, {404, 634}, {512, 439}};
constexpr Vec2 kBinCopyPositions[] = {{76, 115}, {69, 114}, {62, 125},
                                      {78, 134}, {77, 134}, {82, 136}};
constexpr Vec2 kDustbinHome{559, 112};
constexpr Vec2 kArrowHintPosition{555, 246};
constexpr int kTrashZ = 5;
constexpr int kSpotZ = 6;

// Tools: picture, home slot, where the tool and the hit sprite ride relative to the finger.
struct LakeTool {
    const char* picture;
    Vec2 home;
    // Both offsets are added to the finger point in movedTool. With the net and a finger at (300,
    // 400), the net goes to (400, 600) and the hit sprite to (235, 300).
    Vec2 toolOffset;
    Vec2 hitOffset;
    // beganTool applies this for the dryer, whose value of 2 doubles the hit sprite and so widens
    // the area it dries.
    float hitScale;
};
// Indexed by tool number minus one. The row order is also the order of play, because nextTool just
// adds one to m_currentTool, so a row can't move without the tool numbering moving too.
constexpr LakeTool kTools[] = {
    {"V5_UseTool_Jali.png", {617, 647}, {100, 200}, {-65, -100}, 1},
    {"V2_UseTool_WaterTool.png", {458, 292}, {0, 50}, {-50, -60}, 1},
    {"V1_Spider_Machine.png", {490, 291}, {-30, 50}, {-80, 150}, 1},
    {"V6_SofaPop_UseTool_Dryer.png", {518, 288}, {0, 50}, {-70, 100}, 2},
    {"V1_Towel.png", {499, 316}, {0, 50}, {0, 50}, 1},
    {"V2_UseTool_IceTool.png", {478, 306}, {50, 90}, {-100, -50}, 1},
};
constexpr int kToolZ = 10;
constexpr float kToolPulse = 1.1f;  // a lake tool pulses between 1.1 and 1.0, also at home

// Entry k goes with picture k, and workNet pairs the same k with the copy inside the net. A new
// piece therefore needs an entry here and one in kNetPocketOf.
constexpr Vec2 kFloatingDirtPositions[] = {
    {492, 240}, {114, 768}, {585, 481}, {33, 408},  {206, 696}, {576, 270},
    {497, 136}, {50, 698},  {122, 595}, {460, 396}, {210, 41},  {566, 356},
    {134, 691}, {505, 520}, {584, 201}, {41, 766},  {37, 542},  {34, 262}};
constexpr Vec2 kNetPockets[] = {{113, 59}, {96, 44}, {75, 29}, {118, 75}};
// Gives each of the 18 floating pieces a zero-based index into kNetPockets. Piece 5 reads index 4,
// gets pocket 0 and so lands at (113, 59) in the net's own coordinates. Several pieces share a
// pocket and overlap there.
constexpr int kNetPocketOf[] = {0, 1, 2, 3, 0, 1, 2, 3, 1, 2, 3, 1, 2, 2, 3, 1, 2, 3};
constexpr Vec2 kPuddlePositions[] = {{237, 916}, {420, 579}};
constexpr Vec2 kCobwebPositions[] = {{370, 962}, {473, 1037}, {256, 554}, {272, 424}};
constexpr Vec2 kDryerDirtPositions[] = {{462, 489}, {127, 681}, {100, 250}, {449, 934}};
constexpr Vec2 kTowelDustPositions[] = {{388, 668}, {230, 1016}, {416, 968},
                                        {498, 749}, {339, 305},  {219, 521}};
constexpr Vec2 kStoneTreePosition{103, 897};
constexpr Vec2 kStonePosition{113, 906};
constexpr Vec2 kStoneCrackPosition{115, 914};

// Wear rules per tool, one move event at a time.
constexpr levels::OpacityWear kCobwebWear{/*step=*/1, /*minOpacity=*/5, /*clearAt=*/10};
constexpr levels::OpacityWear kDryerWear{1, 10, 10};
constexpr levels::OpacityWear kTowelWear{1, 1, 10};
// workIceTool repeats this step of 2 as a literal for the crack and the tree, so changing it here
// alone would put the three fades out of pace.
constexpr levels::OpacityWear kStoneWear{2, 10, 10};

// Trees.
constexpr Vec2 kTapTreePositions[] = {{586, 547}, {478, 230}, {76, 39}, {453, 330}, {39, 342}};
constexpr const char* kTapTreePictures[] = {"V9_TapWaterTree_1.png", "V9_TapWaterTree_1.png",
                                            "V9_TapWaterTree_1.png", "V9_TapWaterTree_2.png",
                                            "V9_TapWaterTree_2.png"};
constexpr Vec2 kSilhouettePositions[] = {{119, 685}, {552, 491}, {526, 148}};
constexpr Vec2 kTreePieceHome{500, 366};
// Same height as the home and 1000 units to the right, so the piece slides in horizontally.
constexpr Vec2 kTreePieceAway{1500, 366};
constexpr Vec2 kHouseTapHint{294, 211};

// House popup.
constexpr Rect kHouseRect{124, 154, 230, 99};
// This table and the next both list the right-hand place first. Index j thus means the same place
// on the house and in the popup, which lets movedHousePopup fade the two together.
constexpr Vec2 kMirroredDirtPositions[] = {{292, 230}, {183, 227}};
constexpr Vec2 kPopupDirtPositions[] = {{379, 573}, {193, 601}};
constexpr float kPopupTowelHitScale = 2.5f;
// Each popup step's tool, home, hit-sprite offset and scale; the tool rides 50 above the finger.
constexpr levels::PopupToolStep kHousePopupTools[] = {
    {"V1_WaterSprey_1.png", {528, 647}, {-120, 20}},
    {"V9_HousePop_WaterTool.png", {512, 589}, {0, 50}},
    {"V1_Towel.png", {518, 584}, {0, 50}, kPopupTowelHitScale},
};
constexpr Vec2 kHouseClosedPraise{263, 229};

// Crack popup.
constexpr Vec2 kWallCrackPositions[] = {{494, 938}, {346, 511}};
constexpr Vec2 kCrackPositions[] = {{364, 514}, {374, 547}};
constexpr levels::PopupToolStep kCrackPopupTools[] = {
    {"V9_H_CrackPop_Welding.png", {485, 334}, {-120, 80}},
    {"V1_Towel.png", {534, 343}, {0, 50}, kPopupTowelHitScale},
};
constexpr Vec2 kWeldingIndicator{374, 533};
constexpr Vec2 kCrackTowelIndicator{385, 568};

// Decoration.
constexpr float kFlyingCopyRise = 200;
// The first index is the category minus one, the second selects the particle: entry 0 goes to
// extra praise 2 and entry 1 to extra praise 3. Category 2 thus praises at (463, 698) and (250,
// 186).
constexpr Vec2 kExtraPraise[2][2] = {{{463, 981}, {245, 524}}, {{463, 698}, {250, 186}}};
constexpr Vec2 kTreesDecoratedPraise{116, 705};
constexpr Vec2 kRevealPraise{106, 850};
struct BarGrowth {
    Vec2 midpoint, rate;
};
constexpr BarGrowth kGrowRight{{0, 0}, {1, 0}};  // a reveal from the left edge to the right

// Silences all running effects, not just one. The looping tool sounds are started without keeping
// a handle, so this is how the handlers end them.
void stopEffects() {
    AudioEngine::instance().stopAllEffects();
}

}  // namespace

Scene* LakeClean_View9::createScene() {
    return levels::wrapLevelInScene<LakeClean_View9>(
        "LakeClean_View9: the lake could not be built");
}

// The order of the build calls matters. The frame comes first because the rest asks it for its
// layers, and children with equal z are drawn in the order they were added, so moving a call can
// change what covers what.
bool LakeClean_View9::init() {
    if (!Layer::init()) return false;
    m_currentTool = 1;
    m_popupStep = 1;
    m_crackChoice = 1;

    m_frame.begin(this);
    m_frame.addBackground("V9_Background.png", "WaterBubblePart.plist", {320, 368});
    buildLake();
    // The zero delay puts the first swims on a scheduler tick instead of inside init. After that
    // each arriving fish calls FishMove itself, so one scheduled call keeps the loop going.
    scheduleOnce([this](float) { FishMove(); }, 0, "FishMove");
    buildDirt();
    buildTools();

    Node* game = m_frame.gameLayer();
    m_trash.addDustbin(game, kDustbinHome, kBinCopyPositions);
    m_trash.hideCopyOnLanding = true;
    // Counts binned pieces in m_progress and does nothing more until the last. Then the trash
    // leaves, the counter returns to zero, since workNet counts its catches from there, and the
    // net comes in.
    m_trash.onBinned = [this](int) {
        if (++m_progress < kTrashCount) return;
        Random_Vocal();
        m_trash.leave([this] { m_progress = 0; }, [this] { bringTool(Net); },
                      /*hideCopies=*/true);
    };
    m_deco.build(game, levels::DecorationLook{"MainToolButton_9.png", "V9_MainThumb_%d.png",
                                              "V9_SubPnlThumb_1_%d.png", "V9_SubPnlThumb_%d_%d.png",
                                              /*buttonZ=*/15, /*sidePanelZ=*/15,
                                              /*categoryZ=*/15, /*subPanelZ=*/16});
    // decorate has to run before the check, because it sets the slot opacity and m_fishDecorated
    // that the check reads; that way the design filling the last gap also completes the level.
    // Slots 1 and 2 count from take-off, before the flying copy has landed.
    m_deco.onDesignTaken = [this](int c, int d, float listY) {
        decorate(c, d, listY);
        // Slots 1 to 4 and a fish carrying a design.
        if (levels::allReady(m_slots) && m_fishDecorated) m_frame.completeOnce();
    };

    m_frame.addHitSprite();
    m_frame.addRoundIndicators(levels::kRoundIndicatorCount, "round_Indicator.png", /*z=*/15);
    // Indicator k belongs to trash piece k. Later tasks reuse the same numbers for their own
    // spots, so a task should hide its rings before the next one shows any.
    for (int k = 1; k <= kTrashCount; ++k) {
        m_frame.showIndicator(k, kTrashPositions[k - 1], /*delaySeconds=*/2.0f);
    }
    m_frame.addArrowHint(kArrowHintPosition);
    m_frame.addFlippedHandHint();
    m_frame.addTapHint({371, 919});
    m_frame.addExtraPraiseParticles();
    m_frame.addPraiseParticle({320, 550}, /*globalZ=*/15);
    m_frame.addFallingStars();

    buildHousePopup();
    buildCrackPopup();

    levels::scheduleViewStart(this);
    m_frame.addBlackStrip();
    routeTouchPopups({&m_houseRoute, &m_crackRoute});
    levels::bindLevelInput(this);
    return true;
}

void LakeClean_View9::buildLake() {
    Node* game = m_frame.gameLayer();
    for (int k = 1; k <= kFishCount; ++k) {
        Sprite* fish =
            addSprite(game, pictureName("V9_DecoUseItm_5_%d.png", k), kFishStarts[k - 1]);
        // The fish breathe on their own cycle while they swim.
        fish->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(0.1f * float(k)), ScaleTo::create(0.5f, 1.08f, 0.98f),
            ScaleTo::create(0.5f, 0.98f, 1.02f))));
        m_fish[std::size_t(k - 1)] = fish;
        // swimSeconds measures from the last target, so the start point is stored as one;
        // otherwise the first swim would get a duration that doesn't match its distance.
        m_fishLastTarget[std::size_t(k - 1)] = kFishStarts[k - 1];
    }
    for (int k = 1; k <= kSlotCount; ++k) {
        Sprite* slot = addSprite(game, pictureName("V9_DecoUseItm_%d_1.png", k),
                                 kSlotPositions[k - 1], kSlotZ[k - 1]);
        // Waiting means that no design has been chosen yet. The completion check in init relies on
        // this, so a slot must not be ready before decorate fills it.
        slot->setOpacity(kWaiting);
        // Slot 3 stays hidden until decorate gives it a picture; the other three show their first
        // picture from the start.
        slot->setVisible(k != 3);
        m_slots[std::size_t(k - 1)] = slot;
    }
    addSprite(game, "V9_Home_1_1.png", {453, 774}, 2);
    addSprite(game, "V9_Home_1_2.png", {456, 751}, 5);
    addSprite(game, "V9_Home_2_1.png", {237, 282}, 3);
    addSprite(game, "V9_Home_2_2.png", {239, 257}, 5);
    addSprite(game, "V9_Bridge_1.png", {305, 789}, 1);
    addSprite(game, "V9_Bridge_2.png", {342, 464}, 2);
    m_trash.addPieces(game, "V9_DustbinItm_%d.png", kTrashPositions, kTrashZ);
}

// Creates the spots the tools work on. Spot k sits at index k - 1, and its indicator also has
// number k, which lets the work methods clear a spot and hide its ring with one index.
void LakeClean_View9::buildDirt() {
    Node* game = m_frame.gameLayer();
    for (int k = 1; k <= kDryerDirtCount; ++k) {
        m_dryerDirt[std::size_t(k - 1)] =
            addSprite(game, pictureName("V9_DryerDirt_%d.png", k), kDryerDirtPositions[k - 1], 5);
    }
    for (int k = 1; k <= kTowelDustCount; ++k) {
        m_towelDust[std::size_t(k - 1)] = addSprite(game, pictureName("V9_TowelDust_%d.png", k),
                                                    kTowelDustPositions[k - 1], kSpotZ);
    }
    for (int k = 1; k <= kCobwebCount; ++k) {
        m_cobwebs[std::size_t(k - 1)] =
            addSprite(game, pictureName("V9_Spider_%d.png", k), kCobwebPositions[k - 1], kSpotZ);
    }
    // The tree, the stone and the crack share the default z, so the order of creation stacks them.
    // The tree lies at the bottom and fades in while workIceTool wears away the two above it.
    m_stoneTree = addSprite(game, "V9_Tree.png", kStoneTreePosition);
    m_stoneTree->setOpacity(0);
    m_stone = addSprite(game, "V9_Stone.png", kStonePosition);
    m_stoneCrack = addSprite(game, "V9_Stone_Crack.png", kStoneCrackPosition);
    for (int k = 1; k <= kPuddleCount; ++k) {
        m_puddles[std::size_t(k - 1)] =
            addSprite(game, pictureName("V9_Water_%d.png", k), kPuddlePositions[k - 1], kSpotZ);
    }
    for (int k = 1; k <= kFloatingDirtCount; ++k) {
        Sprite* dirt = addSprite(game, pictureName("V9_Water_Dust_%d.png", k),
                                 kFloatingDirtPositions[k - 1], kSpotZ);
        // The delay is inside the repeated sequence, so piece k has a cycle of 4 + 0.1k seconds:
        // 4.1 for the first and 5.8 for the last. The pieces keep drifting out of step instead of
        // merely starting apart. The two moves cancel out, so no piece wanders off.
        dirt->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f * float(k)),
                                                               MoveBy::create(2.0f, {-7, 0}),
                                                               MoveBy::create(2.0f, {7, 0}))));
        m_floatingDirt[std::size_t(k - 1)] = dirt;
    }
    for (int k = 1; k <= kTapTreeCount; ++k) {
        Sprite* tree = addSprite(game, kTapTreePictures[k - 1], kTapTreePositions[k - 1], kSpotZ);
        // Keeps beganTrees from accepting a tap on the tree until enterTrees makes it ready.
        tree->setOpacity(kWaiting);
        m_tapTrees[std::size_t(k - 1)] = tree;
    }
    for (int k = 1; k <= kPlantCount; ++k) {
        Sprite* place = addSprite(game, "V9_SetWaterTree.png", kSilhouettePositions[k - 1]);
        // beganTrees shows the free places when the tree piece is picked up, and endedTreePiece
        // hides those still free when it is dropped. The blink runs on until a tree is planted
        // there.
        place->setVisible(false);
        levels::blinkDark(place, 0.5f, /*light=*/50);
        m_silhouettes[std::size_t(k - 1)] = place;
    }
    m_treePiece = addSprite(game, "V9_UseWaterTree.png", kTreePieceAway, kSpotZ);
    m_treePiece->setOpacity(kWaiting);
    levels::pulse(m_treePiece, 0.9f);
    for (int j = 1; j <= kPlaces; ++j) {
        Sprite* dirt = addSprite(game, "V9_DustInHome.png", kMirroredDirtPositions[j - 1], 4);
        dirt->setOpacity(j == 1 ? kWaiting : kReady);
        m_mirroredDirt[std::size_t(j - 1)] = dirt;
    }
    for (int n = 1; n <= 2; ++n) {
        Sprite* crack = addSprite(game, pictureName("V9_HomeCrack_%d.png", n),
                                  kWallCrackPositions[n - 1], kSpotZ);
        crack->setOpacity(kWaiting);
        m_wallCracks[std::size_t(n - 1)] = crack;
    }
}

void LakeClean_View9::buildTools() {
    Node* game = m_frame.gameLayer();
    for (int t = 1; t <= kToolCount; ++t) {
        Sprite* made = Sprite::create(kTools[t - 1].picture);
        // Parks the tool 1000 units right of its home, the net at x 1617 for instance. The waiting
        // opacity on the next line makes beganTool ignore it until it has been brought in.
        made->setPosition(kTools[t - 1].home + Vec2(1000, 0));
        made->setOpacity(kWaiting);
        game->addChild(made, kToolZ);
        levels::pulse(made, kToolPulse);
        m_tools[std::size_t(t - 1)] = made;
    }
    Sprite* net = tool(Net);
    // Positions of the net now refer to its top right corner, so its home and toolOffset in kTools
    // are measured to that corner.
    net->setAnchorPoint({1, 1});
    for (int k = 1; k <= kFloatingDirtCount; ++k) {
        Sprite* copy = Sprite::create(pictureName("V9_Water_Dust_%d.png", k));
        copy->setPosition(kNetPockets[kNetPocketOf[k - 1]]);
        // The copy is a child of the net, so once workNet shows it, it follows the drag and leaves
        // the screen with the net.
        copy->setVisible(false);
        net->addChild(copy, 2);
        m_netCopies[std::size_t(k - 1)] = copy;
    }
    const Size netSize = net->getContentSize();
    // At z 3 this sprite covers the copies at z 2, so the catch appears behind it.
    addSprite(net, "V5_UseTool_Jali_1.png", {netSize.width / 2, netSize.height / 2}, 3);

    // A new particle system emits from the moment it is created, so it is stopped here and also
    // parked. It stays quiet until resetSystem is called on it.
    auto particle = [game](const char* file) {
        ParticleSystem* made = ParticleSystem::create(file);
        made->setPosition(kParked);
        game->addChild(made, 15);
        made->stopSystem();
        return made;
    };
    m_floorWater = particle("FloorWaterPart.plist");
    m_dust = particle("DustParticle.plist");
    m_whiteDust = particle("WhiteDustParticle.plist");
    m_dryerParticle = ParticleSystem::create("DryerParticle.plist");
    // Given in the dryer's own coordinates. As a child the emitter follows the dryer without any
    // code in movedTool, and z -1 draws it behind the tool.
    m_dryerParticle->setPosition(10, 130);
    tool(Dryer)->addChild(m_dryerParticle, -1);
    m_dryerParticle->stopSystem();
}

// Three separate loops stack the sprites at each place: dirt at the bottom, then the stain, then
// the water, all with the same z. Stain and water start at opacity 0 because the popup steps bring
// them in later. Merging the loops would change the stacking between the two places.
void LakeClean_View9::buildHousePopup() {
    m_housePopup.build(this);
    Layer* popup = m_housePopup.layer();
    addSprite(popup, "V9_HousePopup.png", {317, 573});
    addSprite(popup, "V9_HousePop_Stand.png", {314, 565});
    for (int j = 1; j <= kPlaces; ++j) {
        m_popupDirt[std::size_t(j - 1)] =
            addSprite(popup, "V9_HousePop_Dust_1.png", kPopupDirtPositions[j - 1]);
    }
    for (int j = 1; j <= kPlaces; ++j) {
        Sprite* stain = addSprite(popup, "V9_HousePop_Dust_2.png", kPopupDirtPositions[j - 1]);
        stain->setOpacity(0);
        m_wetStains[std::size_t(j - 1)] = stain;
    }
    for (int j = 1; j <= kPlaces; ++j) {
        Sprite* water = addSprite(popup, "V9_HousePop_Water.png", kPopupDirtPositions[j - 1]);
        water->setOpacity(0);
        m_sprayWater[std::size_t(j - 1)] = water;
    }
    m_houseHit = m_housePopup.addHitSprite(1);
    for (int s = 1; s <= kHouseTools; ++s) {
        m_houseTools[std::size_t(s - 1)] =
            addSprite(popup, kHousePopupTools[s - 1].picture,
                      kHousePopupTools[s - 1].home + Vec2(1000, 0), 10);
    }
    m_houseSpray = ParticleSystem::create("spraying.plist");
    m_houseSpray->setPosition(12, 169);
    m_houseTools[0]->addChild(m_houseSpray);
    m_houseSpray->stopSystem();
}

// Builds the pictures for both cracks at once and hides them. CrackPopupOpen shows the pair that
// belongs to the tapped crack, so one popup and one set of tools serve both.
void LakeClean_View9::buildCrackPopup() {
    m_crackPopup.build(this);
    Layer* popup = m_crackPopup.layer();
    addSprite(popup, "V9_H_CrackPopUp.png", {317, 573});
    addSprite(popup, "V9_H_CrackPop_Top.png", {314, 565});
    for (int n = 1; n <= 2; ++n) {
        Sprite* line =
            addSprite(popup, pictureName("V9_H_Crack_%d_%d.png", n, 1), kCrackPositions[n - 1]);
        line->setVisible(false);
        m_crackLines[std::size_t(n - 1)] = line;
        Sprite* smudge =
            addSprite(popup, pictureName("V9_H_Crack_%d_%d.png", n, 2), kCrackPositions[n - 1]);
        smudge->setVisible(false);
        m_crackSmudges[std::size_t(n - 1)] = smudge;
    }
    m_crackHit = m_crackPopup.addHitSprite(1);
    for (int s = 1; s <= kCrackTools; ++s) {
        Sprite* made = addSprite(popup, kCrackPopupTools[s - 1].picture,
                                 kCrackPopupTools[s - 1].home + Vec2(1000, 0), 10);
        made->setOpacity(kWaiting);
        m_crackTools[std::size_t(s - 1)] = made;
    }
    m_welding = ParticleSystem::create("CrackWeldingParticle.plist");
    m_welding->setPosition(7, 81);
    m_crackTools[0]->addChild(m_welding);
    m_welding->stopSystem();
}

void LakeClean_View9::ViewStart() {
    // Entering this task is what lets began, moved and ended pass touches on to m_trash.
    m_task.enter(Task::Trash);
    m_trash.comeIn(nullptr);
}

void LakeClean_View9::Random_Vocal() {
    m_frame.randomVocal();
}

// The calls in this code pass false and get a praise effect at the point. The level itself is
// completed through completeOnce in init's design callback.
void LakeClean_View9::Tool_Complete_Particle(Vec2 point, bool levelDone) {
    if (levelDone) {
        m_frame.completeLevel();
    } else {
        m_frame.praiseAt(point);
    }
}

// ---- Fish ----

void LakeClean_View9::FishMove() {
    // Gives a new random target to each fish that isn't swimming. Although one arrival triggers
    // it, it looks at them all; swim marks a fish as waiting at once, so those still under way are
    // left alone.
    const double edge = kSwimEdgeInsets * double(LongdeviceScaleXDiff);
    for (int k = 1; k <= kFishCount; ++k) {
        if (m_fish[std::size_t(k - 1)]->getOpacity() != kReady) continue;  // still swimming
        const float x = randomReal(float(kSwimLeft - edge), float(kSwimRight + edge));
        const float y = randomReal(float(kSwimBottom), float(kSwimTop));
        swim(k, {x, y});
    }
}

// Turns the direction of travel into a sprite rotation in degrees, from -270 up to 90. Swimming
// straight up gives 0, straight left -90, straight down -180 and straight right -270. The sprite
// art is thus taken to point upwards.
float LakeClean_View9::swimHeading(Vec2 from, Vec2 to) {
    return float(-57.29578 * std::atan2(double(from.y - to.y), double(from.x - to.x)) - 90.0);
}

// Mirrors the fish for headings to the right and down (-270 to -180), and to the right and up at
// 45 degrees or flatter (45 to 90). Steeper climbs to the right, such as heading 20, stay
// unmirrored.
bool LakeClean_View9::swimsFlipped(float heading) {
    return heading >= 45 || heading <= -180;
}

// The fraction is dropped, so swims run a little faster than kFishSpeed: 119 units give 5.95, cut
// to 5 seconds, which is about 24 units per second.
float LakeClean_View9::swimSeconds(Vec2 lastTarget, Vec2 target) {
    // Whole seconds: a target under 20 units away is reached on the next frame.
    return std::trunc(lastTarget.distance(target) / kFishSpeed);
}

// Sends fish k to the target and closes the loop. The waiting opacity lasts for the whole swim,
// and the callback restores kReady before calling FishMove, which would otherwise skip this fish
// and leave it standing still.
void LakeClean_View9::swim(int k, Vec2 target) {
    Sprite* fish = m_fish[std::size_t(k - 1)];
    fish->setOpacity(kWaiting);
    const float heading = swimHeading(fish->getPosition(), target);
    fish->setRotation(heading);
    fish->setFlippedX(swimsFlipped(heading));
    Vec2& last = m_fishLastTarget[std::size_t(k - 1)];
    // Has to be worked out before last is overwritten below, or the distance would be zero and the
    // fish would jump to its target.
    const float seconds = swimSeconds(last, target);
    m_fishTarget[std::size_t(k - 1)] = target;
    last = target;
    fish->runAction(
        Sequence::create(MoveTo::create(seconds, target), CallFunc::create([this, fish] {
                             fish->setOpacity(kReady);
                             FishMove();
                         })));
}

// ---- Tools ----

void LakeClean_View9::bringTool(int t) {
    // m_currentTool changes before the slide starts, so the touch handlers already look at the
    // incoming tool.
    m_task.enter(Task::Tools);
    m_currentTool = t;
    levels::bringToolIn(tool(t), kTools[t - 1].home);
}

// Starts a drag only when the tool is ready and the touch is on it. The rings then point out the
// spots still left, so a tool picked up again halfway doesn't mark finished ones. The net has no
// case of its own and shows no rings.
void LakeClean_View9::beganTool(Vec2 p) {
    Sprite* current = tool(m_currentTool);
    if (!isReady(current) || !levels::contains(current, p)) return;
    levels::pickUpTool(current, m_frame.hitSprite());
    switch (m_currentTool) {
        case Wiper:
            m_frame.showIndicatorsOnSpotsLeft(m_puddles);
            break;
        case CobwebTool:
            m_frame.showIndicatorsOnSpotsLeft(m_cobwebs);
            break;
        case Dryer:
            m_dryerParticle->resetSystem();
            m_frame.hitSprite()->setScale(kTools[Dryer - 1].hitScale);
            // Loops until endedTool or the last spot in workDryer stops it.
            play("hair_dryer.mp3", /*loop=*/true);
            m_frame.showIndicatorsOnSpotsLeft(m_dryerDirt);
            break;
        case Towel:
            m_frame.showIndicatorsOnSpotsLeft(m_towelDust);
            break;
        case IceTool:
            if (m_stone->getOpacity() != kCleared)
                m_frame.showIndicator(1, m_stone->getPosition(), 0);
            break;
        default:
            break;
    }
}

// Moves the tool and its hit sprite, then lets the matching work method act once. Since wear is
// applied per move event, cleaning speed depends on how many events arrive, and holding the finger
// still cleans nothing.
void LakeClean_View9::movedTool(Vec2 p) {
    Sprite* current = tool(m_currentTool);
    if (!isDragged(current)) return;
    const LakeTool& t = kTools[m_currentTool - 1];
    current->setPosition(p + t.toolOffset);
    m_frame.hitSprite()->setPosition(p + t.hitOffset);
    switch (m_currentTool) {
        case Net:
            workNet();
            break;
        case Wiper:
            workWiper();
            break;
        case CobwebTool:
            workCobwebs();
            break;
        case Dryer:
            workDryer();
            break;
        case Towel:
            workTowel();
            break;
        default:
            workIceTool();
            break;
    }
}

// A floating piece is still to be caught while it is visible; hiding it removes it and also keeps
// it from being counted twice. One event can catch several pieces, so the last catch returns at
// once.
void LakeClean_View9::workNet() {
    Sprite* hit = m_frame.hitSprite();
    for (int k = 1; k <= kFloatingDirtCount; ++k) {
        Sprite* dirt = m_floatingDirt[std::size_t(k - 1)];
        if (!dirt->isVisible() || !overlaps(hit, dirt)) continue;
        // The splash sounds only for a catch; sweeping empty water is silent.
        levels::soundGate(hit, 3.81f, "NetWaterSound.mp3");
        dirt->setVisible(false);
        m_netCopies[std::size_t(k - 1)]->setVisible(true);
        if (++m_progress == kFloatingDirtCount) {
            stopEffects();
            Tool_Complete_Particle(hit->getPosition(), false);
            Random_Vocal();
            toolDone();
            return;
        }
    }
}

void LakeClean_View9::workWiper() {
    Sprite* hit = m_frame.hitSprite();
    m_floorWater->setPosition(hit->getPosition());
    for (int k = 1; k <= kPuddleCount; ++k) {
        Sprite* puddle = m_puddles[std::size_t(k - 1)];
        if (!isReady(puddle) || !overlaps(hit, puddle)) continue;
        levels::soundGate(hit, 0.42f, "Web_Clean.mp3");
        // Without a sound name this gate is used just for its answer. It spaces out the restarts
        // of the splash, which would otherwise begin anew on each move event.
        if (levels::soundGate(m_floorWater, 0.1f, nullptr)) m_floorWater->resetSystem();
        m_frame.hideIndicator(k);
        // Puddles wear by scale, which leaves their opacity free as the flag isReady tests above.
        // Setting kCleared takes the puddle out of later passes.
        if (levels::wearScale(puddle)) {
            Tool_Complete_Particle(puddle->getPosition(), false);
            puddle->setOpacity(kCleared);
            if (++m_progress == kPuddleCount) {
                Random_Vocal();
                toolDone();
            }
        }
        break;  // one puddle per move, the first first
    }
}

// Keeps no count: the tool is done once all cobwebs have reached kCleared. m_progress is not
// touched here.
void LakeClean_View9::workCobwebs() {
    const levels::TowelWipe wipe{tool(CobwebTool), m_frame.hitSprite(), m_whiteDust, m_cobwebs};
    // The rub's gate is the background: new touches wait 0.8 s, this drag goes on.
    wipe.wearSpots(
        {m_frame.background(), 0.8f, kCobwebWear}, [this](int k) { m_frame.hideIndicator(k); },
        [this](int k) {
            Sprite* web = m_cobwebs[std::size_t(k - 1)];
            Tool_Complete_Particle(web->getPosition(), false);
            web->setPosition(kParked);
        });
    if (!std::all_of(m_cobwebs.begin(), m_cobwebs.end(),
                     [](const Sprite* s) { return s->getOpacity() == kCleared; })) {
        return;
    }
    Random_Vocal();
    // Ends the actions on the tool and straightens it, so it doesn't leave tilted or still moving
    // from the rub.
    tool(CobwebTool)->stopAllActions();
    tool(CobwebTool)->setRotation(0);
    toolDone();
}

// canWear keeps out spots that can't be worn further, and wearOpacity reports the event that
// finishes one. The finished spot is parked away from the hit sprite. The loop carries on
// afterwards, so one event can dry several spots at once.
void LakeClean_View9::workDryer() {
    Sprite* hit = m_frame.hitSprite();
    for (int k = 1; k <= kDryerDirtCount; ++k) {
        Sprite* dirt = m_dryerDirt[std::size_t(k - 1)];
        if (!overlaps(hit, dirt) || !levels::canWear(dirt, kDryerWear)) continue;
        m_frame.hideIndicator(k);
        if (!levels::wearOpacity(dirt, kDryerWear)) continue;
        Tool_Complete_Particle(dirt->getPosition(), false);
        dirt->setPosition(kParked);
        if (++m_progress == kDryerDirtCount) {
            stopEffects();
            m_progress = 0;
            Random_Vocal();
            // The dryer goes on blowing while it leaves; only a release stops its air.
            tool(Dryer)->stopAllActions();
            tool(Dryer)->setRotation(0);
            toolDone();
            return;
        }
    }
}

// The wipe helper does the wearing and calls the second lambda when a spot is finished. That
// lambda parks the spot, counts it, and ends the tool on the last one.
void LakeClean_View9::workTowel() {
    const levels::TowelWipe wipe{tool(Towel), m_frame.hitSprite(), m_dust, m_towelDust};
    wipe.wearSpots(
        {m_frame.hitSprite(), 0.8f, kTowelWear}, [this](int k) { m_frame.hideIndicator(k); },
        [this](int k) {
            Sprite* dust = m_towelDust[std::size_t(k - 1)];
            Tool_Complete_Particle(dust->getPosition(), false);
            dust->setPosition(kParked);
            if (++m_progress != kTowelDustCount) return;
            stopEffects();
            Random_Vocal();
            toolDone();
        });
}

// Wears the stone and, at the same pace, fades the crack out and the tree in. Once the stone is
// finished, all three are set to their end states, since the steps need not land on them exactly.
void LakeClean_View9::workIceTool() {
    Sprite* hit = m_frame.hitSprite();
    if (!overlaps(hit, m_stone) || !levels::canWear(m_stone, kStoneWear)) return;
    levels::soundGate(hit, 0.78f, "IceCrackSound.mp3");
    m_frame.hideIndicators();
    const bool cleared = levels::wearOpacity(m_stone, kStoneWear);
    levels::loseOpacity(m_stoneCrack, 2);
    // The sum is made as an int and capped at 255, because adding 2 to an 8-bit 254 would wrap
    // round to 0 and make the tree vanish.
    m_stoneTree->setOpacity(std::uint8_t(std::min(255, int(m_stoneTree->getOpacity()) + 2)));
    if (!cleared) return;
    Tool_Complete_Particle(m_stone->getPosition(), false);
    m_stone->setPosition(kParked);
    m_stoneCrack->setOpacity(kCleared);
    m_stoneTree->setOpacity(kReady);
    stopEffects();
    Random_Vocal();
    toolDone();
}

// Sends the current tool off and continues from the callback, once it has left. The net has its
// own exit, the wiper and towel leave to the right, the cobweb tool and dryer to the left. The
// last tool leads on to enterTrees instead of nextTool.
void LakeClean_View9::toolDone() {
    Sprite* current = tool(m_currentTool);
    switch (m_currentTool) {
        case Net:
            levels::sendNetAway(current, [this] { nextTool(); });
            break;
        case Wiper:
        case Towel:
            levels::sendToolAway(current, {1500, 0}, [this] { nextTool(); });
            break;
        case CobwebTool:
        case Dryer:
            levels::sendToolAway(current, {-1000, 0}, [this] { nextTool(); });
            break;
        default:
            levels::sendToolOffRight(current, [this] { enterTrees(); });
            break;
    }
}

// Clears the count for the incoming tool. The cobweb tool is left out because it doesn't count:
// the wiper's reset before it still holds.
void LakeClean_View9::nextTool() {
    if (m_currentTool != CobwebTool) m_progress = 0;
    bringTool(m_currentTool + 1);
}

// Undoes what the drag started for this tool: sounds for the net and ice tool, the rub for the
// cobweb tool, air and sound for the dryer. Then the tool is released to its home. A lift without
// a running drag does nothing.
void LakeClean_View9::endedTool() {
    Sprite* current = tool(m_currentTool);
    if (!isDragged(current)) return;
    switch (m_currentTool) {
        case Net:
        case IceTool:
            stopEffects();
            break;
        case CobwebTool:
            current->stopAllActions();
            current->setRotation(0);
            break;
        case Dryer:
            m_dryerParticle->stopSystem();
            stopEffects();
            break;
        default:
            break;
    }
    m_frame.hideIndicators();
    levels::releaseTool(current, kTools[m_currentTool - 1].home, m_frame.hitSprite(), kToolPulse);
}

// ---- Trees ----

void LakeClean_View9::enterTrees() {
    m_task.enter(Task::Trees);
    // The ice tool comes here without passing through nextTool, so the count for the tapped trees
    // is reset here.
    m_progress = 0;
    for (int j = 1; j <= kTapTreeCount; ++j) {
        Sprite* tree = m_tapTrees[std::size_t(j - 1)];
        tree->setOpacity(kReady);
        m_frame.showIndicator(j, tree->getPosition() + Vec2(0, 10), 0);
    }
}

// Handles two phases of one task: first the tap trees, then the drag of the tree piece. The second
// can't start early, because the piece stays waiting until bringTreePiece has finished.
void LakeClean_View9::beganTrees(Vec2 p) {
    for (int j = 1; j <= kTapTreeCount; ++j) {
        Sprite* tree = m_tapTrees[std::size_t(j - 1)];
        if (!isReady(tree) || !levels::contains(tree, p)) continue;
        m_frame.hideIndicator(j);
        play(levels::sounds::kTap);
        // Makes the tree deaf to further taps while it spins and shrinks, so it is counted once.
        tree->setOpacity(kWaiting);
        m_frame.lockInput(0.4f);
        tree->runAction(
            Sequence::create(Spawn::create(RotateBy::create(0.5f, 360), ScaleTo::create(0.5f, 0)),
                             CallFunc::create([this, tree] {
                                 Tool_Complete_Particle(tree->getPosition(), false);
                             })));
        if (++m_progress == kTapTreeCount) {
            Random_Vocal();
            m_progress = 0;
            bringTreePiece(/*restartPulse=*/false);  // it has pulsed since it was built
        }
    }
    if (!isReady(m_treePiece) || !levels::contains(m_treePiece, p)) return;
    play(levels::sounds::kTap);
    m_treePiece->setTag(kDragged);
    // Ends the pulse, which would otherwise go on scaling the piece during the drag. Both ways
    // back, bringTreePiece and endedTreePiece, start it again.
    m_treePiece->stopAllActions();
    m_treePiece->setScale(1.0f);
    m_treePiece->setOpacity(kWaiting);
    for (Sprite* place : m_silhouettes) {
        if (isReady(place)) place->setVisible(true);
    }
}

// Takes a second in all: half a second of waiting, then the sound and half a second of sliding.
// The piece becomes ready only at the end, so it can't be grabbed on the way. Restarting the pulse
// is needed after a drag, which has stopped it.
void LakeClean_View9::bringTreePiece(bool restartPulse) {
    m_treePiece->runAction(Sequence::create(
        DelayTime::create(0.5f), CallFunc::create([] { play(levels::sounds::kPanelEntry); }),
        EaseBackOut::create(MoveTo::create(0.5f, kTreePieceHome)),
        CallFunc::create([this, restartPulse] {
            m_treePiece->setOpacity(kReady);
            if (restartPulse) levels::pulse(m_treePiece, 0.9f);
        })));
}

// Plants the piece at the first free place it touches. Setting that place to waiting marks it as
// taken, and the return keeps one drag from planting in two overlapping places.
void LakeClean_View9::movedTreePiece(Vec2 p) {
    if (!isDragged(m_treePiece)) return;
    m_treePiece->setPosition(p);
    Sprite* hit = m_frame.hitSprite();
    hit->setPosition(p);
    for (Sprite* place : m_silhouettes) {
        if (!isReady(place) || !overlaps(hit, place)) continue;
        place->setOpacity(kWaiting);
        place->stopAllActions();
        place->runAction(TintTo::create(0.5f, 255, 255, 255));
        Tool_Complete_Particle(place->getPosition(), false);
        Random_Vocal();
        m_treePiece->setOpacity(kWaiting);
        // With the drag tag gone, endedTreePiece returns at once when the finger lifts, so it
        // doesn't pull the parked piece home while the next one is being brought in.
        m_treePiece->setTag(kNotDragged);
        m_treePiece->setPosition(kTreePieceAway);
        hit->setPosition(kParked);
        if (++m_progress == kPlantCount) {
            m_task.enter(Task::House);
            m_slots[1]->setOpacity(kReady);  // the house is ready for its popup
            m_frame.tapHint()->setPosition(kHouseTapHint);
            m_frame.tapHint()->setVisible(true);
        } else {
            bringTreePiece();
        }
        return;
    }
}

// A drop away from a free place. Planted trees are waiting and so stay visible; the others are
// hidden. The piece has been waiting since pickup and can be grabbed again only after it has slid
// home.
void LakeClean_View9::endedTreePiece() {
    if (!isDragged(m_treePiece)) return;
    for (Sprite* place : m_silhouettes) {
        if (isReady(place)) place->setVisible(false);
    }
    m_treePiece->setTag(kNotDragged);
    m_frame.hitSprite()->setPosition(kParked);
    play(levels::sounds::kPanelEntry);
    m_treePiece->runAction(Sequence::create(
        EaseBackIn::create(MoveTo::create(0.5f, kTreePieceHome)), CallFunc::create([this] {
            m_treePiece->setOpacity(kReady);
            levels::pulse(m_treePiece, 0.9f);
        })));
}

// ---- House popup ----

void LakeClean_View9::beganHouse(Vec2 p) {
    // m_houseTapped lets the popup open just once, even though slot 2 becomes ready again later
    // when it is decorated.
    if (!kHouseRect.containsPoint(p) || !isReady(m_slots[1]) || m_houseTapped) return;
    m_houseTapped = true;
    m_frame.tapHint()->setVisible(false);
    // Slot 2 was made ready only to allow this tap. Left so, it would count as already decorated
    // in the completion check.
    m_slots[1]->setOpacity(kWaiting);
    play(levels::sounds::kTap);
    DirtPopupOpen();
}

void LakeClean_View9::DirtPopupOpen() {
    // The rings draw above the popup from now on.
    m_frame.setIndicatorsGlobalZ(5);
    m_popupStep = 1;
    m_housePopup.open(m_frame, 0.5f, [this] { bringHouseTool(1); });
}

void LakeClean_View9::bringHouseTool(int step) {
    // The popup handlers use m_popupStep to find both the tool and its row in kHousePopupTools, so
    // it changes before the tool slides in.
    m_popupStep = step;
    levels::bringPopupToolIn(m_houseTools[std::size_t(step - 1)], kHousePopupTools[step - 1]);
}

void LakeClean_View9::beganHousePopup(Vec2 hp) {
    Sprite* current = m_houseTools[std::size_t(m_popupStep - 1)];
    if (!levels::pickPopupTool(current, m_houseHit, kHousePopupTools[m_popupStep - 1], hp)) return;
    switch (m_popupStep) {
        case 1:
            // This step adds water instead of removing something, so the rings go to the places
            // not yet full. The later steps clear spots and can use the shared helper.
            for (int j = 1; j <= kPlaces; ++j) {
                if (m_sprayWater[std::size_t(j - 1)]->getOpacity() != kReady)
                    m_frame.showIndicator(j, m_sprayWater[std::size_t(j - 1)]->getPosition(), 0);
            }
            play("spa_steam machine.mp3", /*loop=*/true);
            m_houseSpray->resetSystem();
            current->runAction(RotateBy::create(0.5f, -55));  // from where a release left it
            current->runAction(levels::sprayAnimation());
            break;
        case 2:
            m_frame.showIndicatorsOnSpotsLeft(m_sprayWater);
            break;
        default:
            m_frame.showIndicatorsOnSpotsLeft(m_wetStains);
            break;
    }
}

// Each event changes every place under the hit sprite by one unit of opacity. Step 1 raises the
// water, step 2 trades water and dirt for a stain, and step 3 wipes the stain. The dirt on the
// house outside fades along in steps 2 and 3, so it matches when the popup closes.
void LakeClean_View9::movedHousePopup(Vec2 hp) {
    Sprite* current = m_houseTools[std::size_t(m_popupStep - 1)];
    if (!levels::followPopupTool(current, m_houseHit, kHousePopupTools[m_popupStep - 1], hp))
        return;
    bool stepDone = false;
    for (int j = 1; j <= kPlaces; ++j) {
        Sprite* water = m_sprayWater[std::size_t(j - 1)];
        Sprite* dirt = m_popupDirt[std::size_t(j - 1)];
        Sprite* stain = m_wetStains[std::size_t(j - 1)];
        Sprite* mirrored = m_mirroredDirt[std::size_t(j - 1)];
        switch (m_popupStep) {
            case 1:
                if (!overlaps(m_houseHit, water) || water->getOpacity() == kReady) break;
                m_frame.hideIndicator(j);
                water->setOpacity(std::uint8_t(water->getOpacity() + 1));
                // From 0 this takes 250 events per place; the last few levels are skipped by
                // jumping to kReady, which the check above treats as full.
                if (water->getOpacity() >= 250) {
                    water->setOpacity(kReady);
                    Tool_Complete_Particle(water->getPosition(), false);
                    stepDone = m_sprayWater[0]->getOpacity() == kReady &&
                               m_sprayWater[1]->getOpacity() == kReady;
                }
                break;
            case 2:
                if (!overlaps(m_houseHit, water) || water->getOpacity() < 10) break;
                levels::soundGate(m_houseHit, 1.97f, "spa_steam machine.mp3");
                m_frame.hideIndicator(j);
                levels::loseOpacity(mirrored, 1);
                levels::loseOpacity(water, 1);
                stain->setOpacity(std::uint8_t(std::min(255, int(stain->getOpacity()) + 1)));
                levels::loseOpacity(dirt, 1);
                // A fresh dirt sprite starts at 255, so 245 events bring it to 10. The stain has
                // then risen from 0 to 245 and is set to its full value, while dirt and water are
                // cleared.
                if (dirt->getOpacity() <= 10) {
                    stopEffects();
                    dirt->setOpacity(kCleared);
                    stain->setOpacity(kReady);
                    water->setOpacity(kCleared);
                    Tool_Complete_Particle(dirt->getPosition(), false);
                    stepDone = m_wetStains[0]->getOpacity() == kReady &&
                               m_wetStains[1]->getOpacity() == kReady;
                }
                break;
            default:
                if (!overlaps(m_houseHit, stain) || stain->getOpacity() < 10) break;
                levels::soundGate(m_houseHit, 0.79f, levels::sounds::kTowelRub);
                m_frame.hideIndicator(j);
                levels::loseOpacity(stain, 1);
                levels::loseOpacity(mirrored, 1);
                if (stain->getOpacity() <= 10) {
                    stain->setOpacity(kCleared);
                    mirrored->setOpacity(kCleared);
                    Tool_Complete_Particle(stain->getPosition(), false);
                    stepDone = m_wetStains[0]->getOpacity() == kCleared &&
                               m_wetStains[1]->getOpacity() == kCleared;
                }
                break;
        }
        // houseStepDone runs after the loop because it ends the drag and starts the tool's exit;
        // no further place should be worked in the same event.
        if (stepDone) break;
    }
    if (stepDone) houseStepDone();
}

// Ends the step while the finger may still be down. Dropping the drag tag makes endedHousePopup
// ignore the coming lift, so it doesn't slide the tool back while it is leaving. The next step
// begins from the exit callback.
void LakeClean_View9::houseStepDone() {
    Sprite* current = m_houseTools[std::size_t(m_popupStep - 1)];
    Random_Vocal();
    current->setTag(kNotDragged);
    current->setOpacity(kWaiting);
    switch (m_popupStep) {
        case 1:
            stopEffects();
            current->stopAllActions();
            current->setTexture(levels::kSprayRestFrame);
            m_houseSpray->stopSystem();
            current->runAction(RotateTo::create(0.5f, 0));
            levels::sendPopupToolAway(current, kHousePopupTools[m_popupStep - 1],
                                      [this] { bringHouseTool(2); });
            break;
        case 2:
            // The water tool goes at once and silently.
            current->runAction(
                Sequence::create(EaseBackIn::create(MoveBy::create(0.5f, {-1000, 0})),
                                 CallFunc::create([this] { bringHouseTool(3); })));
            break;
        default:
            stopEffects();
            current->stopAllActions();
            levels::sendPopupToolAway(current, kHousePopupTools[m_popupStep - 1], [this] {
                // Two callbacks in turn: the first praises the finished house, the second enters
                // the crack task and makes the first crack tappable. The second crack stays
                // waiting until the first one is mended.
                m_housePopup.closeAfterDimming(
                    m_frame,
                    [this] {
                        Tool_Complete_Particle(kHouseClosedPraise, false);
                        Random_Vocal();
                    },
                    [this] {
                        m_task.enter(Task::Cracks);
                        Sprite* crack = m_wallCracks[0];
                        m_frame.tapHint()->setPosition(crack->getPosition() - Vec2(0, 30));
                        m_frame.tapHint()->setVisible(true);
                        crack->setOpacity(kReady);
                    },
                    /*dimmerSeconds=*/0.5f);
            });
            break;
    }
}

// For a tool let go before its step is done. The sprayer gets its rest picture back, loses its
// sound and spray and turns upright again; the water tool only has its sound stopped. The work
// done so far stays in the sprites' opacities.
void LakeClean_View9::endedHousePopup() {
    Sprite* current = m_houseTools[std::size_t(m_popupStep - 1)];
    if (!isDragged(current)) return;
    if (m_popupStep == 1) {
        current->stopAllActions();
        current->setTexture(levels::kSprayRestFrame);
        stopEffects();
        m_houseSpray->stopSystem();
        current->runAction(RotateTo::create(0.5f, 1));
    } else if (m_popupStep == 2) {
        stopEffects();
    }
    levels::slidePopupToolBack(current, kHousePopupTools[m_popupStep - 1].home, m_frame);
}

// ---- Crack popup ----

void LakeClean_View9::beganCracks(Vec2 p) {
    // The cracks become ready one after the other, so at most one of them can accept the tap.
    // m_crackChoice records which, for the popup to use.
    for (int n = 1; n <= 2; ++n) {
        Sprite* crack = m_wallCracks[std::size_t(n - 1)];
        if (!isReady(crack) || !levels::contains(crack, p)) continue;
        m_frame.tapHint()->setVisible(false);
        m_crackChoice = n;
        crack->setOpacity(kWaiting);
        play(levels::sounds::kTap);
        CrackPopupOpen();
        return;
    }
}

// Resets m_popupStep, which the house popup leaves at 3 and the first crack at 2. With 3, the
// handlers would read past the end of the two crack tools.
void LakeClean_View9::CrackPopupOpen() {
    const std::size_t n = std::size_t(m_crackChoice - 1);
    m_crackLines[n]->setVisible(true);
    m_crackSmudges[n]->setVisible(true);
    m_popupStep = 1;
    m_crackPopup.open(m_frame, 0.5f,
                      [this] { levels::bringPopupToolIn(m_crackTools[0], kCrackPopupTools[0]); });
}

void LakeClean_View9::beganCrackPopup(Vec2 cp) {
    Sprite* current = m_crackTools[std::size_t(m_popupStep - 1)];
    if (!levels::pickPopupTool(current, m_crackHit, kCrackPopupTools[m_popupStep - 1], cp)) return;
    if (m_popupStep == 1) {
        m_frame.showIndicator(1, kWeldingIndicator, 0);
        play("ElectricalWelding.mp3", /*loop=*/true);
        m_welding->resetSystem();
    } else {
        m_frame.showIndicator(1, kCrackTowelIndicator, 0);
    }
}

// Step 1 wears the crack line and step 2 the smudge, one unit per event; a fresh sprite goes from
// 255 to 10 in 245 events. In step 2 the crack on the wall outside fades along, so it is gone when
// the popup closes.
void LakeClean_View9::movedCrackPopup(Vec2 cp) {
    Sprite* current = m_crackTools[std::size_t(m_popupStep - 1)];
    const std::size_t n = std::size_t(m_crackChoice - 1);
    Sprite* worked = m_popupStep == 1 ? m_crackLines[n] : m_crackSmudges[n];
    if (!levels::followPopupTool(current, m_crackHit, kCrackPopupTools[m_popupStep - 1], cp,
                                 worked))
        return;
    if (worked->getOpacity() < 10) return;
    if (m_popupStep == 2) {
        levels::soundGate(m_crackHit, 0.79f, levels::sounds::kTowelRub);
        Sprite* wall = m_wallCracks[n];
        levels::loseOpacity(wall, 1);
    }
    m_frame.hideIndicator(1);
    worked->setOpacity(std::uint8_t(worked->getOpacity() - 1));
    if (worked->getOpacity() > 10) return;

    worked->setOpacity(kCleared);
    Tool_Complete_Particle(worked->getPosition(), false);
    stopEffects();
    Random_Vocal();
    if (m_popupStep == 1) {
        m_welding->stopSystem();
        // The step changes to 2 only when the welding tool has left. Until then the handlers still
        // refer to that tool and not to the towel, which hasn't come in yet.
        levels::sendPopupToolAway(current, kCrackPopupTools[m_popupStep - 1], [this] {
            m_popupStep = 2;
            levels::bringPopupToolIn(m_crackTools[1], kCrackPopupTools[1]);
        });
        return;
    }
    current->stopAllActions();
    levels::sendPopupToolAway(current, kCrackPopupTools[m_popupStep - 1], [this] {
        // Copied so that the closing callbacks, which run later, work with the crack just mended
        // and don't depend on the member.
        const int chosen = m_crackChoice;
        m_crackPopup.closeAfterDimming(
            m_frame,
            [this, chosen] {
                Tool_Complete_Particle(m_wallCracks[std::size_t(chosen - 1)]->getPosition(), false);
                Random_Vocal();
            },
            [this, chosen] {
                // The second crack is the last of the cleaning, so decoration follows. After the
                // first, the popup will be used again: crack 2 gets the tap hint and becomes
                // tappable.
                if (chosen == 2) {
                    enterDecoration();
                    return;
                }
                Sprite* next = m_wallCracks[1];
                m_frame.tapHint()->setPosition(next->getPosition() - Vec2(0, 30));
                m_frame.tapHint()->setVisible(true);
                next->setOpacity(kReady);
            });
    });
}

// Stops the welding sparks and sound if that tool was let go early, then slides the tool back.
// After a finished step the tool is on its way out and is not meant to be handled here.
void LakeClean_View9::endedCrackPopup() {
    Sprite* current = m_crackTools[std::size_t(m_popupStep - 1)];
    if (!isDragged(current)) return;
    if (m_popupStep == 1) {
        m_welding->stopSystem();
        stopEffects();
    }
    levels::slidePopupToolBack(current, kCrackPopupTools[m_popupStep - 1].home, m_frame);
}

// ---- Decoration ----

void LakeClean_View9::enterDecoration() {
    m_task.enter(Task::Decoration);
    m_deco.openSidePanel(m_frame, levels::PanelOpening::Slide);
}

// Applies design d of category c. Categories 1 to 4 fill the slot of the same number, each with
// its own kind of entrance, and any other category dresses a fish.
void LakeClean_View9::decorate(int c, int d, float listY) {
    const std::string picture = pictureName("V9_DecoUseItm_%d_%d.png", c, d);
    Node* game = m_frame.gameLayer();
    switch (c) {
        case 1:
        case 2: {
            play("spa_glitter.mp3");
            Sprite* slot = m_slots[std::size_t(c - 1)];
            // Marked as filled at once, while the picture changes only when the flying copy lands.
            // The lambda holds its own copy of the file name, because this method has returned by
            // then.
            slot->setOpacity(kReady);
            m_deco.flyDesignCopy(
                picture, listY, kFlyingCopyRise, slot->getPosition(),
                [this, slot, picture, c] {
                    slot->setTexture(picture);
                    slot->setVisible(true);
                    play(levels::sounds::kPraise);
                    m_frame.extraPraiseAt(2, kExtraPraise[c - 1][0]);
                    m_frame.extraPraiseAt(3, kExtraPraise[c - 1][1]);
                    Random_Vocal();
                },
                /*z=*/10);
            break;
        }
        case 3:
            // The chosen picture takes the place of the planted trees, so they are hidden before
            // slot 3 is shown.
            for (Sprite* planted : m_silhouettes) planted->setVisible(false);
            m_slots[2]->setTexture(picture);
            m_slots[2]->setVisible(true);
            m_slots[2]->setOpacity(kReady);
            Tool_Complete_Particle(kTreesDecoratedPraise, false);
            Random_Vocal();
            break;
        case 4:
            // Hides the old picture so that it doesn't show beneath the new one being revealed.
            // The opacity still marks the slot as filled, since the completion check reads opacity
            // and not visibility.
            m_slots[3]->setVisible(false);
            m_slots[3]->setOpacity(kReady);
            play(levels::sounds::kPraise);
            m_slot4Reveal.reveal(game, picture, kSlotPositions[3], 1, kGrowRight.midpoint,
                                 kGrowRight.rate, [this] {
                                     Tool_Complete_Particle(kRevealPraise, false);
                                     Random_Vocal();
                                 });
            break;
        default: {
            m_fishDecorated = true;
            // The fish is drawn at random on each choice, so a second design can replace the first
            // on the same fish. One design is enough for completion, and the fish keeps swimming
            // with its new picture.
            const int r = randomInt(1, kFishCount);
            Sprite* fish = m_fish[std::size_t(r - 1)];
            fish->setTexture(picture);
            Tool_Complete_Particle(fish->getPosition(), false);
            Random_Vocal();
            break;
        }
    }
}

// ---- Touch routing ----

void LakeClean_View9::began(const levels::LevelTouch& t) {
    // The house and crack tasks react to the tap alone, here in began; the dragging that follows
    // happens in their popups and has its own handlers.
    switch (m_task) {
        case Task::Trash:
            m_trash.pickUp(t.game, m_frame);
            break;
        case Task::Tools:
            beganTool(t.game);
            break;
        case Task::Trees:
            beganTrees(t.game);
            break;
        case Task::House:
            beganHouse(t.game);
            break;
        case Task::Cracks:
            beganCracks(t.game);
            break;
        case Task::Decoration:
            m_deco.began(t.game, m_frame);
            break;
        case Task::Start:
            break;
    }
}

// Only tasks that drag something across the lake need moves. The rest fall through to the empty
// default.
void LakeClean_View9::moved(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Trash:
            m_trash.drag(t.game, m_frame);
            break;
        case Task::Tools:
            movedTool(t.game);
            break;
        case Task::Trees:
            movedTreePiece(t.game);
            break;
        default:
            break;
    }
}

// Each task with a drag gets the lift, so it can put its piece or tool back. Decoration is also
// given the begin and current points of the touch.
void LakeClean_View9::ended(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Trash:
            m_trash.release(m_frame);
            break;
        case Task::Tools:
            endedTool();
            break;
        case Task::Trees:
            endedTreePiece();
            break;
        case Task::Decoration:
            m_deco.ended(t.touch, m_beginPoint, m_currentPoint, m_frame);
            break;
        default:
            break;
    }
}
