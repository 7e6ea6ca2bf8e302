/*
 * Runs the washroom level as a chain of stages: opening pan, trash, fix-by-tap items, set items,
 * cleaning tools, wall popup, three close-up scenes and decoration. init builds all nodes up
 * front, most of them marked as waiting; m_task then decides which handler gets a touch, and the
 * last success of one stage enters the next. Room objects lie on the game layer, which pans, while
 * tools, dustbin and panels lie on a tool layer that stays put, so tests between the two go
 * through common coordinates. Opacities serve as state marks throughout.
 */
#include "game/levels/kitchen_washroom/WashRoomClean_View4.hpp"

#include <algorithm>
#include <string>

#include "game/app/Globals.hpp"
#include "game/app/ScreenLayout.hpp"
#include "game/levels/common/CloseUps.hpp"
#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelLayout.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/Marks.hpp"
#include "game/levels/common/PopupPieces.hpp"
#include "game/levels/common/SilhouetteItems.hpp"
#include "game/levels/common/Sprites.hpp"
#include "game/levels/common/ToolCatalogue.hpp"
#include "game/levels/common/ToolMoves.hpp"
#include "game/levels/common/Wear.hpp"
#include "game/levels/kitchen_washroom/GendiCleanPopupV4.hpp"
#include "game/levels/kitchen_washroom/ToiletCleanPopupV4.hpp"
#include "game/levels/kitchen_washroom/TubCleanPopupV4.hpp"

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
using platform::EaseBackIn;
using platform::EaseBackOut;
using platform::FadeTo;
using platform::JumpBy;
using platform::MoveBy;
using platform::MoveTo;
using platform::RepeatForever;
using platform::RotateBy;
using platform::RotateTo;
using platform::ScaleTo;
using platform::Sequence;
using platform::Spawn;
using platform::Sprite;
using platform::Vec2;
namespace sounds = levels::sounds;

namespace {

// Opening and panning.
constexpr float kOpeningLock = 5.0f;
// The wait, the two pans and the pause before the start add up to 0.5 + 2 + 2 + 0.5 = 5 s, exactly
// the opening lock. Change one of them and the lock has to change too.
constexpr float kOpeningWait = 0.5f;
constexpr float kOpeningPan = 650;
constexpr float kOpeningPanSeconds = 2.0f;
constexpr float kViewStartAfterPan = 0.5f;
constexpr float kPanSeconds = 0.7f;
// Pan stops are numbered 0 to 2, with the room starting at 0.
constexpr int kLastPanStep = 2;
constexpr Vec2 kRightArrowPoint{583, 980};  // visible-frame points
constexpr Vec2 kLeftArrowPoint{65, 980};
constexpr int kArrowZ = 10;

// The room (game-layer units; the second background stands 900 units right of the first).
constexpr Vec2 kSecondBackground{1220, 568};
// Basin, toilet and tub keep this order in the pictures, the hints and m_targetScenes, as one
// index serves them all.
constexpr Vec2 kTargetPlace[] = {{310, 433}, {736, 529}, {1216, 588}};  // basin, toilet, tub
constexpr const char* kTargetPicture[] = {"V4_Gendi.png", "V4_Toilet.png", "V4_Tab.png"};
constexpr Vec2 kWallTriggerPlace{1193, 1000};
constexpr Vec2 kDustPlace[] = {{153, 823}, {1189, 503}, {1208, 621}, {1388, 848}};
constexpr Vec2 kCrackPlace[] = {{455, 871}, {1140, 787}};
constexpr Vec2 kFloorDirtPlace[] = {{1254, 344}, {1143, 192}};
constexpr Vec2 kPuddlePlace[] = {{204, 86}, {454, 186}, {1217, 272}, {1104, 87}, {1399, 212}};
constexpr Vec2 kSnowPlace[] = {{265, 352}, {343, 605}, {1199, 442}, {1327, 250}};
struct FixPose {
    Vec2 place;
    Vec2 anchor;
    float rotation;
};
// The anchor is the point an item turns about when it is set straight: the first hangs from its
// top, the second turns about its middle, the third about its foot.
constexpr FixPose kFixPose[] = {{{311, 1037}, {0.5f, 1.0f}, 25},
                                {{121, 261}, {0.5f, 0.5f}, -90},
                                {{454, 661}, {0.5f, 0.0f}, -90}};
constexpr Vec2 kFixThreeRest{428, 634};
// Item 1's position is its top end at y 1037, so its burst gets a place of its own, 171 units
// lower.
constexpr Vec2 kFixOnePraise{308, 866};
constexpr Vec2 kFixIndicator[] = {{238, 877}, {120, 252}, {411, 652}};
constexpr Vec2 kSetItemHome[] = {{1381, 115}, {1241, 360}, {999, 390}, {1447, 289}};
constexpr Vec2 kSilhouettePlace[] = {{1119, 923}, {1238, 917}, {1365, 920}, {1032, 944}};
constexpr Vec2 kTrashHome[] = {{77, 66},    {289, 167},  {412, 64},  {1076, 306},
                               {1355, 341}, {1203, 146}, {1012, 160}};
// One place per trash piece, in the order of kTrashHome.
constexpr Vec2 kBinCopyPlace[] = {{76, 115}, {69, 114}, {62, 125}, {78, 134},
                                  {77, 134}, {82, 136}, {83, 112}};
constexpr Vec2 kWallHintPlace{1189, 998};
constexpr int kIndicatorZ = 25;
constexpr int kTargetHintZ = 5;
constexpr float kPraiseGlobalZ = 5;
constexpr float kTrashGlobalZ = 5;
constexpr float kHeldLift = 50;  // trash and set items ride this high above the finger

// The tool layer (stays put on screen).
constexpr Vec2 kDustbinHome{493, 113};
constexpr Vec2 kArrowHintPlace{493, 235};
constexpr int kToolZ = 5;
// Added to a home, this gives a start far to the right: the first tool's is (1485, 192).
constexpr Vec2 kToolAway{1000, 0};
// The tools in the order they are offered. The ice tool shows rings only on untouched
// patches, and worn snow stays where it lay.
constexpr levels::ToolSpec kWashroomIceTool = [] {
    levels::ToolSpec t = levels::tools::kIceTool;
    t.staysInPlace = true;
    t.marksReadyOnly = true;
    return t;
}();
// buildToolLayer addresses these tools by the integer value of Tool, so the order here has to
// match that enum, and kToolHome has to match this list.
constexpr levels::ToolSpec kToolSpecs[] = {levels::tools::kFloorWiper, kWashroomIceTool,
                                           levels::tools::kTowel, levels::tools::kWallTool,
                                           levels::tools::kVacuum};
static_assert(std::size(kToolSpecs) == WashRoomClean_View4::kToolCount);
constexpr Vec2 kToolHome[] = {{485, 192}, {483, 202}, {515, 226}, {493, 161}, {465, 180}};
constexpr Vec2 kWallToolReach{0, 50};  // the paint lands this far above the finger

// The wall popup (its own layer's units).
constexpr Vec2 kWallPanelPlace{318, 577};
constexpr Vec2 kWallPlace{315, 627};
constexpr Vec2 kFittingPlace[] = {{197, 627}, {303, 658}, {422, 628}};
constexpr Vec2 kWallPieceHome[] = {{155, 395}, {316, 390}, {473, 394}};
constexpr float kWallPieceLift = 55;

// Decoration: which object takes a design of category c, where the room pans and how fast.
struct CategoryView {
    float panX;  // the game layer's x, less GameLayerPositionX
    float seconds;
    float praiseDrop;  // the praise shows this far below the object
};
// At scale 1, category 2's pan of -450 shows the toilet, which stands at x 736, at 286, and
// category 5's -900 shows the tub, at 1216, at 316; both end up near the middle of the first
// background.
constexpr CategoryView kCategoryView[] = {
    {0, 0.5f, 0}, {-450, 0.7f, 0}, {0, 0.5f, 0}, {0, 0.5f, 80}, {-900, 0.5f, 0}};

// Scale to `low` in `first` seconds and back to 1 in `second`, forever.
void pulseBetween(platform::Node* node, float low, float first, float second) {
    // Starts from the node's present scale. The arrows pass 1.0 and 0.5, which makes a beat of 1.5
    // s.
    node->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(first, low), ScaleTo::create(second, 1.0f))));
}

}  // namespace

