/*
 * Runs one fish tank level as a chain of steps, each started by the finishing code of the one
 * before: trash, towel, spiders, four glass tools, netting the fish, welding the pipe, draining,
 * swapping the flower, refilling, freeing the fish, decorating. Touches reach every began, moved
 * and ended handler, and a handler acts only if its own sprite is armed or dragged. Sprites carry
 * that state themselves: opacity kReady arms one, and the tag kDragged marks the one in hand.
 * m_progress is shared by the counting steps, so it must be back at zero before the next one
 * counts. m_panelStep picks the current panel tool, while m_refill and m_releasePass tell second
 * visits from first ones.
 */
#include "game/levels/fishtank_hall/FishGlassClean_View5.hpp"

#include <algorithm>
#include <cmath>

#include "game/app/Globals.hpp"
#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelLayout.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/SpiderBrush.hpp"
#include "game/levels/common/ToolMoves.hpp"
#include "game/levels/common/TowelWipe.hpp"
#include "game/levels/common/Wear.hpp"
#include "game/screens/TapSound.hpp"

using namespace platform;
using levels::addSprite;
using levels::contains;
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

constexpr std::uint8_t kUsed = 150;  // a panel thumb whose tool has done its work

// Trash.
constexpr Vec2 kDustbinHome{493, 113};
// Entry n - 1 belongs to piece n, and kBinCopyPositions follows the same order, so the two tables
// must keep the same length of thirteen. init() also places the round indicators from these homes.
constexpr Vec2 kTrashHomes[] = {{265, 194}, {229, 327}, {116, 52}, {279, 89},  {354, 659},
                                {449, 321}, {96, 320},  {43, 430}, {558, 696}, {320, 264},
                                {504, 228}, {580, 304}, {114, 145}};
constexpr Vec2 kBinCopyPositions[] = {{76, 115}, {69, 114}, {62, 125}, {78, 134}, {77, 134},
                                      {82, 136}, {83, 112}, {82, 136}, {83, 112}, {77, 134},
                                      {82, 136}, {77, 134}, {82, 136}};
constexpr int kTrashZ = 4;
constexpr int kTrashReleasedZ = 2;  // a piece let go lies under the ones still waiting
constexpr Vec2 kArrowOverDustbin{493, 235};

// The tank.
constexpr Vec2 kStandPosition{312, 371};
constexpr Vec2 kTankPosition{317, 575};
constexpr Vec2 kWaterPosition{315, 541};
// The pipe waits 1000 units to the right of kPipeHome. It enters in two legs, sideways to
// kPipeHome and then down 185 to kPipeLowered, and leaves by the same legs reversed.
constexpr Vec2 kPipeWaiting{1576, 945};
constexpr Vec2 kPipeHome{576, 945};
constexpr Vec2 kPipeLowered{576, 760};
constexpr Vec2 kPipeCrackPosition{18, 312};  // in the pipe's space
constexpr Vec2 kTankWaterPosition{18, 128};  // in the pipe's space
constexpr Vec2 kPipeHandlePosition{186, 401};
constexpr Vec2 kHandlePosition{558, 947};
constexpr Vec2 kOldFlowerPosition{311, 537};
constexpr Vec2 kFishPositions[] = {{501, 583}, {110, 555}, {428, 505}, {178, 535}};
// Entry k - 1 is the first leg of fish k, with its time in kFishSwimSeconds. Fish 1 starts at x
// 501, swims -350 to x 151 in 8 s, and takes another 8 s to come back.
constexpr float kFishSwim[] = {-350, 250, -230, 300};  // units, there and back
constexpr float kFishSwimSeconds[] = {8, 12, 10, 15};
constexpr Vec2 kBubblePosition{319, 496};
constexpr Vec2 kFrontGlassPosition{314, 552};
constexpr Vec2 kCrackPositions[] = {{157, 497}, {508, 487}};
constexpr Vec2 kDustPositions[] = {{275, 933}, {489, 848}, {185, 553}, {451, 556}};
constexpr Vec2 kGlassDirtPositions[] = {{530, 542}, {302, 542}};
constexpr Vec2 kSpiderPositions[] = {{545, 607}, {532, 1040}, {111, 1038}};
constexpr Vec2 kDropPositions[] = {{62, 626},  {146, 576}, {237, 622}, {310, 573}, {418, 626},
                                   {487, 579}, {577, 621}, {66, 501},  {159, 475}, {233, 537},
                                   {318, 479}, {413, 538}, {495, 478}, {564, 516}, {96, 552},
                                   {355, 526}, {179, 627}, {32, 553},  {245, 466}, {366, 590}};
constexpr Vec2 kOldFlowerCopyPosition{82, 136};  // in the dustbin's space

// Bottom panel, bowl and flower stand.
constexpr Vec2 kBottomPanelHome{320, 84};
// Builders subtract or add this to a home position, and the entrance later moves to the plain
// home. Exits use it as a relative distance, so a sprite must be at home when its exit starts if
// it is to end at its waiting place.
constexpr float kAway = 1000;  // how far off screen panels and thumbs wait
constexpr Vec2 kBowlHome{131, 292};
// Bowl fish are children of the bowl, so these are positions in the bowl's space and the fish
// travel along when it slides in or out.
constexpr Vec2 kBowlFishPositions[] = {{194, 135}, {64, 87}, {179, 73}, {90, 52}};
constexpr float kBowlFishSwim[] = {-100, 130, -85, 65};
constexpr Vec2 kFlowerStandHome{496, 246};

// Panel thumbs and the tools they hand out.
struct PanelTool {
    // A row ties a thumb to the sprite that replaces it under the finger. grip and hit are
    // separate offsets because the working end of a tool is not where it is held. With the spray
    // and a finger at (400, 300), the picture goes to (400, 350) and the hit sprite to (300, 440).
    const char* thumb;
    Vec2 home;
    const char* tool;
    Vec2 grip;  // where the tool sits relative to the finger
    Vec2 hit;   // where the hit sprite works relative to the finger
    float hitScale;
};
// Rows stand in step order, and code reads row k - 1 for step k. Moving a row without changing the
// step constants would pair a thumb with the wrong work function.
constexpr PanelTool kPanelTools[] = {
    {"V5_Pnl_Sprey.png", {73, 296}, "V1_WaterSprey_1.png", {0, 50}, {-100, 140}, 3},
    {"V5_Pnl_Sponge.png", {213, 252}, "V5_UseTool_SpongeRub.png", {0, 50}, {0, 50}, 2},
    {"V5_Pnl_CrackTube.png", {381, 234}, "V5_UseTool_CrackTube.png", {0, 50}, {-80, 80}, 1},
    {"V5_Pnl_towelTools.png", {555, 255}, "V1_Towel.png", {0, 50}, {0, 50}, 3},
    {"V5_Pnl_Fish_Jali.png", {260, 326}, "V5_UseTool_Jali.png", {100, 200}, {-80, -100}, 1},
    {"V5_Box_Flower_2.png", {497, 294}, "V5_Box_Flower_2.png", {0, 50}, {0, 50}, 1},
};
constexpr Vec2 kSprayParticlePosition{12, 169};
constexpr const char* kSprayFrames[] = {"V1_WaterSprey_1.png", "V1_WaterSprey_2.png",
                                        "V1_WaterSprey_3.png"};
constexpr float kSprayFrameSeconds = 0.2f;
constexpr Vec2 kPanelPraise{307, 534};
constexpr int kSprayShows = 15;  // drops shown before all twenty appear
// Twenty wiped drops take 240 off the dirt, which is less than a full 255, so workSponge clears
// the remainder itself once the last drop is gone.
constexpr std::uint8_t kGlassDirtPerDrop = 12;
constexpr float kSpongeGateSeconds = 0.79f;
constexpr float kGlueGateSeconds = 2.0f;
constexpr std::uint8_t kPolishUntil = 10;  // a glue layer is polished while at least this

// The net.
constexpr Vec2 kNetFishPositions[] = {{113, 59}, {96, 44}, {75, 29}, {118, 75}};
constexpr Vec2 kArrowOverTank{340, 728};
constexpr Vec2 kArrowOverBowl{121, 439};
constexpr Vec2 kNetAbove{560, 1086};
constexpr Vec2 kNetInTank{560, 850};
constexpr Vec2 kNetOverBowlHigh{292, 771};
constexpr Vec2 kNetOverBowl{278, 607};
constexpr Vec2 kNetHome{260, 406};  // 80 above thumb 5
// These limits apply to the net's position, which is its top right corner. With kNetSweepHit
// added, the hit sprite sweeps x from 205 to 658 at y 550, the height at which the tank fish swim.
constexpr float kNetMinX = 285;
constexpr float kNetMaxX = 738;
constexpr Vec2 kNetSweepHit{-80, -300};
constexpr float kNetHoldHitScale = 3;
constexpr float kCatchSeconds = 0.5f;  // at most one fish per this
constexpr float kWaterCleanSeconds = 3.37f;
constexpr int kNetCarryZ = 5;
// The net drops to this order only once it is above the tank, and returns to kNetCarryZ after it
// has risen out again. Changing it lower down would make the net jump through the front glass,
// which is at 3.
constexpr int kNetInTankZ = 2;  // behind the front glass
constexpr Vec2 kFishPraise{308, 529};
constexpr Vec2 kBowlPraise{130, 287};
constexpr Vec2 kHandHintPosition{456, 798};
constexpr Vec2 kPipeTapHint{395, 852};

// Drain and refill.
constexpr float kWaterStep = 0.5f;  // percent per move event
constexpr float kDrainedAt = 10;
constexpr float kFullAt = 95;
constexpr float kHandleSoundSeconds = 1.13f;
constexpr Vec2 kWaterPraise{321, 543};