platform::Scene* WashRoomClean_View4::createScene() {
    return levels::wrapLevelInScene<WashRoomClean_View4>(
        "WashRoomClean_View4: the level layer failed to build");
}

// ---------------------------------------------------------------------------------------------
// Build

bool WashRoomClean_View4::init() {
    if (!Layer::init()) return false;
    // The picked numbers count from 1 and are used as index k - 1. A move or release may come
    // before anything was picked up, so they need a valid start value; 0 would reach in front of
    // the arrays.
    m_draggedTrash = 1;
    m_draggedSetItem = 1;
    m_pickedWallPiece = 1;
    // Indexed by Target, in the order basin, toilet, tub. Held as pointers, so a different factory
    // can be put in for a single close-up.
    m_targetScenes = {&GendiCleanPopupV4::createScene, &ToiletCleanPopupV4::createScene,
                      &TubCleanPopupV4::createScene};

    m_frame.begin(this);
    m_gameLayer = m_frame.gameLayer();
    m_toolLayer = platform::Layer::create();
    addChild(m_toolLayer, 0);
    // Same scale and origin as the game layer's home, so both layers share coordinates as long as
    // the room isn't panned.
    m_toolLayer->setScale(levels::layoutScale());
    m_toolLayer->setPosition(levels::gameLayerOrigin());
    useToolLayer(m_toolLayer);
    lockEveryPhase();

    // The first background holds this scene's busy lock: the whole opening pan.
    m_background = m_frame.addBackground("V4_BG_1.png", /*particle=*/"");
    // Clears whatever the background is already running, so that the 5 s delay alone decides when
    // it falls idle.
    m_background->stopAllActions();
    m_background->runAction(DelayTime::create(kOpeningLock));
    addSprite(m_gameLayer, "V4_BG_2.png", kSecondBackground, 0);

    m_rightArrow = addSprite(this, "V4_NextBtn.png",
                             ScreenLayout::visibleFramePoint(kRightArrowPoint), kArrowZ);
    m_leftArrow = addSprite(
        this, "V4_NextBtn.png",
        ScreenLayout::visibleFramePoint(kLeftArrowPoint) + Vec2(LongdeviceScaleXDiff, 0), kArrowZ);
    m_leftArrow->setFlippedX(true);
    m_leftArrow->setVisible(false);
    pulseBetween(m_rightArrow, 0.9f, 1.0f, 0.5f);
    pulseBetween(m_leftArrow, 0.9f, 1.0f, 0.5f);

    auto* bgParticle = platform::ParticleSystem::create("BGParticle.plist");
    bgParticle->setPosition(levels::kSceneCentre);
    m_gameLayer->addChild(bgParticle, 0);
    bgParticle->resetSystem();

    // The order matters: the tool layer takes its targets, and the decoration its markers, from
    // the arrays buildRoom fills, while trash and decoration put nodes on the tool layer.
    buildRoom();
    buildToolLayer();
    for (int t = 0; t < kTargetCount; ++t) {
        m_targetHints[std::size_t(t)] =
            levels::makeTapHint(m_gameLayer, kTargetPlace[t], kTargetHintZ);
    }
    buildTrash();
    buildDecoration();
    buildWallPopup();
    m_hitSprite = m_frame.addHitSprite(m_toolLayer);
    m_hitSprite->setVisible(false);
    m_tools.useHitSprite(m_hitSprite);
    m_frame.addRoundIndicators(kIndicatorCount, "round_Indicator.png", kIndicatorZ);
    // The rings are a shared set, numbered from 1. Trash uses them first, and the fix items and
    // the set items take the same numbers again later.
    for (int n = 1; n <= kTrashCount; ++n) startIndicator(n, kTrashHome[n - 1], 2.0f);
    m_arrowHint = m_frame.addArrowHint(kArrowHintPlace, levels::kHintZ, m_toolLayer);
    m_wallTapHint = m_frame.addTapHint(kWallHintPlace);
    m_frame.addPraiseParticle()->setGlobalZOrder(kPraiseGlobalZ);
    // The falling stars stay put on screen whichever pan stop the room is at.
    m_fallingStars = m_frame.addFallingStars({320, 1068}, m_toolLayer);

    startOpening();
    m_frame.addBlackStrip();
    // Comes last, when the nodes the touch handlers read all exist.
    levels::bindLevelInput(this);
    return true;
}

void WashRoomClean_View4::buildRoom() {
    for (int c = 1; c <= kCategoryCount; ++c) {
        Sprite* marker = addSprite(m_gameLayer, pictureName("V3_UseItms_%d_1.png", c), {0, 0}, 0);
        marker->setVisible(false);  // never drawn: it only keeps the category's mark
        // applyDesign turns this to ready once the category has a design; the decoration panel
        // watches these marks.
        marker->setOpacity(kWaiting);
        m_categoryMarkers[std::size_t(c - 1)] = marker;
    }
    for (int t = 0; t < kTargetCount; ++t) {
        Sprite* target = addSprite(m_gameLayer, kTargetPicture[t], kTargetPlace[t], 0);
        target->setOpacity(kWaiting);
        m_targets[std::size_t(t)] = target;
    }
    m_wallTrigger = addSprite(m_gameLayer, "V4_WallPopup_Blank_1.png", kWallTriggerPlace, 0);
    // This picture of the bare wall doubles as the popup's trigger and fades away when the wall is
    // finished.
    m_wallTrigger->setOpacity(kWaiting);
    for (int i = 1; i <= kDustCount; ++i) {
        m_dustSpots[std::size_t(i - 1)] =
            addSprite(m_gameLayer, pictureName("V4_TowelDust_%d.png", i), kDustPlace[i - 1], 1);
    }
    for (int i = 1; i <= kCrackCount; ++i) {
        m_wallCracks[std::size_t(i - 1)] =
            addSprite(m_gameLayer, pictureName("V4_WallCrack_%d.png", i), kCrackPlace[i - 1], 0);
    }
    for (int i = 1; i <= kFloorDirtCount; ++i) {
        m_floorDirt[std::size_t(i - 1)] =
            addSprite(m_gameLayer, "V4_VaccumeDirt.png", kFloorDirtPlace[i - 1], 0);
    }
    for (int i = 1; i <= kPuddleCount; ++i) {
        m_puddles[std::size_t(i - 1)] =
            addSprite(m_gameLayer, "V4_FloorWater.png", kPuddlePlace[i - 1], 0);
    }
    for (int i = 1; i <= kSnowCount; ++i) {
        m_snowPatches[std::size_t(i - 1)] =
            addSprite(m_gameLayer, pictureName("V4_Snow_%d.png", i), kSnowPlace[i - 1], 0);
    }
    for (int k = 1; k <= kFixCount; ++k) {
        const FixPose& pose = kFixPose[k - 1];
        Sprite* item = addSprite(m_gameLayer, pictureName("V4_TapItm_%d_2.png", k), pose.place, 0);
        item->setAnchorPoint(pose.anchor);
        item->setRotation(pose.rotation);
        // Waiting items ignore taps; enterFixByTap makes them ready.
        item->setOpacity(kWaiting);
        m_fixItems[std::size_t(k - 1)] = item;
    }
    for (int j = 1; j <= kSetItemCount; ++j) {
        Sprite* item =
            addSprite(m_gameLayer, pictureName("V4_PnlSetItm_%d.png", j), kSetItemHome[j - 1], 1);
        item->setOpacity(kWaiting);
        m_setItems[std::size_t(j - 1)] = item;
        Sprite* shadow =
            addSprite(m_gameLayer, pictureName("V4_SetItm_%d.png", j), kSilhouettePlace[j - 1], 1);
        // While hidden, a silhouette stands for an item that still needs its ring; see
        // restartHiddenSilhouetteIndicators.
        shadow->setVisible(false);
        levels::blinkDark(shadow, 0.5f, /*light=*/100);
        m_silhouettes[std::size_t(j - 1)] = shadow;
    }
}