// New flower.
constexpr Vec2 kArrowOverTankTop{343, 730};
constexpr Vec2 kFlowerAbove{342, 735};

// Scene tools.
constexpr Vec2 kTowelHome{524, 259};
constexpr Vec2 kSpiderMachineHome{200, 118};
constexpr Vec2 kTowelGrip{0, 50};

// The pipe popup (its layer's space).
constexpr Vec2 kPopupBackgroundPosition{318, 600};
constexpr Vec2 kPopupPipePosition{308, 600};
constexpr Vec2 kPopupCrackPosition{307, 709};
constexpr Vec2 kToolStandPosition{471, 428};
constexpr Vec2 kWelderHome{471, 514};
constexpr Vec2 kWeldingParticlePosition{26, 184};
constexpr Vec2 kPopupIndicatorPosition{308, 707};
constexpr Vec2 kWelderGrip{0, 55};
constexpr Vec2 kWelderHit{-70, 135};
constexpr float kWelderPulse = 0.95f;
constexpr Vec2 kWeldPraise{311, 706};
constexpr Vec2 kPipeClosedPraise{391, 859};
constexpr float kPopupOpenDelay = 0.5f;  // after the tap's own 0.5 s

// Decorations.
constexpr float kDecorationMinX = 100;
constexpr float kDecorationMaxX = 519;
constexpr float kDecorationMinY = 500;
constexpr float kDecorationMaxY = 570;
constexpr float kDecorationDropY = 594;
constexpr float kDecorationFirstMaxX = 239;  // a new one lands in the left part
constexpr float kDecorationFirstMaxY = 550;
// Category 3 recolours a tank fish: on a draw of 1 the first fish of the design's pair, on 2
// the second.
constexpr int kDesignFishPair[] = {1, 1, 2, 2, 1, 1, 2, 2, 1, 1};  // pair 1 = fish 1/3, 2 = 2/4

// One breath of a fish: a wait, then two scales of 0.5 s each.
ActionInterval* wobble(float waitSeconds, Vec2 first, Vec2 second) {
    // The wait is part of the sequence that callers repeat, so it also stretches the period. Fish
    // 1 waits 0.1 s and breathes every 1.1 s, fish 4 waits 0.4 s and breathes every 1.4 s, which
    // keeps them from moving in step.
    return Sequence::create(DelayTime::create(waitSeconds), ScaleTo::create(0.5f, first.x, first.y),
                            ScaleTo::create(0.5f, second.x, second.y));
}
constexpr Vec2 kTankFishBreath[] = {{1.08f, 0.98f}, {0.98f, 1.02f}};
constexpr Vec2 kSmallFishBreath[] = {{0.75f, 0.68f}, {0.68f, 0.75f}};

// Swims `by` units along x and back, flipping at each end, forever.
void swim(Node* fish, float by, float seconds) {
    // Both legs are relative and cancel out, so the fish ends each round at its start however
    // often it repeats. A distance can be negative, which makes the first leg go left. Actions go
    // on running on a hidden node, so a netted fish keeps its rhythm until it is shown again.
    fish->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(seconds, {by, 0}), FlipX::create(true),
                         MoveBy::create(seconds, {-by, 0}), FlipX::create(false))));
}

// Ends at scale 1.0 after 0.45 s, so it suits only a container whose normal scale is 1.
void squash(Node* container) {
    container->runAction(Sequence::create(ScaleTo::create(0.15f, 0.98f, 1.05f),
                                          ScaleTo::create(0.15f, 1.05f, 0.98f),
                                          ScaleTo::create(0.15f, 1.0f, 1.0f)));
}

}  // namespace

Scene* FishGlassClean_View5::createScene() {
    return levels::wrapLevelInScene<FishGlassClean_View5>();
}

// Builds everything up front, with later steps waiting off screen, hidden or at opacity kWaiting.
// m_frame.begin() comes first because the builders ask the frame for its game layer. The hints are
// added after the tank and tools, and input is bound last, when all the sprites that the handlers
// touch exist.
bool FishGlassClean_View5::init() {
    if (!Layer::init()) return false;
    m_frame.begin(this);
    buildTank();
    buildPanelTools();

    Node* game = m_frame.gameLayer();
    m_towel = levels::createTool(game, "V1_Towel.png", kTowelHome, /*z=*/5);
    m_spiderMachine = levels::createTool(game, "V1_Spider_Machine.png", kSpiderMachineHome, 5);
    // With this anchor the position names the machine's bottom right corner, so kSpiderMachineHome
    // refers to that corner and not to the centre.
    m_spiderMachine->setAnchorPoint({1, 0});
    m_whiteDust = ParticleSystem::create("WhiteDustParticle.plist");
    m_whiteDust->setPosition(kParked);
    game->addChild(m_whiteDust, 5);
    // A particle system emits from the moment it is created, so it is stopped here and waits
    // parked until a tool needs it.
    m_whiteDust->stopSystem();
    buildPipePopup();
    routePopup(&m_popup);

    levels::DecorationLook look{"MainToolButton_5.png", "V5_MainPanelThumb_%d.png",
                                "V5_SubThumb_1_%d.png", "V5_SubThumb_%d_%d.png",
                                /*buttonZ=*/15,         /*sidePanelZ=*/15,
                                /*categoryZ=*/15,       /*subPanelZ=*/15};
    look.categoryCount = kCategoryCount;
    look.firstCategoryY = 750;
    look.categorySpacing = 140;
    m_deco.build(game, look);

    m_dustParticle = ParticleSystem::create("DustParticle.plist");
    m_dustParticle->setPosition(kParked);
    m_dustParticle->setScale(levels::panelScale());
    game->addChild(m_dustParticle, 5);
    m_dustParticle->stopSystem();

    m_frame.addHitSprite();
    m_frame.addRoundIndicators();
    // Indicator k marks trash piece k. Later steps reuse the same indicators with their own
    // numbering, such as 1 and 2 for the cracks in the glass.
    for (int k = 1; k <= kTrashCount; ++k) {
        m_frame.showIndicator(k, kTrashHomes[k - 1], /*delaySeconds=*/2.0f);
    }
    m_frame.addArrowHint(kArrowOverDustbin);
    Sprite* hand = m_frame.addHandHint(kHandHintPosition, /*scale=*/0.7f, /*rotation=*/0);
    hand->setFlippedY(true);
    // Swings between x 456 and 256 to show the sweep of the net. The moves are relative, so after
    // stopAllActions() the hand may be left anywhere and must be put back at kHandHintPosition
    // before a new swing starts, as dropNet() does.
    hand->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(1.0f, {-200, 0}), MoveBy::create(1.0f, {200, 0}))));
    m_frame.addTapHint({371, 919});
    m_frame.addPraiseParticle();
    m_frame.addFallingStars(screenSize.width < screenSize.height ? Vec2(320, 1068)
                                                                 : Vec2(568, 820));

    levels::scheduleViewStart(this);
    m_frame.addBlackStrip();
    keepBeginPointWhileBusy();
    levels::bindLevelInput(this);
    return true;
}

// Draw order carries the illusion of depth: water at 0, then fish, pipe, flower and bubbles at 2,
// the front glass with its cracks and dirt at 3, dust, drops and trash at 4. Sprites with equal
// order are drawn in the order they are added, so the sequence of these calls matters too.
void FishGlassClean_View5::buildTank() {
    Node* game = m_frame.gameLayer();
    m_background = m_frame.addBackground("V5_Background.png");
    // These marks stay invisible and only hold state: an opacity of kReady means that a design of
    // that category has been applied. endedDesignTap() reads them to decide when the level is
    // complete.
    for (int k = 1; k <= kCategoryCount; ++k) {
        Sprite* mark = addSprite(game, pictureName("V3_UseItms_%d_1.png", k), {0, 0});
        mark->setOpacity(kWaiting);
        mark->setVisible(false);
        m_categoryMarks[std::size_t(k - 1)] = mark;
    }
    m_stand = addSprite(game, "V5_FishBoxStand.png", kStandPosition);
    addSprite(game, "V5_Fish_Box.png", kTankPosition);
    // The change rate limits the bar to vertical change, and the midpoint's y of 0 pins it to the
    // bottom, so the surface sinks or rises as the percentage changes. Old and new water are two
    // such bars in the same place, one starting at 100 and the other at 0.
    const auto waterBar = [game](const char* picture, float percent) {
        ProgressTimer* bar = ProgressTimer::create(Sprite::create(picture));
        bar->setType(ProgressTimer::Type::Bar);
        bar->setMidpoint({1, 0});
        bar->setBarChangeRate({0, 1});
        bar->setPercentage(percent);
        bar->setPosition(kWaterPosition);
        game->addChild(bar, 0);
        return bar;
    };
    m_oldWater = waterBar("V5_Box_Water_1.png", 100);
    m_newWater = waterBar("V5_Box_Water_2.png", 0);

    m_pipe = addSprite(game, "V5_WaterPipe.png", kPipeWaiting, 2);
    m_pipeCrack = addSprite(m_pipe, "V5_Popup_Pipe_Crack.png", kPipeCrackPosition);
    m_pipeCrack->setScale(0.7f);
    m_pipeCrack->setOpacity(kWaiting);
    m_tankWater = ParticleSystem::create("TankWaterPart.plist");
    m_tankWater->setPosition(kTankWaterPosition);
    m_pipe->addChild(m_tankWater, -1);
    m_tankWater->stopSystem();
    // The tag records whether the water jet is running, 0 for stopped and 1 for running.
    // movedHandle() and endedHandle() keep it up to date.
    m_tankWater->setTag(0);
    m_pipeHandle = addSprite(m_pipe, "V5_WaterPipe_Hendle.png", kPipeHandlePosition, 2);
    // The handle exists twice. The pipe's child moves in and out with the pipe, while this one
    // belongs to the game layer, so its position can be compared directly with the finger. Only
    // one is to be seen at a time, and the steps swap them by opacity.
    m_handle = addSprite(game, "V5_WaterPipe_Hendle.png", kHandlePosition, 2);
    m_handle->setOpacity(0);
    m_handleHint = addSprite(game, "PipeHandle_Indication.png", kHandlePosition, 2);
    m_handleHint->setVisible(false);
    m_handleHint->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    m_oldFlower = addSprite(game, "V5_Box_Flower_1.png", kOldFlowerPosition, 2);
    m_oldFlower->setOpacity(kWaiting);
    for (int k = 1; k <= kFishCount; ++k) {
        Sprite* fish = addSprite(game, pictureName("V5_Fish_%d.png", k), kFishPositions[k - 1], 2);
        fish->runAction(
            RepeatForever::create(wobble(0.1f * float(k), kTankFishBreath[0], kTankFishBreath[1])));
        swim(fish, kFishSwim[k - 1], kFishSwimSeconds[k - 1]);
        m_fish[std::size_t(k - 1)] = fish;
    }
    m_bubbles = ParticleSystem::create("FishBoxBubblePart.plist");
    m_bubbles->setPosition(kBubblePosition);
    game->addChild(m_bubbles, 2);
    m_bubbles->resetSystem();
    addSprite(game, "V5_Fish_Box_FrontGlass.png", kFrontGlassPosition, 3);
    addSprite(game, "V5_Fish_Box_Top_1.png", {316, 691}, 0);
    addSprite(game, "V5_Fish_Box_Top_2.png", {316, 692}, 3);
    for (int n = 1; n <= kCrackCount; ++n) {
        m_cracks[std::size_t(n - 1)] =
            addSprite(game, pictureName("V5_GlassCrack_%d.png", n), kCrackPositions[n - 1], 3);
    }
    // Added after the cracks at the same order, so each glue layer is drawn over its crack. It
    // starts at opacity 0 and workGlue() builds it up.
    for (int n = 1; n <= kCrackCount; ++n) {
        Sprite* glue =
            addSprite(game, pictureName("V5_GlassCrack_Liq_%d.png", n), kCrackPositions[n - 1], 3);
        glue->setOpacity(0);
        m_glue[std::size_t(n - 1)] = glue;
    }
    for (int n = 1; n <= kDustCount; ++n) {
        m_dust[std::size_t(n - 1)] =
            addSprite(game, pictureName("V5_TowelDust_%d.png", n), kDustPositions[n - 1], 4);
    }
    for (int n = 1; n <= kCrackCount; ++n) {
        m_glassDirt[std::size_t(n - 1)] = addSprite(game, pictureName("V5_BoxGlassDirt_%d.png", n),
                                                    kGlassDirtPositions[n - 1], 3);
    }
    for (int n = 1; n <= kSpiderCount; ++n) {
        m_spiders[std::size_t(n - 1)] =
            addSprite(game, pictureName("V5_Spider_%d.png", n), kSpiderPositions[n - 1], 3);
    }
    m_drops.build(game, kDropPositions, "Sv_WaterDrop.png", /*z=*/4);
    m_trash.addPieces(game, "V5_DustbinItn_%d.png", kTrashHomes, kTrashZ);
    m_trash.releaseZ = kTrashReleasedZ;
    m_trash.hideCopyOnLanding = true;
    m_trash.addDustbin(game, kDustbinHome, kBinCopyPositions);
    // A child of the dustbin, kept hidden until the old flower is dropped in. It stands in for the
    // flower during the fall, while the real sprite is parked.
    m_oldFlowerCopy = addSprite(m_trash.dustbin(), "V5_Box_Flower_1.png", kOldFlowerCopyPosition);
    m_oldFlowerCopy->setScale(0.5f);
    m_oldFlowerCopy->setVisible(false);
    // Runs once for each piece that lands. Only the thirteenth gets past the test: the dustbin
    // leaves, the count returns to zero, and the towel is brought in once the bin has gone.
    m_trash.onBinned = [this](int) {
        if (++m_progress < kTrashCount) return;
        Random_Vocal();
        m_trash.leave([this] { m_progress = 0; },
                      [this] {
                          enter(Task::Towel);
                          levels::bringToolIn(m_towel, kTowelHome);
                      },
                      /*hideCopies=*/true);
    };

    // Built away from their homes: the panel 1000 below, the bowl 1000 to the left, the flower
    // stand 1000 to the right. BottomPanlCome() and releaseFinished() bring them in.
    m_bottomPanel = addSprite(game, "V5_BottomPanel.png", kBottomPanelHome - Vec2(0, kAway), 0);
    m_bowl = addSprite(game, "V5_Pnl_FishBowl.png", kBowlHome - Vec2(kAway, 0), 5);
    const Size bowlSize = m_bowl->getContentSize();
    addSprite(m_bowl, "V5_Pnl_FishBowl_Water.png", {bowlSize.width / 2, bowlSize.height / 2}, -1);
    for (int k = 1; k <= kFishCount; ++k) {
        Sprite* fish =
            addSprite(m_bowl, pictureName("V5_Fish_%d.png", k), kBowlFishPositions[k - 1], -1);
        fish->setVisible(false);
        fish->setScale(0.7f);
        fish->runAction(RepeatForever::create(
            wobble(0.1f * float(k), kSmallFishBreath[0], kSmallFishBreath[1])));
        swim(fish, kBowlFishSwim[k - 1], kFishSwimSeconds[k - 1]);
        m_bowlFish[std::size_t(k - 1)] = fish;
    }
    // Stands at its final place from the start but hidden. At order 7 it covers the net, which is
    // carried at 5, so the net seems to dip into the bowl. It is shown only for the net's trips.
    m_bowlFront = addSprite(game, "V5_Pnl_FishBowl_Front.png", kBowlHome, 7);
    m_bowlFront->setVisible(false);
    m_flowerStand = addSprite(game, "V5_Pnl_FlowerStend.png", kFlowerStandHome + Vec2(kAway, 0), 5);
}

void FishGlassClean_View5::buildPanelTools() {
    Node* game = m_frame.gameLayer();
    for (int k = 1; k <= kThumbCount; ++k) {
        const PanelTool& row = kPanelTools[k - 1];
        Sprite* thumb = addSprite(game, row.thumb, row.home - Vec2(kAway, 0), 5);
        thumb->setOpacity(kWaiting);
        // The flower's thumb slides in together with the net's thumb but stays hidden until
        // releaseFinished() shows it, so it is already in place by then.
        thumb->setVisible(k != NewFlowerThumb);
        m_thumbs[std::size_t(k - 1)] = thumb;
    }
    // A separate loop, so that every tool is added after all the thumbs and is drawn over them at
    // the same order.
    for (int k = 1; k <= kThumbCount; ++k) {
        m_panelTools[std::size_t(k - 1)] = addSprite(game, kPanelTools[k - 1].tool, kParked, 5);
    }
    Sprite* spray = panelTool(Spray);
    auto* sprayParticle = ParticleSystem::create("spraying.plist");
    sprayParticle->setPosition(kSprayParticlePosition);
    spray->addChild(sprayParticle, 0);
    sprayParticle->resetSystem();
    auto* frames = Animation::create();
    for (const char* picture : kSprayFrames) frames->addSpriteFrameWithFile(picture);
    frames->setDelayPerUnit(kSprayFrameSeconds);
    spray->runAction(RepeatForever::create(Animate::create(frames)));

    Sprite* net = panelTool(Net);
    // The position is now the net's top right corner, and the body hangs to the left and below.
    // The hit offsets for the net are negative in both directions for that reason.
    net->setAnchorPoint({1, 1});
    // Keeps beganNet() from accepting the net while it is parked or carried. It is armed only when
    // it has arrived in the tank.
    net->setOpacity(kWaiting);
    const Size netSize = net->getContentSize();
    addSprite(net, "V5_UseTool_Jali_1.png", {netSize.width / 2, netSize.height / 2}, 3);
    for (int k = 1; k <= kFishCount; ++k) {
        Sprite* fish =
            addSprite(net, pictureName("V5_Fish_%d.png", k), kNetFishPositions[k - 1], 2);
        // One hidden fish for each tank fish. A transfer between tank, net and bowl is done by
        // hiding one picture and showing its partner with the same number, never by moving a fish
        // across.
        fish->setVisible(false);
        fish->setScale(0.5f);
        fish->runAction(RepeatForever::create(
            wobble(0.1f * float(k), kSmallFishBreath[0], kSmallFishBreath[1])));
        m_netFish[std::size_t(k - 1)] = fish;
    }
}

void FishGlassClean_View5::buildPipePopup() {
    m_popup.build(this);
    Layer* layer = m_popup.layer();
    addSprite(layer, "V5_PipePopup.png", kPopupBackgroundPosition);
    addSprite(layer, "V5_Popup_Pipe.png", kPopupPipePosition);
    m_popupCrack = addSprite(layer, "V5_Popup_Pipe_Crack.png", kPopupCrackPosition);
    addSprite(layer, "V5_Popup_PanlStand.png", kToolStandPosition);
    m_welder = addSprite(layer, "V5_Popup_SpreyTools.png", kWelderHome);
    m_welder->setOpacity(kWaiting);
    m_weldingParticle = ParticleSystem::create("WeldingParticle.plist");
    m_weldingParticle->setPosition(kWeldingParticlePosition);
    m_weldingParticle->setPositionType(ParticleSystem::PositionType::Grouped);
    m_weldingParticle->setScale(levels::panelScale());
    m_welder->addChild(m_weldingParticle, 0);
    m_weldingParticle->stopSystem();
    // The popup has its own hit sprite and indicator because its touches and sprites are in the
    // popup layer's space, not in that of the game layer.
    m_popupHit = addSprite(layer, "Dummy.png", kParked, 10);
    m_popupHit->setVisible(false);
    m_popupIndicator = addSprite(layer, "round_Indicator.png", kPopupIndicatorPosition, 10);
    m_popupIndicator->setVisible(false);
    m_popupIndicator->runAction(RepeatForever::create(RotateBy::create(4.5f, -360)));
}