void WashRoomClean_View4::buildToolLayer() {
    m_tools.build(m_frame, m_toolLayer, kToolSpecs, kToolHome, kToolZ);
    // The particles wait where the first tool waits, off to the right, and are stopped at once so
    // nothing shows before a tool works.
    const Vec2 firstToolStart = kToolHome[0] + kToolAway;
    m_floorWaterParticle = platform::ParticleSystem::create("FloorWaterPart.plist");
    m_floorWaterParticle->setPosition(firstToolStart);
    m_toolLayer->addChild(m_floorWaterParticle, kToolZ);
    m_floorWaterParticle->stopSystem();
    m_dustParticle = platform::ParticleSystem::create("DustParticle.plist");
    m_dustParticle->setPosition(firstToolStart);
    m_dustParticle->setScale(levels::panelScale());
    m_toolLayer->addChild(m_dustParticle, kToolZ);
    m_dustParticle->stopSystem();

    const auto tool = [](Tool t) { return int(t); };
    // Each tool gets the spots it wears away: the wiper the puddles, the ice tool the snow, the
    // towel the dust, the wall tool the cracks, the vacuum the floor dirt.
    m_tools.setTargets(tool(Tool::FloorWiper), m_puddles);
    m_tools.setTargets(tool(Tool::IceTool), m_snowPatches);
    m_tools.setTargets(tool(Tool::Towel), m_dustSpots);
    m_tools.setTargets(tool(Tool::WallTool), m_wallCracks);
    m_tools.setTargets(tool(Tool::Vacuum), m_floorDirt);
    m_tools.setParticle(tool(Tool::FloorWiper), m_floorWaterParticle);
    // Towel and vacuum share one dust particle, which works as the tools are offered one after
    // another.
    m_tools.setParticle(tool(Tool::Towel), m_dustParticle);
    m_tools.setParticle(tool(Tool::Vacuum), m_dustParticle);
    // The room pans under the tools: the finger itself has to reach a spot's contact box.
    m_tools.hooks.workable = [this](int t, const Sprite* spot, Vec2 finger) {
        // The wall tool counts 50 units above the finger, where its paint lands: a finger at (600,
        // 700) works on a crack whose box holds (600, 750). The test is made in this level's own
        // units, so it holds at each pan stop.
        const Vec2 reach = Tool(t) == Tool::WallTool ? finger + kWallToolReach : finger;
        return levels::canWear(spot, m_tools.spec(t).wear) && contactBox(spot).containsPoint(reach);
    };
    m_tools.hooks.allDone = [this] { enterWallTrigger(); };
}

void WashRoomClean_View4::buildTrash() {
    // The pieces lie on the game layer and pan with the room, while the dustbin is on the tool
    // layer and stays in view. A piece from the far side can therefore be dropped without panning
    // back.
    m_trashTask.addPieces(m_gameLayer, "V4_DustbinItn_%d.png", kTrashHome, /*z=*/1);
    m_trashTask.addDustbin(m_toolLayer, kDustbinHome, kBinCopyPlace);
    m_trashTask.followOffset = {0, kHeldLift};
    // The finger itself has to reach the arrow hint's contact box, wherever the piece is.
    m_trashTask.dropTest = [this](Sprite*, Vec2) {
        // m_arrowHint is created later in init than this function runs. That is fine, because it
        // is read through this at the time of a drop.
        return m_arrowHint->getOpacity() != 0 &&
               contactBox(m_arrowHint).containsPoint(m_currentPoint);
    };
    // The dustbin stays put while the room pans: its burst is placed where it shows.
    m_trashTask.praisePlace = [this] {
        const Sprite* bin = m_trashTask.dustbin();
        return m_gameLayer->convertToNodeSpace(
            m_toolLayer->convertToWorldSpace(bin->getPosition()));
    };
    // Each bin copy hides again once it has landed, before the count.
    m_trashTask.onBinned = [this](int k) {
        m_trashTask.binCopy(k)->setVisible(false);
        trashBinned();
    };
}

void WashRoomClean_View4::buildDecoration() {
    m_deco.build(m_toolLayer, {.mainToolButton = "MainToolButton_4.png",
                               .categoryFamily = "V4_MainPanelThumb_%d.png",
                               .buildDesignFamily = "V2_SubThumb_1_%d.png",
                               .designFamily = "V4_SubThumb_%d_%d.png",
                               .buttonZ = kPanelZ,
                               .sidePanelZ = kPanelZ,
                               .categoryZ = kPanelZ,
                               .subPanelZ = kPanelZ});
    // The thumbs have no size until the side panel opens.
    for (int c = 1; c <= kCategoryCount; ++c) m_deco.categoryThumb(c)->setScale(0);
    // The room pans to the object a category decorates.
    m_deco.onCategoryChosen = [this](int c) {
        const CategoryView& view = kCategoryView[c - 1];
        // Moves to a fixed place instead of by a distance, so the view comes out the same from
        // whichever pan stop the player left the room at.
        m_gameLayer->runAction(
            MoveTo::create(view.seconds, {GameLayerPositionX + view.panX, GameLayerPositionY}));
    };
    // The markers tell the panel which categories are done: applyDesign sets one to ready for each
    // design taken.
    m_deco.watchSlots(m_categoryMarkers);
    m_deco.onDesignTaken = [this](int c, int n, float) { applyDesign(c, n); };
    // The end of the level: the completion is stored first, then the setting panel opens.
    m_deco.onAllDecorated = [this] {
        Tool_Complete_Particle(levels::kSceneCentre, true);
        m_frame.openSettingPanel();
    };
}

void WashRoomClean_View4::buildWallPopup() {
    // The popup's layer is needed right below, so the popup has to be built first.
    m_wallPopup.build(this);
    routePopup(&m_wallPopup);
    platform::Layer* wallLayer = m_wallPopup.layer();
    addSprite(wallLayer, "V4_WallPopup_BG.png", kWallPanelPlace, 0);
    addSprite(wallLayer, "V4_WallPopup_Blank_1.png", kWallPlace, 0);
    for (int k = 1; k <= kWallPieceCount; ++k) {
        Sprite* fitting = addSprite(wallLayer, pictureName("V4_WallPopup_UseItm_%d.png", k),
                                    kFittingPlace[k - 1], 0);
        // The fitting is the finished part on the wall; wallPieceFitted makes it grow once its
        // piece arrives.
        fitting->setScale(0);
        m_wallFittings[std::size_t(k - 1)] = fitting;
    }
    for (int k = 1; k <= kWallPieceCount; ++k) {
        // The pieces start on their fitting places, not in the tray, so the popup first shows
        // where each belongs; wallArrivalStep then sends them down.
        Sprite* piece = addSprite(wallLayer, pictureName("V4_WallPopup_PnlItm_%d.png", k),
                                  kFittingPlace[k - 1], 0);
        piece->setOpacity(kWaiting);
        m_wallPieces[std::size_t(k - 1)] = piece;
    }
}

void WashRoomClean_View4::startOpening() {
    // The room shows its far side and comes back, all inside the 5 s lock.
    m_gameLayer->runAction(Sequence::create(
        DelayTime::create(kOpeningWait), MoveBy::create(kOpeningPanSeconds, {-kOpeningPan, 0}),
        MoveBy::create(kOpeningPanSeconds, {kOpeningPan, 0}),
        CallFunc::create([this] { levels::scheduleViewStart(this, kViewStartAfterPan); })));
}

// Gives a node's touch area in this level's units, whichever layer the node is on, by way of world
// coordinates. The box starts half a content size left of and below the position and is 1.5 sizes
// wide and high: a 100 x 60 picture at (200, 300) gets x 150 to 300 and y 270 to 360. Scale,
// rotation and anchor aren't taken into account.
platform::Rect WashRoomClean_View4::contactBox(const platform::Node* sprite) const {
    const platform::Node* parent = sprite->getParent();
    const Vec2 world = parent != nullptr ? parent->convertToWorldSpace(sprite->getPosition())
                                         : sprite->getPosition();
    const Vec2 at = convertToNodeSpace(world);
    const platform::Size size = sprite->getContentSize();
    return {at.x - 0.5f * size.width, at.y - 0.5f * size.height, 1.5f * size.width,
            1.5f * size.height};
}

void WashRoomClean_View4::Random_Vocal() {
    m_frame.randomVocal();
}

void WashRoomClean_View4::startIndicator(int n, Vec2 place, float delay) {
    m_frame.showIndicator(n, place, delay);
}

// ---------------------------------------------------------------------------------------------
// Touch routing

void WashRoomClean_View4::began(const levels::LevelTouch& t) {
    // The pan arrows are asked before the stage, since trash, set items and targets are spread
    // over the whole room.
    if (beganPanArrows(t.level)) return;
    switch (m_task) {
        case Task::Trash:
            if (m_trashTask.pickUp(t.game, m_frame)) {
                m_draggedTrash = m_trashTask.draggedIndex();
                // Lifts the held piece above the nodes of the tool layer, the dustbin among them;
                // ended puts it back to 0.
                m_trashTask.piece(m_draggedTrash)->setGlobalZOrder(kTrashGlobalZ);
                m_arrowHint->setVisible(true);
            }
            break;
        case Task::FixByTap:
            beganFixByTap(t.game);
            break;
        case Task::SetItems:
            beganSetItem(t.game);
            break;
        case Task::Tools:
            m_tools.pickUp(t.tools);
            break;
        case Task::WallPopup:
            beganWallTrigger(t.game);
            break;
        case Task::Targets:
            beganTarget(t.game);
            break;
        case Task::Decoration:
            m_deco.began(t.tools, m_frame);
            break;
        case Task::Opening:
            break;
    }
}

void WashRoomClean_View4::moved(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Trash:
            if (m_trashTask.drag(t.game, m_frame)) m_arrowHint->setVisible(false);
            break;
        case Task::SetItems:
            movedSetItem(t.game);
            break;
        case Task::Tools:
            m_tools.drag(t.tools, t.level);
            break;
        default:
            break;
    }
}

void WashRoomClean_View4::ended(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Trash:
            // m_draggedTrash keeps its number after a release, so the drag mark tells whether this
            // touch holds the piece at all.
            if (Sprite* held = m_trashTask.piece(m_draggedTrash); isDragged(held)) {
                held->setGlobalZOrder(0);
                m_trashTask.release(m_frame);
                m_arrowHint->setVisible(false);
            }
            break;
        case Task::SetItems:
            endedSetItem();
            break;
        case Task::Tools:
            m_tools.release();
            break;
        case Task::Decoration:
            m_deco.ended(t.touch, m_beginPoint, m_currentPoint, m_frame);
            break;
        default:
            break;
    }
}

void WashRoomClean_View4::popupBegan(const levels::LevelTouch& t) {
    // The wall popup is the one popup routed in this level, so popup touches need no switch on the
    // stage.
    beganWallPiece(t.popup);
}

void WashRoomClean_View4::popupMoved(const levels::LevelTouch& t) {
    movedWallPiece(t.popup);
}

void WashRoomClean_View4::popupEnded(const levels::LevelTouch&) {
    endedWallPiece();
}

// ---------------------------------------------------------------------------------------------
// Pan arrows

bool WashRoomClean_View4::beganPanArrows(Vec2 lp) {
    // A hidden arrow doesn't answer, which is also what turns panning off at both ends and during
    // decoration.
    if (m_rightArrow->isVisible() && contains(m_rightArrow, lp)) {
        panRight();
        return true;
    }
    if (m_leftArrow->isVisible() && contains(m_leftArrow, lp)) panLeft();
    return false;
}