// Clears the shared counter along with the change of step. The four glass tools run under a single
// task, so finishPanelTool() has to reset the counter between them by itself.
void FishGlassClean_View5::enter(Task task) {
    m_task = task;
    m_progress = 0;
}

// Starts the chain. The counter is cleared before the pieces come in, so the first landing counts
// as 1.
void FishGlassClean_View5::ViewStart() {
    enter(Task::Trash);
    m_trash.comeIn(nullptr);
}

void FishGlassClean_View5::Random_Vocal() {
    m_frame.randomVocal();
}

void FishGlassClean_View5::Tool_Complete_Particle(Vec2 point, bool levelDone) {
    if (levelDone) {
        m_frame.completeLevel();
    } else {
        m_frame.praiseAt(point);
    }
}

// ---- Touches ----

void FishGlassClean_View5::began(const levels::LevelTouch& t) {
    // All handlers get every touch, and each one decides for itself by testing its sprite's bounds
    // and state. Arming two sprites that overlap would therefore let a single touch pick up both.
    const Vec2 p = t.game;
    m_trash.pickUp(p, m_frame);
    beganCategory(p);
    beganMainToolButton(p);
    beganSceneTool(p);
    beganThumb(p);
    beganNet(p);
    beganPipeCrack(p);
    beganHandle(p);
    beganOldFlower(p);
    beganDecoration(p);
}

void FishGlassClean_View5::moved(const levels::LevelTouch& t) {
    const Vec2 p = t.game;  // raised to y >= 100
    // A handler may finish its step in the middle of this list and clear its sprite's drag tag.
    // The handlers below it then see the new state during the same event.
    m_trash.drag(p, m_frame);
    movedSceneTool(p);
    movedPanelTool(p);
    movedNet(p);
    movedHandle(p);
    movedOldFlower(p);
    movedDecoration(p);
}

// Each handler must do nothing unless its own sprite is still dragged. A finished step has already
// cleared the tag, so lifting the finger afterwards does not undo the finish.
void FishGlassClean_View5::ended(const levels::LevelTouch& t) {
    m_trash.release(m_frame);
    endedSceneTool();
    endedPanelTool();
    endedNet();
    endedHandle();
    endedOldFlower();
    endedDesignTap(t.touch);
    if (m_holdingDecoration && m_decorationCount >= 1) m_holdingDecoration = false;
}

// While the pipe popup is open only its welding tool answers.
void FishGlassClean_View5::popupBegan(const levels::LevelTouch& t) {
    beganWelding(t.popup);
}

void FishGlassClean_View5::popupMoved(const levels::LevelTouch& t) {
    movedWelding(t.popup);
}

void FishGlassClean_View5::popupEnded(const levels::LevelTouch&) {
    endedWelding();
}

// ---- Towel and spider machine ----

void FishGlassClean_View5::beganSceneTool(Vec2 p) {
    // m_currentTool is 1 for the towel, and other values lead to the spider machine. TowelWipe is
    // built anew for each event from the sprites, so the towel's progress has to live in those
    // sprites and in m_progress.
    if (m_currentTool == 1) {
        levels::TowelWipe(m_towel, m_frame.hitSprite(), m_dustParticle, m_dust).pickUp(p, m_frame);
        return;
    }
    if (!contains(m_spiderMachine, p) || !isReady(m_spiderMachine)) return;
    levels::pickUpTool(m_spiderMachine, m_frame.hitSprite());
    m_frame.showIndicatorsOnSpotsLeft(m_spiders);
}

void FishGlassClean_View5::movedSceneTool(Vec2 p) {
    if (m_currentTool == 1) {
        if (!isDragged(m_towel)) return;
        levels::TowelWipe(m_towel, m_frame.hitSprite(), m_dustParticle, m_dust)
            .rub(
                p + kTowelGrip, [this](int n) { m_frame.hideIndicator(n); },
                [this](int n) {
                    Sprite* dust = m_dust[std::size_t(n - 1)];
                    m_frame.praiseAt(dust->getPosition());
                    // Parking takes the cleared spot out of reach of the towel, so it cannot be
                    // rubbed and counted again. The praise has to come first because it reads the
                    // position.
                    dust->setPosition(kParked);
                    if (++m_progress < kDustCount) return;
                    AudioEngine::instance().stopAllEffects();
                    Random_Vocal();
                    // The switch to the spider machine waits for the towel to be gone. Until then
                    // m_currentTool stays 1 and touches are still sent to the towel's branch.
                    levels::sendToolAway(m_towel, {1500, 0}, [this] {
                        enter(Task::Spiders);
                        m_currentTool = 2;
                        levels::bringToolIn(m_spiderMachine, kSpiderMachineHome);
                    });
                });
        return;
    }
    if (!isDragged(m_spiderMachine)) return;
    const levels::SpiderBrush brush{m_spiderMachine, m_frame.hitSprite(), m_whiteDust, m_spiders};
    brush.follow(p);
    brush.brush(
        m_background, [this](int n) { m_frame.hideIndicator(n); },
        [this, brush](int n) {
            Sprite* spider = m_spiders[std::size_t(n - 1)];
            m_frame.praiseAt(spider->getPosition());
            spider->setPosition(kParked);
            // The machine must still be in hand, so the exit is started from a live drag. After it
            // has left, BottomPanlCome() takes over with m_panelStep at the first glass tool.
            if (!brush.allCleared() || !isDragged(m_spiderMachine)) return;
            Random_Vocal();
            m_spiderMachine->stopAllActions();
            levels::sendToolAway(m_spiderMachine, {-1000, 0}, [this] { BottomPanlCome(); });
        });
}

void FishGlassClean_View5::endedSceneTool() {
    if (m_currentTool == 1) {
        levels::TowelWipe(m_towel, m_frame.hitSprite(), m_dustParticle, m_dust)
            .release(kTowelHome, m_frame);
        return;
    }
    if (!isDragged(m_spiderMachine)) return;
    m_spiderMachine->setFlippedX(false);
    m_spiderMachine->stopAllActions();
    m_frame.hideIndicators();
    levels::releaseTool(m_spiderMachine, kSpiderMachineHome, m_frame.hitSprite());
}

// ---- Bottom panel and glass ----

void FishGlassClean_View5::BottomPanlCome() {
    // Used for two entrances, told apart by m_panelStep. At Spray it raises the bottom panel and
    // the four glass thumbs. Otherwise the bottom panel is already up, and it brings in the bowl
    // and the thumbs of the net and the flower. Both end by offering the thumb of the current
    // step, after the slide has had its 0.5 s.
    if (m_panelStep == Spray) {
        enter(Task::GlassPanel);
        play(levels::sounds::kToolEntry);
        m_bottomPanel->runAction(Sequence::create(
            EaseBackOut::create(MoveTo::create(0.5f, kBottomPanelHome)), CallFunc::create([this] {
                play(levels::sounds::kPanelEntry);
                for (int k = Spray; k <= PanelTowel; ++k) {
                    thumb(k)->runAction(
                        EaseBackOut::create(MoveTo::create(0.5f, kPanelTools[k - 1].home)));
                }
            }),
            DelayTime::create(0.5f), CallFunc::create([this] { offerThumb(m_panelStep); })));
        return;
    }
    enter(Task::NetCatch);
    m_background->runAction(Sequence::create(
        CallFunc::create([this] {
            play(levels::sounds::kPanelEntry);
            m_bowl->runAction(EaseBackOut::create(MoveTo::create(0.5f, kBowlHome)));
            for (int k = Net; k <= NewFlowerThumb; ++k) {
                thumb(k)->runAction(
                    EaseBackOut::create(MoveTo::create(0.5f, kPanelTools[k - 1].home)));
            }
        }),
        DelayTime::create(0.5f), CallFunc::create([this] { offerThumb(m_panelStep); })));
}

// Arms a thumb. m_panelStep must already equal step, since beganThumb() looks only at the thumb of
// the current step.
void FishGlassClean_View5::offerThumb(int step) {
    levels::pulse(thumb(step), 0.9f);
    thumb(step)->setOpacity(kReady);
}

// Swaps the thumb for its tool and prepares the hit sprite and hints. The drag tag goes on the
// thumb, not on the tool, because movedPanelTool() and endedPanelTool() test the thumb. The pulse
// is stopped and the scale reset so the thumb does not come back at a size caught halfway.
void FishGlassClean_View5::beganThumb(Vec2 p) {
    const int k = m_panelStep;
    Sprite* t = thumb(k);
    if (!contains(t, p) || !isReady(t)) return;
    const PanelTool& row = kPanelTools[k - 1];
    play(levels::sounds::kTap);
    t->setTag(kDragged);
    t->stopAllActions();
    t->setScale(1.0f);
    t->setVisible(false);
    panelTool(k)->setPosition(p + row.grip);
    Sprite* hit = m_frame.hitSprite();
    hit->setScale(1.0f);
    switch (k) {
        case Spray:
            hit->setScale(row.hitScale);
            play("spray.mp3", /*loop=*/true);
            break;
        case Sponge:
            hit->setScale(row.hitScale);
            break;
        case GlueTube:
            // A glue layer that has reached kReady gets no indicator, so picking the tube up again
            // points only at the crack still to be done.
            for (int n = 1; n <= kCrackCount; ++n) {
                if (m_glue[std::size_t(n - 1)]->getOpacity() != kReady)
                    m_frame.showIndicator(n, kCrackPositions[n - 1], 0);
            }
            break;
        case PanelTowel:
            hit->setScale(row.hitScale);
            for (int n = 1; n <= kCrackCount; ++n) {
                if (m_cracks[std::size_t(n - 1)]->getOpacity() != kCleared)
                    m_frame.showIndicator(n, kCrackPositions[n - 1], 0);
            }
            break;
        case Net:
            // The arrow marks where the net has to be let in: the tank on the first pass, where
            // the fish are to be caught, and the bowl on the second, where they wait to be taken
            // back.
            m_frame.arrowHint()->setPosition(m_releasePass ? kArrowOverBowl : kArrowOverTank);
            m_frame.arrowHint()->setVisible(true);
            break;
        default:
            m_frame.arrowHint()->setPosition(kArrowOverTankTop);
            m_frame.arrowHint()->setVisible(true);
            break;
    }
}