namespace {
void pressArrow(Sprite* arrow) {
    play(sounds::kTap);
    arrow->runAction(Sequence::create(ScaleTo::create(0.3f, 0.8f), ScaleTo::create(0.2f, 1.0f)));
}
}  // namespace

void WashRoomClean_View4::panRight() {
    pressArrow(m_rightArrow);
    // Lasts as long as the pan. The next stop is worked out from the layer's current position, so
    // a press in mid-pan would leave the room between two stops.
    m_frame.lockInput(kPanSeconds);
    // Counted before the move: the first press makes it 1, the second makes it 2, moves once more
    // and hides the right arrow.
    ++m_panStep;
    m_leftArrow->setVisible(true);
    if (m_panStep == 1 || m_panStep == kLastPanStep) {
        const Vec2 at = m_gameLayer->getPosition();
        m_gameLayer->runAction(MoveTo::create(kPanSeconds, {at.x - kPanStep, at.y}));
    }
    if (m_panStep == kLastPanStep) m_rightArrow->setVisible(false);
}

void WashRoomClean_View4::panLeft() {
    pressArrow(m_leftArrow);
    m_frame.lockInput(kPanSeconds);
    m_rightArrow->setVisible(true);
    // Here the step still has its old value, as it is lowered last. From 2 the room moves back one
    // stop and both arrows stay; from 1 it moves back and the left arrow goes.
    if (m_panStep == kLastPanStep || m_panStep == 1) {
        const Vec2 at = m_gameLayer->getPosition();
        m_gameLayer->runAction(MoveTo::create(kPanSeconds, {at.x + kPanStep, at.y}));
    }
    if (m_panStep == 1) m_leftArrow->setVisible(false);
    --m_panStep;
}

// ---------------------------------------------------------------------------------------------
// Trash, fix-by-tap items and set items

void WashRoomClean_View4::ViewStart() {
    // From here on touches reach the trash; during the opening, began drops them.
    m_task.enter(Task::Trash);
    m_trashTask.comeIn(nullptr);
}

void WashRoomClean_View4::trashBinned() {
    // Called once per piece landed. The count holds the rest back until the seventh, and the next
    // stage starts only when the dustbin has left.
    if (!m_task.countTo(kTrashCount)) return;
    Random_Vocal();
    m_trashTask.leave(
        nullptr, [this] { enterFixByTap(); }, /*hideCopies=*/true);
}

void WashRoomClean_View4::enterFixByTap() {
    m_task.enter(Task::FixByTap);
    for (int k = 1; k <= kFixCount; ++k) {
        // The ring has a place of its own because an item's position is its anchor, which for
        // items 1 and 3 is at one end of the picture.
        startIndicator(k, kFixIndicator[k - 1], 0.5f);
        m_fixItems[std::size_t(k - 1)]->setOpacity(kReady);
    }
}

void WashRoomClean_View4::beganFixByTap(Vec2 gp) {
    for (int k = 1; k <= kFixCount; ++k) {
        Sprite* item = m_fixItems[std::size_t(k - 1)];
        // An item already fixed is waiting again, so a second tap on it isn't counted twice.
        if (!item->isVisible() || !isReady(item) || !contains(item, gp)) continue;
        fixItemDone(k);
        return;
    }
}

void WashRoomClean_View4::fixItemDone(int k) {
    Sprite* item = m_fixItems[std::size_t(k - 1)];
    // Cleared before anything moves, so this item can't be counted again while it turns.
    item->setOpacity(kWaiting);
    play("put sound.mp3");
    m_frame.lockInput(0.3f);
    // Item 3 also shifts while it turns, by (-26, -27), to its resting place.
    if (k == 3) item->runAction(MoveTo::create(0.3f, kFixThreeRest));
    if (k == 1) {
        item->runAction(Sequence::create(RotateTo::create(0.3f, 0), CallFunc::create([this] {
                                             m_frame.praiseAt(kFixOnePraise);
                                         })));
    } else {
        // The turn takes 0.3 s and the hop of 30 units 0.5 s, landing where it began; the praise
        // waits for the longer of the two.
        item->runAction(Sequence::create(
            Spawn::create(RotateTo::create(0.3f, 0), JumpBy::create(0.5f, {0, 0}, 30, 1)),
            CallFunc::create([this, item] { m_frame.praiseAt(item->getPosition()); })));
    }
    // Has to come before enterSetItems, which starts ring k again for set item k; hiding it
    // afterwards would take away the new ring.
    m_frame.hideIndicator(k);
    if (!m_task.countTo(kFixCount)) return;
    Random_Vocal();
    enterSetItems();
}

void WashRoomClean_View4::enterSetItems() {
    m_task.enter(Task::SetItems);
    for (int j = 1; j <= kSetItemCount; ++j) {
        Sprite* item = m_setItems[std::size_t(j - 1)];
        // These are rings 1 to 4, shown at the items' homes.
        startIndicator(j, item->getPosition());
        item->setOpacity(kReady);
    }
}

void WashRoomClean_View4::beganSetItem(Vec2 gp) {
    // A result of 0 means the touch hit no item, and the last picked number is then kept.
    if (const int j = levels::pickSilhouetteItem(m_setItems, m_silhouettes, gp, m_frame))
        m_draggedSetItem = j;
}

void WashRoomClean_View4::movedSetItem(Vec2 gp) {
    const int j = m_draggedSetItem;
    // The hit sprite lives on the tool layer but takes the game-layer numbers, and its box is
    // compared with the silhouette's as those numbers.
    if (!levels::carryToSilhouette(m_setItems[std::size_t(j - 1)], {gp.x, gp.y + kHeldLift},
                                   m_hitSprite, m_silhouettes[std::size_t(j - 1)])) {
        return;
    }
    setItemPlaced(j);
}

void WashRoomClean_View4::setItemPlaced(int j) {
    Sprite* shadow = m_silhouettes[std::size_t(j - 1)];
    levels::settleSilhouette(shadow);
    m_frame.praiseAt(shadow->getPosition());
    // The silhouette just filled no longer counts as hidden, so only the other items get their
    // rings back.
    restartHiddenSilhouetteIndicators();
    if (!m_task.countTo(kSetItemCount)) return;
    Random_Vocal();
    // The stage is entered before the tools start, so touches already go to the tool chain when
    // the first tool is offered.
    m_task.enter(Task::Tools);
    m_tools.start();
}

void WashRoomClean_View4::restartHiddenSilhouetteIndicators() {
    for (int j = 1; j <= kSetItemCount; ++j) {
        // Restarts the ring where it last stood, which is the item's home, so no place needs to be
        // passed on.
        if (!m_silhouettes[std::size_t(j - 1)]->isVisible())
            startIndicator(j, m_frame.indicator(j)->getPosition());
    }
}

void WashRoomClean_View4::endedSetItem() {
    const int j = m_draggedSetItem;
    // Reached on every release in this stage, even when nothing is held; the rings come back only
    // if an item was really dropped.
    if (!levels::dropSilhouetteItem(m_setItems[std::size_t(j - 1)], kSetItemHome[j - 1],
                                    m_silhouettes[std::size_t(j - 1)], m_frame)) {
        return;
    }
    restartHiddenSilhouetteIndicators();
}

// ---------------------------------------------------------------------------------------------
// Cleaning tools

// ---------------------------------------------------------------------------------------------
// Wall popup

void WashRoomClean_View4::enterWallTrigger() {
    // The tool chain calls this through its allDone hook, once the last tool is through with its
    // spots.
    m_task.enter(Task::WallPopup);
    m_wallTapHint->setPosition(kWallHintPlace);
    m_wallTapHint->setVisible(true);
    m_wallTrigger->setOpacity(kReady);
}

void WashRoomClean_View4::beganWallTrigger(Vec2 gp) {
    if (!contains(m_wallTrigger, gp) || !isReady(m_wallTrigger)) return;
    if (m_gameLayer->getNumberOfRunningActions() > 0) return;  // not while the room pans
    play(sounds::kTap);
    // Cleared at once, so a second tap can't open the popup again while it is still on its way in.
    m_wallTrigger->setOpacity(kWaiting);
    m_wallTapHint->setVisible(false);
    WallPopupOpn();
}

void WashRoomClean_View4::WallPopupOpn() {
    // From the tap on only the wall pieces answer; 1 s later (the last 0.5 s of it a busy
    // lock) the popup slides in from above.
    m_wallPopup.open(m_frame,
                     {.scheduleSeconds = 0.5f,
                      .scheduleKey = "WallPopupOpn",
                      .lockSeconds = 0.5f,
                      .place = levels::PopupPlace::TopEdge,
                      .openAtTap = true},
                     [this] { wallArrivalStep(); });
}

void WashRoomClean_View4::wallArrivalStep() {
    play(sounds::kToolEntry);
    for (int k = 1; k <= kWallPieceCount; ++k) {
        Sprite* piece = m_wallPieces[std::size_t(k - 1)];
        // Each piece turns once on its way from the wall to the tray and can be picked up only
        // after landing, 0.5 s later.
        piece->runAction(Sequence::create(
            Spawn::create(RotateBy::create(0.5f, 360), MoveTo::create(0.5f, kWallPieceHome[k - 1])),
            CallFunc::create([piece] { piece->setOpacity(kReady); })));
    }
}

void WashRoomClean_View4::beganWallPiece(Vec2 pp) {
    const int k = levels::popupPieceAt(m_wallPieces, pp);
    if (k == 0) return;
    // A held piece shows the picture of its fitting, so it looks as it will on the wall;
    // endedWallPiece gives it the tray picture back.
    levels::pickPopupPiece(m_wallPieces, k, pictureName("V4_WallPopup_UseItm_%d.png", k));
    m_pickedWallPiece = k;
}

void WashRoomClean_View4::movedWallPiece(Vec2 pp) {
    const int k = m_pickedWallPiece;
    // The fitting still has scale 0: its box is the single point of its place.
    if (!levels::fitPopupPiece(m_wallPieces[std::size_t(k - 1)], pp, kWallPieceLift,
                               m_wallFittings[std::size_t(k - 1)])) {
        return;
    }
    wallPieceFitted(k);
}

void WashRoomClean_View4::wallPieceFitted(int k) {
    Sprite* fitting = m_wallFittings[std::size_t(k - 1)];
    fitting->stopAllActions();
    fitting->setVisible(true);
    // As long as the fitting's show below: 0.3 + 0.5 + 0.3 + 0.3 + 0.5 = 1.9 s. The turns of 180,
    // 180 and 360 degrees make two full circles, so it ends upright.
    m_frame.lockInput(1.9f);
    fitting->runAction(Sequence::create(ScaleTo::create(0.3f, 1.1f), RotateBy::create(0.5f, 180),
                                        RotateBy::create(0.3f, 180), RotateBy::create(0.3f, 360),
                                        ScaleTo::create(0.5f, 1.0f)));
    // The fitting is on the popup's layer while the praise is placed in game-layer units, hence
    // the way through world coordinates; it also holds when the room is panned.
    m_frame.praiseAt(m_gameLayer->convertToNodeSpace(
        fitting->getParent()->convertToWorldSpace(fitting->getPosition())));
    if (!m_task.countTo(kWallPieceCount)) return;
    Random_Vocal();
    // 2.3 s is 0.4 s more than the last fitting's show needs, so the popup doesn't leave while it
    // is still turning.
    m_background->runAction(
        Sequence::create(DelayTime::create(2.3f), CallFunc::create([this] { wallClosingStep(); })));
}