// The net and the new flower are only carried to their arrow, while the other four tools do their
// work through the hit sprite. Both sprites are placed before the work function runs, so the
// overlap tests use the present finger position.
void FishGlassClean_View5::movedPanelTool(Vec2 p) {
    const int k = m_panelStep;
    if (!isDragged(thumb(k))) return;
    if (k == Net) {
        carryNetTo(p);
        return;
    }
    if (k == NewFlowerThumb) {
        carryNewFlower(p);
        return;
    }
    const PanelTool& row = kPanelTools[k - 1];
    panelTool(k)->setPosition(p + row.grip);
    m_frame.hitSprite()->setPosition(p + row.hit);
    switch (k) {
        case Spray:
            workSpray();
            break;
        case Sponge:
            workSponge();
            break;
        case GlueTube:
            workGlue();
            break;
        default:
            workPolish();
            break;
    }
}

// Ends after fifteen drops instead of twenty, so the player need not hunt for the last ones.
// showAll() fills in the rest, because the sponge step counts up to all kDropCount of them.
void FishGlassClean_View5::workSpray() {
    m_progress += m_drops.showTouched(m_frame.hitSprite());
    if (m_progress < kSprayShows) return;
    m_drops.showAll();
    finishPanelTool();
}

void FishGlassClean_View5::workSponge() {
    Sprite* hit = m_frame.hitSprite();
    const int wiped = m_drops.hideTouched(hit);
    if (wiped == 0) return;
    levels::soundGate(hit, kSpongeGateSeconds, levels::sounds::kTowelRub);
    // One event can wipe several drops, and the dirt fades for each of them: three drops take 36
    // off both dirt sprites.
    for (Sprite* dirt : m_glassDirt) levels::loseOpacity(dirt, int(kGlassDirtPerDrop) * wiped);
    m_progress += wiped;
    if (m_progress < kDropCount) return;
    for (Sprite* dirt : m_glassDirt) dirt->setOpacity(0);
    m_drops.hideAll();
    finishPanelTool();
}

// Each move over a crack adds one step of glue, so covering it takes a long rub. A layer above 250
// is skipped, which keeps a finished crack from being praised and counted a second time.
void FishGlassClean_View5::workGlue() {
    Sprite* hit = m_frame.hitSprite();
    for (int n = 1; n <= kCrackCount; ++n) {
        Sprite* glue = m_glue[std::size_t(n - 1)];
        if (!overlaps(hit, m_cracks[std::size_t(n - 1)]) || glue->getOpacity() > 250) continue;
        m_frame.hideIndicator(n);
        levels::soundGate(hit, kGlueGateSeconds, "GlueSound.mp3");
        if (levels::buildOpacity(glue, 1)) {
            m_frame.praiseAt(glue->getPosition());
            ++m_progress;
        }
    }
    if (m_progress >= kCrackCount) finishPanelTool();
}

// Fades glue and crack together, one step per move. From a glue opacity of 200, the next move
// leaves the glue at 199 and the crack at 198. At 11 the remainder is 10, so both jump to 0 and
// the crack is counted. An opacity of 0 is below kPolishUntil, so that crack is passed over from
// then on.
void FishGlassClean_View5::workPolish() {
    Sprite* hit = m_frame.hitSprite();
    for (int n = 1; n <= kCrackCount; ++n) {
        Sprite* glue = m_glue[std::size_t(n - 1)];
        Sprite* crack = m_cracks[std::size_t(n - 1)];
        if (!overlaps(hit, crack) || glue->getOpacity() < kPolishUntil) continue;
        m_frame.hideIndicator(n);
        levels::soundGate(hit, kSpongeGateSeconds, levels::sounds::kTowelRub);
        const int left = int(glue->getOpacity()) - 1;
        if (left <= 10) {
            glue->setOpacity(0);
            crack->setOpacity(0);
            m_frame.praiseAt(glue->getPosition());
            ++m_progress;
        } else {
            glue->setOpacity(std::uint8_t(left));
            crack->setOpacity(std::uint8_t(left - 1));  // the crack fades one step behind
        }
    }
    if (m_progress < kCrackCount) return;
    // The towel works with a hit sprite at scale 3. It is set back to 1 so that the larger area
    // does not carry over to steps that leave the scale alone.
    hit->setScale(1.0f);
    finishPanelTool();
}

// Shared ending of the four glass tools. Clearing the thumb's drag tag stops further work in the
// same drag, and makes endedPanelTool() ignore the lift of the finger. For the next second
// m_panelStep still names the finished tool, and the opacity kUsed keeps its thumb from being
// taken again.
void FishGlassClean_View5::finishPanelTool() {
    const int k = m_panelStep;
    AudioEngine::instance().stopAllEffects();
    if (k == Spray || k == Sponge) m_frame.praiseAt(kPanelPraise);
    Random_Vocal();
    Sprite* tool = panelTool(k);
    // Hidden at once, yet it still carries the sequence below, since actions run on invisible
    // nodes too.
    tool->setVisible(false);
    thumb(k)->setTag(kNotDragged);
    thumb(k)->setOpacity(kUsed);
    thumb(k)->setVisible(true);
    tool->runAction(Sequence::create(
        DelayTime::create(0.5f), CallFunc::create([] { play(levels::sounds::kPanelExit); }),
        EaseBackIn::create(MoveBy::create(0.5f, {-kAway, 0})), CallFunc::create([this, k, tool] {
            // The counter is cleared here and not by enter(), as the task stays the same from one
            // glass tool to the next.
            m_progress = 0;
            if (k < PanelTowel) {
                m_panelStep = k + 1;
                offerThumb(m_panelStep);
                return;
            }
            // Set before BottomPanlCome() is called, because that method chooses the net's
            // entrance by it. The 0.5 s wait gives the four thumbs time to leave first.
            m_panelStep = Net;
            play(levels::sounds::kPanelEntry);
            for (int j = Spray; j <= PanelTowel; ++j) {
                thumb(j)->runAction(EaseBackIn::create(
                    MoveTo::create(0.5f, kPanelTools[j - 1].home - Vec2(1500, 0))));
            }
            tool->runAction(Sequence::create(DelayTime::create(0.5f),
                                             CallFunc::create([this] { BottomPanlCome(); })));
        })));
}

// Handles a tool let go before its work is done. The thumb returns and pulses, the tool and hit
// sprite are parked, and m_progress is left alone, so the next try goes on from there. The spray's
// sound loops and has to be stopped here.
void FishGlassClean_View5::endedPanelTool() {
    const int k = m_panelStep;
    if (!isDragged(thumb(k))) return;
    m_frame.hideIndicators();
    if (k == Net || k == NewFlowerThumb) m_frame.arrowHint()->setVisible(false);
    if (k == Spray) AudioEngine::instance().stopAllEffects();
    thumb(k)->setTag(kNotDragged);
    thumb(k)->setVisible(true);
    panelTool(k)->setPosition(kParked);
    m_frame.hitSprite()->setPosition(kParked);
    levels::pulse(thumb(k), 0.9f);
}

// ---- The net ----

void FishGlassClean_View5::carryNetTo(Vec2 p) {
    panelTool(Net)->setPosition(p + kPanelTools[Net - 1].grip);
    m_frame.hitSprite()->setPosition(p + kPanelTools[Net - 1].hit);
    Sprite* arrow = m_frame.arrowHint();
    // The arrow must be visible as well as touched. dropNet() hides it and clears the thumb's drag
    // tag, so the drop happens once per carry.
    if (arrow->isVisible() && overlaps(m_frame.hitSprite(), arrow)) dropNet();
}

// Takes the net out of the player's hand and moves it by itself to kNetInTank. On the first pass
// it goes straight there. On the second it first visits the bowl to pick up the fish. Either way
// it ends by setting the net to kReady, which lets beganNet() accept it for the sweep.
void FishGlassClean_View5::dropNet() {
    m_frame.arrowHint()->setVisible(false);
    thumb(Net)->setTag(kNotDragged);
    thumb(Net)->setOpacity(kWaiting);
    m_bowlFront->setVisible(true);
    Sprite* net = panelTool(Net);
    // The net goes above the tank first and changes its draw order there, so it comes down behind
    // the front glass. Both passes use this same sequence as their last part.
    auto* intoTank = Sequence::create(MoveTo::create(0.3f, kNetAbove),
                                      CallFunc::create([net] { net->setLocalZOrder(kNetInTankZ); }),
                                      EaseBackIn::create(MoveTo::create(1.0f, kNetInTank)));
    Sprite* hand = m_frame.handHint();
    if (!m_releasePass) {
        enter(Task::NetCatch);
        net->runAction(Sequence::create(intoTank, CallFunc::create([net, hand] {
                                            hand->setVisible(true);
                                            net->setOpacity(kReady);
                                        })));
        return;
    }
    // Second pass: scoop the fish out of the bowl first.
    enter(Task::NetRelease);
    net->runAction(
        Sequence::create(MoveTo::create(1.0f, kNetOverBowlHigh), MoveTo::create(0.8f, kNetOverBowl),
                         CallFunc::create([this] {
                             // Fish change over one by one at 0.2, 0.4, 0.6 and 0.8 s. The 1.0 s
                             // wait that follows is longer than the last of these, so the net does
                             // not rise before all four are in it.
                             for (int k = 1; k <= kFishCount; ++k) {
                                 const float at = 0.2f * float(k);
                                 m_bowlFish[std::size_t(k - 1)]->runAction(
                                     Sequence::create(DelayTime::create(at), Hide::create()));
                                 m_netFish[std::size_t(k - 1)]->runAction(
                                     Sequence::create(DelayTime::create(at), Show::create()));
                             }
                         }),
                         DelayTime::create(1.0f), MoveTo::create(0.5f, kNetOverBowlHigh), intoTank,
                         CallFunc::create([net, hand] {
                             // catchFinished() stopped the hand's swing at some point along its
                             // way, so its position is restored before the relative moves are
                             // started again.
                             hand->setPosition(kHandHintPosition);
                             hand->stopAllActions();
                             hand->runAction(RepeatForever::create(Sequence::create(
                                 MoveBy::create(1.0f, {-200, 0}), MoveBy::create(1.0f, {200, 0}))));
                             hand->setVisible(true);
                             net->setOpacity(kReady);
                         })));
}