void WashRoomClean_View4::wallClosingStep() {
    // Uncovers the finished wall beneath the blank picture while the popup slides away. The next
    // stage waits until the popup is out.
    m_wallTrigger->runAction(FadeTo::create(0.5f, 0));
    m_wallPopup.slideOut([this] {
        m_frame.praiseAt(m_wallTrigger->getPosition());
        enterTargets();
    });
}

void WashRoomClean_View4::endedWallPiece() {
    const int k = m_pickedWallPiece;
    // Takes the piece last picked back to its tray place with its tray picture.
    levels::returnPopupPiece(m_wallPieces[std::size_t(k - 1)],
                             pictureName("V4_WallPopup_PnlItm_%d.png", k), kWallPieceHome[k - 1],
                             m_frame);
}

// ---------------------------------------------------------------------------------------------
// Popup targets and their scenes

void WashRoomClean_View4::enterTargets() {
    // All three targets become ready together, so the player may visit them in any order.
    m_task.enter(Task::Targets);
    for (int t = 0; t < kTargetCount; ++t) {
        m_targetHints[std::size_t(t)]->setVisible(true);
        m_targets[std::size_t(t)]->setOpacity(kReady);
    }
}

void WashRoomClean_View4::beganTarget(Vec2 gp) {
    // The check at the end of the chain compares with a plain 10, so the two values have to change
    // together. A tag is needed because a waiting opacity alone also fits a target before its
    // stage.
    constexpr int kVisited = 10;
    for (int t = 0; t < kTargetCount; ++t) {
        Sprite* target = m_targets[std::size_t(t)];
        if (!contains(target, gp) || !isReady(target)) continue;
        play(sounds::kTap);
        // Makes each close-up a single visit, as a waiting target no longer answers taps.
        target->setOpacity(kWaiting);
        target->setTag(kVisited);
        m_targetHints[std::size_t(t)]->setVisible(false);
        // The level is paused while the pushed scene covers it, so the praise and the check
        // for the decoration follow only after that scene has popped itself.
        m_background->runAction(Sequence::create(
            DelayTime::create(1.0f), CallFunc::create([this, t] { pushTargetScene(Target(t)); }),
            DelayTime::create(0.5f), CallFunc::create([this, target] {
                m_frame.praiseAt(target->getPosition());
                Random_Vocal();
            }),
            DelayTime::create(1.0f), CallFunc::create([this] {
                // Runs after each visit but is true only once basin, toilet and tub all carry the
                // tag, so after the first two the level simply waits for the next tap.
                const bool allVisited =
                    std::all_of(m_targets.begin(), m_targets.end(),
                                [](const Sprite* s) { return s->getTag() == 10; });
                if (allVisited) DecorationPnlOpen();
            })));
        return;
    }
}

void WashRoomClean_View4::pushTargetScene(Target target) {
    // Without its scene the target is skipped: the praise and the next stage still follow.
    levels::pushCloseUp(m_targetScenes[std::size_t(target)],
                        "WashRoomClean_View4: a close-up scene could not be built; skipping it");
}

// ---------------------------------------------------------------------------------------------
// Decoration and completion

void WashRoomClean_View4::DecorationPnlOpen() {
    m_task.enter(Task::Decoration);
    // From now on the chosen category moves the room, so the arrows go for good. Stopping their
    // actions ends the endless pulse.
    for (Sprite* arrow : {m_rightArrow, m_leftArrow}) {
        arrow->stopAllActions();
        arrow->setOpacity(0);
        arrow->setVisible(false);
    }
    m_deco.openSidePanelWithoutLock(1.0f, levels::PanelOpening::GrowThenReady);
}

void WashRoomClean_View4::SubPanelcome() {
    m_deco.bringSubPanelIn(m_deco.chosenCategory(), m_frame);
}

void WashRoomClean_View4::applyDesign(int c, int n) {
    // Indexed by category: 1 is the second fix item, 2 the toilet, 3 the basin, 4 the first fix
    // item and 5 the tub. kCategoryView pans to these same objects, so both follow one order.
    Sprite* const objects[] = {m_fixItems[1], m_targets[1], m_targets[0], m_fixItems[0],
                               m_targets[2]};
    Sprite* object = objects[c - 1];
    object->setTexture(pictureName("V4_UseItms_%d_%d.png", c, n));
    // For category 4 the object is the item hanging from its top at y 1037, so the praise goes 80
    // lower, to 957; the others use their position as it is.
    m_frame.praiseAt(object->getPosition() - Vec2(0, kCategoryView[c - 1].praiseDrop));
    Random_Vocal();
    // Marks the category as decorated. Taking another design in it later swaps the picture and
    // leaves the mark as it is.
    m_categoryMarkers[std::size_t(c - 1)]->setOpacity(kReady);
}

void WashRoomClean_View4::Tool_Complete_Particle(Vec2, bool levelDone) {
    // The point isn't used; with levelDone false the call has no effect.
    if (levelDone) m_frame.completeLevel();
}