// Here the drag tag is on the net itself. The thumb's tag was cleared in dropNet(), so the sweep
// and the earlier carrying cannot be active together.
void FishGlassClean_View5::beganNet(Vec2 p) {
    Sprite* net = panelTool(Net);
    if (!contains(net, p) || !isReady(net)) return;
    m_frame.hitSprite()->setScale(kNetHoldHitScale);
    m_frame.handHint()->setVisible(false);
    play(levels::sounds::kTap);
    net->setTag(kDragged);
}

// Slides the net sideways only, at its fixed height, with the hit sprite following 80 to the left
// and 300 below. The first pass catches fish that the hit sprite touches. The second lets fish go
// on any movement, wherever the net is.
void FishGlassClean_View5::movedNet(Vec2 p) {
    Sprite* net = panelTool(Net);
    if (!isDragged(net)) return;
    const float x = std::clamp(p.x, kNetMinX, kNetMaxX);
    net->setPosition(x, net->getPositionY());
    Sprite* hit = m_frame.hitSprite();
    hit->setPosition(Vec2(x, net->getPositionY()) + kNetSweepHit);
    levels::soundGate(hit, kWaterCleanSeconds, "WaterClean.mp3");
    if (!m_releasePass) {
        for (int k = 1; k <= kFishCount; ++k) {
            Sprite* fish = m_fish[std::size_t(k - 1)];
            // The latch is tested for each fish, so once one is caught the rest of the loop is
            // skipped too. Two fish under the net at the same moment are taken at least 0.5 s
            // apart. The visibility test keeps a caught fish from counting twice.
            if (m_catchLatch || !fish->isVisible() || !overlaps(fish, hit)) continue;
            m_catchLatch = true;
            // The stand serves only as a node to run the timer on; the delay has no effect on how
            // it looks.
            m_stand->runAction(
                Sequence::create(DelayTime::create(kCatchSeconds),
                                 CallFunc::create([this] { m_catchLatch = false; })));
            fish->setVisible(false);
            m_netFish[std::size_t(k - 1)]->setVisible(true);
            if (++m_progress >= kFishCount) {
                catchFinished();
                return;
            }
        }
        return;
    }
    // Second pass: every move lets the next fish swim out, one per half second.
    Sprite* timer = m_deco.sidePanel();
    // A delay running on the side panel acts as the cooldown. The first move frees fish 1 at once,
    // and the others follow at 0.5 s intervals at the earliest. This works because the panel has
    // no other action during this step; one left running would block the release.
    if (timer->getNumberOfRunningActions() > 0 || m_progress >= kFishCount) return;
    timer->runAction(DelayTime::create(kCatchSeconds));
    ++m_progress;
    m_fish[std::size_t(m_progress - 1)]->setVisible(true);
    m_netFish[std::size_t(m_progress - 1)]->setVisible(false);
    if (m_progress >= kFishCount) releaseFinished();
}

// Letting go only pauses the sweep. The net stays in the tank, still armed, and the hand hint
// returns until it is picked up again.
void FishGlassClean_View5::endedNet() {
    Sprite* net = panelTool(Net);
    if (!isDragged(net)) return;
    AudioEngine::instance().stopAllEffects();
    m_frame.handHint()->setVisible(true);
    net->setTag(kNotDragged);
}

// Ends the first pass. The net is disarmed, rises, changes its order above the tank and empties
// itself into the bowl with the same staggered swap as in dropNet(), only reversed. Then the thumb
// comes back and the pipe enters. The thumb keeps the opacity kWaiting, so the net cannot be taken
// again until tankFull() offers it.
void FishGlassClean_View5::catchFinished() {
    Sprite* hand = m_frame.handHint();
    hand->stopAllActions();
    hand->setVisible(false);
    Sprite* net = panelTool(Net);
    net->setTag(kNotDragged);
    net->setOpacity(kWaiting);
    m_frame.hitSprite()->setScale(1.0f);
    AudioEngine::instance().stopAllEffects();
    m_frame.praiseAt(kFishPraise);
    Random_Vocal();
    net->runAction(
        Sequence::create(DelayTime::create(0.8f), MoveTo::create(1.0f, kNetAbove),
                         CallFunc::create([net] { net->setLocalZOrder(kNetCarryZ); }),
                         MoveTo::create(1.0f, kNetOverBowlHigh), MoveTo::create(0.8f, kNetOverBowl),
                         CallFunc::create([this] {
                             for (int k = 1; k <= kFishCount; ++k) {
                                 const float at = 0.2f * float(k);
                                 m_bowlFish[std::size_t(k - 1)]->runAction(
                                     Sequence::create(DelayTime::create(at), Show::create()));
                                 m_netFish[std::size_t(k - 1)]->runAction(
                                     Sequence::create(DelayTime::create(at), Hide::create()));
                             }
                         }),
                         DelayTime::create(1.0f), MoveTo::create(0.5f, kNetOverBowlHigh),
                         CallFunc::create([this, net] {
                             m_frame.praiseAt(kBowlPraise);
                             Random_Vocal();
                             m_bowlFront->setVisible(false);
                             thumb(Net)->setTag(kNotDragged);
                             thumb(Net)->setVisible(true);
                             net->setPosition(kParked);
                             enter(Task::Pipe);
                             m_pipe->runAction(Sequence::create(
                                 DelayTime::create(0.5f),
                                 CallFunc::create([] { play(levels::sounds::kPanelEntry); }),
                                 MoveTo::create(0.5f, kPipeHome),
                                 MoveTo::create(0.5f, kPipeLowered), CallFunc::create([this] {
                                     m_progress = 0;
                                     m_frame.tapHint()->setPosition(kPipeTapHint);
                                     m_frame.tapHint()->setVisible(true);
                                     // Arms the crack only when the pipe has come to rest,
                                     // together with the tap hint that beganPipeCrack() uses as
                                     // its touch area.
                                     m_pipeCrack->setOpacity(kReady);
                                 })));
                         })));
}

// Ends the second pass. The net returns to a point above its thumb and is exchanged for it, then
// the flower stand comes in. Only after that does m_panelStep move on to the flower, so the thumb
// is offered when there is something to see it on.
void FishGlassClean_View5::releaseFinished() {
    Sprite* net = panelTool(Net);
    net->setOpacity(kWaiting);
    net->setTag(kNotDragged);
    net->runAction(
        Sequence::create(CallFunc::create([this] {
                             m_bowlFront->setVisible(false);
                             AudioEngine::instance().stopAllEffects();
                             m_frame.praiseAt(kFishPraise);
                             Random_Vocal();
                         }),
                         MoveTo::create(1.0f, kNetAbove),
                         CallFunc::create([net] { net->setLocalZOrder(kNetCarryZ); }),
                         MoveTo::create(1.0f, kNetHome), CallFunc::create([this, net] {
                             thumb(Net)->setTag(kNotDragged);
                             thumb(Net)->setVisible(true);
                             net->setPosition(kParked);
                             play(levels::sounds::kPanelEntry);
                             m_flowerStand->runAction(Sequence::create(
                                 EaseBackOut::create(MoveTo::create(0.5f, kFlowerStandHome)),
                                 CallFunc::create([this] {
                                     enter(Task::NewFlower);
                                     m_panelStep = NewFlowerThumb;
                                     thumb(NewFlowerThumb)->setVisible(true);
                                     offerThumb(NewFlowerThumb);
                                 })));
                         })));
}

// ---- New flower ----

void FishGlassClean_View5::carryNewFlower(Vec2 p) {
    // Works like carryNetTo(): touching the visible arrow plants the flower, and hiding the arrow
    // keeps it from happening twice.
    panelTool(NewFlowerThumb)->setPosition(p + kPanelTools[NewFlowerThumb - 1].grip);
    m_frame.hitSprite()->setPosition(p + kPanelTools[NewFlowerThumb - 1].hit);
    Sprite* arrow = m_frame.arrowHint();
    if (arrow->isVisible() && overlaps(m_frame.hitSprite(), arrow)) plantNewFlower();
}

// The tool sprite becomes the plant: it is never parked again, and applyDesign() later changes its
// texture. Order 2 puts it behind the front glass before it sinks to the old flower's place. The
// bowl, stand, net thumb and bottom panel then leave, and the side panel opens last.
void FishGlassClean_View5::plantNewFlower() {
    m_frame.arrowHint()->setVisible(false);
    thumb(NewFlowerThumb)->setTag(kNotDragged);
    thumb(NewFlowerThumb)->setOpacity(kCleared);
    Sprite* flower = panelTool(NewFlowerThumb);
    flower->setLocalZOrder(2);
    flower->runAction(Sequence::create(
        MoveTo::create(0.3f, kFlowerAbove), MoveTo::create(0.8f, kOldFlowerPosition),
        CallFunc::create([this, flower] {
            // Starts an endless sway on the same node while the outer sequence is still running. A
            // RepeatForever cannot be a step in a Sequence because it never ends, so it is started
            // from a callback.
            flower->runAction(RepeatForever::create(Sequence::create(
                ScaleTo::create(1.0f, 0.98f, 1.0f), ScaleTo::create(1.0f, 1.1f, 1.0f),
                ScaleTo::create(1.0f, 1.0f, 1.0f))));
            m_frame.praiseAt(flower->getPosition());
            Random_Vocal();
        }),
        DelayTime::create(0.7f), CallFunc::create([this] {
            play(levels::sounds::kPanelExit);
            m_flowerStand->runAction(EaseBackIn::create(MoveBy::create(0.5f, {kAway, 0})));
            m_bowl->runAction(EaseBackIn::create(MoveBy::create(0.5f, {-kAway, 0})));
            thumb(Net)->runAction(Sequence::create(
                EaseBackIn::create(MoveBy::create(0.5f, {-kAway, 0})), CallFunc::create([this] {
                    play(levels::sounds::kToolEntry);
                    m_bottomPanel->runAction(EaseBackIn::create(MoveBy::create(0.5f, {0, -kAway})));
                }),
                DelayTime::create(0.5f), CallFunc::create([this] {
                    enter(Task::Decoration);
                    m_deco.openSidePanelWithoutLock(1.0f, levels::PanelOpening::Slide);
                })));
        })));
}

// ---- Pipe popup and welding ----

void FishGlassClean_View5::beganPipeCrack(Vec2 p) {
    // The tap hint is the touch area, not the crack itself. Setting the crack back to kWaiting
    // straight away keeps a second tap from opening the popup again during the 0.5 s delay.
    if (!contains(m_frame.tapHint(), p) || !isReady(m_pipeCrack)) return;
    m_pipeCrack->setOpacity(kWaiting);
    m_frame.tapHint()->setVisible(false);
    play(levels::sounds::kTap);
    m_background->runAction(Sequence::create(DelayTime::create(0.5f),
                                             CallFunc::create([this] { pipeLinePopupOpn(); })));
}

// The welder is armed in the callback, not here, so it cannot be grabbed while the popup is still
// on its way in.
void FishGlassClean_View5::pipeLinePopupOpn() {
    levels::pulse(m_welder, kWelderPulse);
    m_popup.open(
        m_frame,
        levels::PopupOpening{.lockSeconds = kPopupOpenDelay, .place = levels::PopupPlace::TopEdge},
        [this] { m_welder->setOpacity(kReady); });
}

// Stops the pulse and restores the scale before the drag. The welding sound loops, so both
// endings, endedWelding() and weldingDone(), have to stop it.
void FishGlassClean_View5::beganWelding(Vec2 pp) {
    if (!contains(m_welder, pp) || !isReady(m_welder)) return;
    m_popupIndicator->setVisible(true);
    play(levels::sounds::kTap);
    m_frame.lockInput(0.5f);
    m_welder->setTag(kDragged);
    m_welder->stopAllActions();
    m_welder->setScale(1.0f);
    m_weldingParticle->resetSystem();
    play("ElectricalWelding.mp3", /*loop=*/true);
}

// Each move with the flame over the crack takes one step off its opacity. Starting from 255, it
// takes 245 such moves to get down to 10, where weldingDone() clears the rest. The crack on the
// pipe in the tank scene fades along, so it is already mended when the popup closes.
void FishGlassClean_View5::movedWelding(Vec2 pp) {
    if (!isDragged(m_welder)) return;
    m_welder->setPosition(pp + kWelderGrip);
    m_popupHit->setPosition(pp + kWelderHit);
    if (!overlaps(m_popupHit, m_popupCrack) || m_popupCrack->getOpacity() == 0) return;
    m_popupIndicator->setVisible(false);
    const int left = int(m_popupCrack->getOpacity()) - 1;
    m_popupCrack->setOpacity(std::uint8_t(left));
    // The floor of 0 matters because a negative number would wrap round to a nearly opaque value
    // in an 8 bit opacity.
    m_pipeCrack->setOpacity(std::uint8_t(std::max(0, left - 1)));
    if (left <= 10) weldingDone();
}

void FishGlassClean_View5::endedWelding() {
    if (!isDragged(m_welder)) return;
    m_weldingParticle->stopSystem();
    AudioEngine::instance().stopAllEffects();
    m_popupIndicator->setVisible(false);
    m_welder->setTag(kNotDragged);
    // The lock is a little longer than the 0.5 s flight home, so the welder is not picked up while
    // its move is still pulling it back.
    m_frame.lockInput(0.6f);
    Sprite* welder = m_welder;
    m_welder->runAction(
        Sequence::create(EaseBackIn::create(MoveTo::create(0.5f, kWelderHome)),
                         CallFunc::create([welder] { levels::pulse(welder, kWelderPulse); })));
}

// Clearing the tag makes endedWelding() skip its own return flight, which would otherwise run
// alongside the one started here. The opacity kWaiting keeps the welder from being used again
// before the popup slides out.
void FishGlassClean_View5::weldingDone() {
    m_weldingParticle->stopSystem();
    m_pipeCrack->setOpacity(0);
    m_popupCrack->setOpacity(0);
    m_welder->setTag(kNotDragged);
    m_welder->setOpacity(kWaiting);
    AudioEngine::instance().stopAllEffects();
    m_frame.praiseAt(kWeldPraise);
    Random_Vocal();
    m_welder->runAction(
        Sequence::create(EaseBackIn::create(MoveTo::create(0.5f, kWelderHome)),
                         DelayTime::create(1.0f), CallFunc::create([this] {
                             // Parked back where it was built: nothing of it stays in a tall
                             // window's frame. The dimmer keeps its full opacity up there.
                             m_popup.slideOut([this] {
                                 m_frame.praiseAt(kPipeClosedPraise);
                                 Random_Vocal();
                                 m_popup.layer()->runAction(Sequence::create(
                                     DelayTime::create(0.5f), CallFunc::create([this] {
                                         // The drain begins only after the popup has gone. The
                                         // pipe's own handle is swapped for the one in the game
                                         // layer, which is the one that answers to touch.
                                         enter(Task::Drain);
                                         m_handleHint->setVisible(true);
                                         m_pipeHandle->setOpacity(0);
                                         m_handle->setOpacity(kReady);
                                     })));
                             });
                         })));
}

// ---- Drain, old flower, refill ----

void FishGlassClean_View5::beganHandle(Vec2 p) {
    if (!contains(m_handle, p) || !isReady(m_handle)) return;
    play(levels::sounds::kTap);
    m_handle->setTag(kDragged);
    m_handleHint->setVisible(false);
}

// Turns the handle towards the finger and moves the water by half a percent for each move event.
// The amount depends on the number of events, not on the angle or the direction of turning.
void FishGlassClean_View5::movedHandle(Vec2 p) {
    if (!isDragged(m_handle)) return;
    const Vec2 h = m_handle->getPosition();
    // atan2 measures counterclockwise from the right, while the node's rotation runs clockwise,
    // hence the negative factor from radians to degrees. A finger straight above gives -90 + 90 =
    // 0, and one to the right gives 90.
    m_handle->setRotation(float(std::atan2(double(p.y - h.y), double(p.x - h.x)) * -57.29578 + 90));
    levels::soundGate(m_frame.hitSprite(), kHandleSoundSeconds, "HandleSound.mp3");
    if (!m_refill) {
        m_oldWater->setPercentage(m_oldWater->getPercentage() - kWaterStep);
        // From 100 down to 10 in steps of 0.5 takes 180 moves. drained() then empties the last
        // tenth at once and clears the drag tag, which ends the turning.
        if (m_oldWater->getPercentage() <= kDrainedAt) drained();
        return;
    }
    // resetSystem() restarts the emitter, so it is called only on the first move of a drag.
    // Calling it on every move would keep throwing away the jet.
    if (m_tankWater->getTag() == 0) {
        m_tankWater->setTag(1);
        m_tankWater->resetSystem();
    }
    m_newWater->setPercentage(m_newWater->getPercentage() + kWaterStep);
    // From 0 to 95 takes 190 moves, and tankFull() fills in the last five percent.
    if (m_newWater->getPercentage() >= kFullAt) tankFull();
}

void FishGlassClean_View5::endedHandle() {
    if (!isDragged(m_handle)) return;
    if (m_tankWater->getTag() == 1) {
        m_tankWater->setTag(0);
        m_tankWater->stopSystem();
    }
    m_handle->setTag(kNotDragged);
    m_handleHint->setVisible(true);
}

// Hands the handle back to the pipe so that it leaves together with it. The dustbin returns only
// after the pipe is out of the way, and the old flower is armed when the bin stands in place. The
// arrow is positioned here but shown only when the flower is picked up.
void FishGlassClean_View5::drained() {
    m_oldWater->setPercentage(0);
    m_bubbles->stopSystem();
    m_pipeHandle->setOpacity(kReady);
    m_handle->setTag(kNotDragged);
    m_handle->setOpacity(0);
    m_frame.praiseAt(kWaterPraise);
    Random_Vocal();
    m_pipe->runAction(Sequence::create(
        DelayTime::create(0.5f), CallFunc::create([] { play(levels::sounds::kPanelExit); }),
        MoveTo::create(0.5f, kPipeHome), CallFunc::create([] { play(levels::sounds::kToolEntry); }),
        MoveTo::create(0.5f, kPipeWaiting), CallFunc::create([this] {
            m_trash.dustbin()->runAction(
                Sequence::create(EaseElasticInOut::create(MoveTo::create(1.0f, kDustbinHome), 0.3f),
                                 CallFunc::create([this] {
                                     enter(Task::OldFlower);
                                     m_frame.showIndicator(1, m_oldFlower->getPosition(), 0);
                                     m_oldFlower->setOpacity(kReady);
                                     m_frame.arrowHint()->setPosition(kArrowOverDustbin);
                                 })));
        })));
}

void FishGlassClean_View5::beganOldFlower(Vec2 p) {
    if (!contains(m_oldFlower, p) || !isReady(m_oldFlower)) return;
    play(levels::sounds::kTap);
    m_oldFlower->setTag(kDragged);
    m_frame.hideIndicators();
    m_frame.arrowHint()->setVisible(true);
    // Lifts the flower over the tank and its glass while it is carried. endedOldFlower() puts it
    // back to 2.
    m_oldFlower->setLocalZOrder(10);
}

// The flower is dropped by touching the arrow, without lifting the finger. Its tag is cleared at
// that point, so endedOldFlower() does not put it back in the tank.
void FishGlassClean_View5::movedOldFlower(Vec2 p) {
    if (!isDragged(m_oldFlower)) return;
    m_oldFlower->setPosition(p + Vec2(0, 60));
    if (!overlaps(m_oldFlower, m_frame.arrowHint())) return;
    play(levels::sounds::kIntoDustbin);
    m_oldFlower->setTag(kNotDragged);
    m_oldFlower->setPosition(kParked);
    m_oldFlower->setVisible(false);
    m_frame.arrowHint()->setVisible(false);
    // The landing point is borrowed from the bin copy of the trash piece last dragged. It is in
    // the dustbin's space, as is the flower's copy.
    const Vec2 landing = m_trash.binCopy(m_trash.draggedIndex())->getPosition();
    Sprite* copy = m_oldFlowerCopy;
    // The zero length move lifts the copy 100 above its resting place, from y 136 to 236, so it
    // can hop, turn once and fall into the bin. The bin reacts only when the copy has vanished.
    copy->runAction(Sequence::create(
        Show::create(), MoveBy::create(0.0f, {0, 100}),
        Spawn::create(JumpBy::create(0.3f, {0, 0}, 50, 1), RotateBy::create(0.3f, 360)),
        MoveTo::create(0.3f, landing), Hide::create(),
        CallFunc::create([this] { oldFlowerBinned(); })));
}

// Sends the dustbin away and brings the pipe back for the refill. m_refill is set when the pipe is
// down, just before the handle is armed, so the next turning of the handle fills the new water
// instead of draining the old.
void FishGlassClean_View5::oldFlowerBinned() {
    Sprite* dustbin = m_trash.dustbin();
    squash(dustbin);
    m_frame.praiseAt(dustbin->getPosition());
    Random_Vocal();
    m_trash.leave([this] { m_progress = 0; },
                  [this] {
                      m_pipe->runAction(Sequence::create(
                          DelayTime::create(0.5f),
                          CallFunc::create([] { play(levels::sounds::kPanelEntry); }),
                          MoveTo::create(0.5f, kPipeHome), MoveTo::create(0.5f, kPipeLowered),
                          CallFunc::create([this] {
                              enter(Task::Refill);
                              m_handleHint->setVisible(true);
                              m_refill = true;
                              m_pipeHandle->setOpacity(0);
                              m_handle->setOpacity(kReady);
                          })));
                  });
}

void FishGlassClean_View5::endedOldFlower() {
    if (!isDragged(m_oldFlower)) return;
    m_oldFlower->setTag(kNotDragged);
    m_oldFlower->setLocalZOrder(2);
    m_oldFlower->setPosition(kOldFlowerPosition);
    m_frame.arrowHint()->setVisible(false);
    m_frame.showIndicator(1, kOldFlowerPosition, 0);
}

// The counterpart of drained(): tops up the bar, starts the bubbles again and lets the pipe leave.
// m_releasePass is set before the net is offered, because beganThumb(), dropNet() and movedNet()
// all choose the pass by it.
void FishGlassClean_View5::tankFull() {
    m_tankWater->stopSystem();
    m_newWater->setPercentage(100);
    m_bubbles->resetSystem();
    m_pipeHandle->setOpacity(kReady);
    m_handle->setTag(kNotDragged);
    m_handle->setOpacity(0);
    m_frame.praiseAt(kWaterPraise);
    Random_Vocal();
    m_pipe->runAction(Sequence::create(
        DelayTime::create(0.5f), CallFunc::create([] { play(levels::sounds::kPanelExit); }),
        MoveTo::create(0.5f, kPipeHome), CallFunc::create([] { play(levels::sounds::kToolEntry); }),
        MoveTo::create(0.5f, kPipeWaiting), CallFunc::create([this] {
            enter(Task::NetRelease);
            m_releasePass = true;
            m_panelStep = Net;
            offerThumb(Net);
        })));
}

// ---- Decoration ----

void FishGlassClean_View5::beganCategory(Vec2 p) {
    // SubPanelcome() reads m_chosenCategory, which is written only after chooseCategory() has
    // returned, so the callback has to run later than this statement.
    if (const int k = m_deco.chooseCategory(p, m_frame, [this] { SubPanelcome(); }); k != 0) {
        m_chosenCategory = k;
    }
}

void FishGlassClean_View5::SubPanelcome() {
    m_deco.bringSubPanelIn(m_chosenCategory, m_frame);
}

void FishGlassClean_View5::beganMainToolButton(Vec2 p) {
    if (m_deco.pressMainToolButton(p, m_frame)) m_deco.reopenSidePanel();
}

// Applies the design, then marks its category. The level is complete when every category has been
// used at least once. m_levelDone makes that happen a single time, while the player can go on
// decorating afterwards.
void FishGlassClean_View5::endedDesignTap(Touch* touch) {
    const int n = m_deco.designAt(touch, m_beginPoint, m_currentPoint, m_frame);
    if (!m_deco.takeDesign(n, m_chosenCategory, m_frame)) return;
    applyDesign(m_chosenCategory, n);
    m_categoryMarks[std::size_t(m_chosenCategory - 1)]->setOpacity(kReady);
    if (m_levelDone || !levels::allReady(m_categoryMarks)) return;
    m_levelDone = true;
    Tool_Complete_Particle({0, 0}, true);
    m_frame.openSettingPanel();
}

// Category 1 adds a new sprite, and the others only replace a texture, so choosing again there
// overwrites the earlier choice. Design numbers start at 1 because they go straight into the
// picture's name.
void FishGlassClean_View5::applyDesign(int category, int design) {
    const std::string picture = pictureName("V5_UseItms_%d_%d.png", category, design);
    switch (category) {
        case 1: {
            ++m_decorationCount;
            const float x = randomReal(kDecorationMinX, kDecorationFirstMaxX);
            const float y = randomReal(kDecorationMinY, kDecorationFirstMaxY);
            Sprite* decoration = addSprite(m_frame.gameLayer(), picture, {x, kDecorationDropY}, 1);
            // Tags run without gaps from kDecorationTagBase + 1, which is how beganDecoration()
            // and movedDecoration() find the sprites again. Removing one would leave a gap, which
            // the lookups accept as null.
            decoration->setTag(kDecorationTagBase + m_decorationCount);
            decoration->runAction(
                Sequence::create(MoveTo::create(0.5f, {x, y}), CallFunc::create([this, decoration] {
                                     m_frame.praiseAt(decoration->getPosition());
                                     Random_Vocal();
                                 })));
            // Returns instead of breaking, since praise and voice come from the callback on
            // landing. The call at the end of the method would make the voice sound twice.
            return;
        }
        case 2: {
            Sprite* flower = panelTool(NewFlowerThumb);
            flower->setTexture(picture);
            m_frame.praiseAt(flower->getPosition());
            break;
        }
        case 3: {
            const int draw = randomInt(1, 2);
            const int pair = kDesignFishPair[design - 1];
            // Design 3 belongs to pair 2, so a draw of 1 gives fish 2 and a draw of 2 gives fish
            // 4. The pair table has ten entries, so an eleventh design in this category needs a
            // new entry first.
            const int fish = pair + (draw == 2 ? 2 : 0);  // pair 1: fish 1 or 3, pair 2: 2 or 4
            Sprite* chosen = m_fish[std::size_t(fish - 1)];
            chosen->setTexture(picture);
            m_frame.praiseAt(chosen->getPosition());
            break;
        }
        default:
            m_stand->setTexture(picture);
            m_frame.praiseAt(m_stand->getPosition());
            break;
    }
    Random_Vocal();
}

void FishGlassClean_View5::beganDecoration(Vec2 p) {
    // Searches from the oldest decoration upwards and stops at the first hit. Where two overlap,
    // the one added earlier is picked up, even though the newer one is drawn over it.
    for (int n = 1; n <= m_decorationCount; ++n) {
        Node* decoration = m_frame.gameLayer()->getChildByTag(kDecorationTagBase + n);
        if (decoration == nullptr || !contains(decoration, p)) continue;
        m_holdingDecoration = true;
        TapSound();
        m_heldDecoration = n;
        return;
    }
}

void FishGlassClean_View5::movedDecoration(Vec2 p) {
    if (!m_holdingDecoration || m_decorationCount < 1) return;
    // A finger outside the box is ignored, not clamped. The decoration stays at its last valid
    // place and jumps to the finger when that comes back inside.
    if (p.x > kDecorationMaxX || p.x < kDecorationMinX || p.y > kDecorationMaxY ||
        p.y < kDecorationMinY) {
        return;
    }
    Node* held = m_frame.gameLayer()->getChildByTag(kDecorationTagBase + m_heldDecoration);
    if (held != nullptr) held->setPosition(p);
}
