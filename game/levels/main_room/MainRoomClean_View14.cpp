/*
 * Runs one clean-up level from the first touch to the decoration: trash, room tools, items set on
 * silhouettes, three repairs in popups, a side room behind the mirror, then designs. init builds
 * the scene up front, and m_task then says which job the touches serve. began, moved and ended
 * hand a touch to an open popup first and otherwise to the current task; a finished task calls the
 * enter method of the next. Opacity doubles as the touch state (kWaiting or kReady) and the tag
 * marks a dragged sprite, so changing either for looks also changes what can be touched.
 */
#include "game/levels/main_room/MainRoomClean_View14.hpp"

#include <string>

#include "game/levels/common/AdScaleLift.hpp"
#include "game/levels/common/HandGestures.hpp"
#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/PopupTools.hpp"
#include "game/levels/common/RoomTools.hpp"
#include "game/levels/common/SilhouetteItems.hpp"
#include "game/levels/common/ToolMoves.hpp"
#include "game/levels/common/Wear.hpp"
#include "game/levels/main_room/SubRoomClean_View14.hpp"
#include "game/screens/SettingPanel.hpp"

using levels::addSprite;
using levels::contains;
using levels::isDragged;
using levels::isReady;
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
using platform::MoveTo;
using platform::RotateBy;
using platform::ScaleTo;
using platform::Sequence;
using platform::Spawn;
using platform::Sprite;
using platform::Vec2;
namespace sounds = levels::sounds;

namespace {

// Room.
constexpr Vec2 kDustbinHome{559, 112};
// The tables here are read with n - 1 for a piece numbered from 1, so each needs an entry for
// every number its loop reaches. These places serve both the trash pieces and the indicators that
// init puts on them.
constexpr Vec2 kTrashHome[] = {{426, 519}, {422, 682}, {585, 729}, {349, 826}, {506, 751},
                               {39, 831},  {150, 214}, {42, 677},  {572, 503}};
// The last three places repeat the first three, so copies 7, 8 and 9 share the spots of copies 1,
// 2 and 3.
constexpr Vec2 kBinCopyPlace[] = {{76, 115}, {69, 114}, {62, 125}, {78, 134}, {77, 134},
                                  {82, 136}, {76, 115}, {69, 114}, {62, 125}};
constexpr Vec2 kToolHome[] = {{616, 79}, {539, 206}};
constexpr Vec2 kDirtPlace[] = {{478, 553}, {480, 956},  {503, 640},  {525, 441}, {439, 894},
                               {438, 841}, {347, 1043}, {211, 1054}, {475, 683}, {412, 954},
                               {489, 496}, {542, 827},  {562, 773},  {297, 759}, {519, 1106}};
constexpr Vec2 kCobwebPlace[] = {{322, 1095}, {480, 1057}};
constexpr Vec2 kSlotPlace[] = {{183, 580}, {508, 591}, {465, 622}, {298, 787}, {504, 389}};
constexpr int kSlotZ[] = {2, 1, 0, 1, 0};
// Where an item lies until it is picked up; kSilhouettePlace holds where the same number belongs.
// Item 2, for example, starts at (413, 762) and has its silhouette at (293, 897).
constexpr Vec2 kItemPlace[] = {{338, 556}, {413, 762}, {582, 672}, {564, 569}, {321, 713},
                               {428, 362}, {246, 289}, {301, 168}, {427, 295}};
constexpr Vec2 kSilhouettePlace[] = {{292, 878}, {293, 897}, {209, 1055}, {215, 1112}, {207, 1013},
                                     {614, 993}, {550, 988}, {476, 990},  {421, 1010}};
constexpr int kSilhouetteZ[] = {0, 2, 3, 3, 3, 3, 3, 3, 3};
constexpr Vec2 kMirrorPlace{41, 914};
constexpr Vec2 kDirtyDressPlace{163, 595};
constexpr Vec2 kWallCrackPlace{220, 929};
constexpr Vec2 kTapHintOnStand{297, 864};
constexpr Vec2 kTapHintOnCrack{217, 933};
constexpr int kTrashZ = 10;
constexpr int kCarriedTrashZ = 20;
constexpr int kDustbinZ = 20;
constexpr int kItemZ = 4;
constexpr int kDirtZ = 3;
constexpr int kCobwebZ = 6;
constexpr int kToolZ = 10;
constexpr int kDustParticleZ = 15;
constexpr int kIndicatorZ = 15;
constexpr int kArrowZ = 20;
constexpr float kPraiseGlobalZ = 15;  // the praise shows above the popups
constexpr float kHintGlobalZ = 10;    // hand and indicators draw above the popups
constexpr float kItemLift = 50;       // set items and the hit sprite ride this high
constexpr float kFlyingCopyRise = 200;
constexpr int kFlyingCopyZ = 10;

// Dress popup.
constexpr Vec2 kDressRest{306, 671};
// Shared by the soaking dress and the washed one, so dressWashed can swap the pictures without a
// jump.
constexpr Vec2 kTubDressPlace{308, 313};
constexpr Vec2 kIronedDressPlace{306, 609};
constexpr Vec2 kIronHome{513, 371};
// Puts the contact point 80 below the finger, so the lower part of the held dress meets the tub
// first. With the finger at (306, 500) the hit sprite is at (306, 420).
constexpr Vec2 kDressHitGrip{0, -80};
constexpr float kDressInTubScale = 0.35f;
// The shortest time between two sponge sounds; movedDress keeps it as a delay running on the
// popup's hit sprite.
constexpr float kSpongeGateSeconds = 1.28f;
// An absolute x far to the right, used as the exit for the iron and for the wall popup's colour
// tool.
constexpr float kIronAwayX = 1500;
// Points in the popup's coordinates, spread over the ironed dress. Ironing progress is measured by
// the hit sprite passing these, not by looking at the painted texture, so they must move along
// with the dress picture if that is moved.
constexpr Vec2 kDressProbes[] = {
    {243, 445}, {221, 860}, {258, 857}, {253, 821}, {286, 826}, {327, 842}, {355, 879}, {382, 864},
    {344, 809}, {313, 787}, {275, 772}, {254, 707}, {234, 648}, {207, 584}, {204, 521}, {178, 436},
    {180, 377}, {241, 382}, {306, 386}, {375, 383}, {430, 387}, {429, 461}, {405, 526}, {385, 589},
    {367, 648}, {350, 698}, {334, 743}, {303, 706}, {298, 640}, {298, 564}, {296, 496}, {297, 428},
    {370, 431}, {361, 499}, {348, 578}, {260, 598}, {247, 511}};
constexpr levels::BrushStamp kIronBrush{.scale = {2.5f, 2.5f}, .erase = true};

// Hand-hint gestures 1 to 4.
constexpr levels::HandGesture kGestures[] = {
    {kDressRest, kTubDressPlace, 1.0f, levels::HandReturn::Jump},
    {{484, 350}, {161, 350}, 0.8f, levels::HandReturn::Slide},
    {kIronHome, kIronedDressPlace, 1.0f, levels::HandReturn::Jump},
    {{484, 410}, {331, 670}, 1.0f, levels::HandReturn::Jump},
};

// Stand popup: welder (step 1) on crack 2, towel (step 2) on crack 1.
constexpr Vec2 kStandToolHome[] = {{496, 439}, {523, 444}};
// Offsets from the finger, one per step. With the finger at (496, 439) the welder is drawn at
// (496, 489) by kStandToolGrip while its contact point is at (376, 519), 120 to the left and 30
// higher. The towel's contact point coincides with its picture's position.
constexpr Vec2 kStandHitGrip[] = {{-120, 80}, {0, 50}};
constexpr float kStandHitScale[] = {2.0f, 2.5f};
constexpr Vec2 kStandToolGrip{0, 50};
constexpr Vec2 kToolWait{1000, 0};  // popup tools wait this far right of their home slots
constexpr Vec2 kStandIndicatorPlace{295, 602};
constexpr float kStandRubGateSeconds = 0.79f;
// A crack at full opacity 255 worn by 1 per touching move event is cleared at 10, so it takes 245
// such events.
constexpr levels::OpacityWear kCrackWear{/*step=*/1, /*minOpacity=*/10, /*clearAt=*/10};

// Wall popup.
constexpr Vec2 kHolePlace[] = {{135, 946}, {163, 405}, {106, 750}, {451, 621}, {480, 930}};
constexpr Vec2 kThumbPlace[] = {{121, 204}, {323, 205}, {522, 206}, {164, 197}, {455, 200}};
constexpr Vec2 kColourToolHome{484, 410};
constexpr Vec2 kWallPlace{321, 675};
// The distance the panel slides in, from x 1820 to 320. wallPieceFitted also uses it as the
// absolute x the panel leaves to, so the panel goes out to 1500 and not back to 1820.
constexpr float kWallPanelSlide = 1500;
// Outlasts the animations a fitted piece sets off: 0.6 seconds for its bounce and, after the last
// piece, 0.5 for the panel leaving plus 0.5 for the colour tool arriving.
constexpr float kPieceFitLock = 1.6f;
// Slightly longer than the 0.5 second flight back to the panel, so a piece cannot be grabbed while
// its return move is still running.
constexpr float kPieceBackLock = 0.6f;
constexpr Vec2 kColourToolGrip{0, 50};
// Must agree with the 150 offset in kWallBrush: the probes are then counted where the colour
// appears, well above the finger, and not where the finger is.
constexpr Vec2 kColourHitGrip{0, 150};
constexpr float kColourHitScale = 2.2f;
constexpr float kColourGateSeconds = 0.6f;
constexpr Vec2 kWallProbes[] = {
    {168, 923}, {452, 798}, {67, 980},  {134, 980}, {246, 980}, {375, 980}, {502, 985}, {562, 987},
    {575, 885}, {497, 856}, {367, 856}, {259, 862}, {162, 864}, {101, 866}, {80, 751},  {82, 643},
    {81, 548},  {78, 455},  {173, 720}, {271, 727}, {387, 727}, {481, 728}, {556, 727}, {572, 626},
    {570, 516}, {438, 621}, {270, 640}, {181, 623}, {182, 503}, {308, 495}, {471, 488}, {392, 588},
    {554, 389}, {404, 377}, {270, 378}, {182, 376}, {80, 372},  {307, 577}, {169, 780}, {320, 924}};
// Stamps 150 units above the path.
constexpr levels::BrushStamp kWallBrush{.offset = {0, 150}, .scale = {2.0f, 1.5f}, .erase = true};
// Above the popup pictures at 0, which the rubbed-out paint lets through, and below the iron at 5
// and the colour tool at 10.
constexpr int kPaintZ = 2;

// A paint texture as large as the popup layer, centred in it, under the popup's tools.
void buildPaint(levels::PaintTexture& paint, platform::Layer* layer) {
    // The casts drop any fraction, so a layer 640.5 wide gets a texture 640 wide, while the centre
    // still comes from the exact size.
    const platform::Size size = layer->getContentSize();
    paint.create(layer, {float(int(size.width)), float(int(size.height))},
                 {size.width / 2, size.height / 2}, kPaintZ);
}

}  // namespace

platform::Scene* MainRoomClean_View14::createScene() {
    return levels::wrapLevelInScene<MainRoomClean_View14>(
        "MainRoomClean_View14: the level layer failed to build");
}

bool MainRoomClean_View14::init() {
    if (!Layer::init()) return false;
    // Both numbers start at 1 because the touch methods index arrays with the number minus 1; a 0
    // would read in front of the array.
    m_heldItem = 1;
    m_popupStep = 1;
    m_sideRoomFactory = &SubRoomClean_View14::createScene;
    m_frame.begin(this);
    m_gameLayer = m_frame.gameLayer();
    m_background = m_frame.addBackground("V13_Background_1.png");
    // Has to run before watchSlots below, since buildRoom is what fills m_slots.
    buildRoom();
    m_deco.build(m_gameLayer, {.mainToolButton = "MainToolButton_14.png",
                               .categoryFamily = "V14_Deco_MainThumb_%d.png",
                               .buildDesignFamily = "V14_Deco_SubThumb_1_%d.png",
                               .designFamily = "V14_Deco_SubThumb_%d_%d.png",
                               .buttonZ = kPanelZ,
                               .sidePanelZ = kPanelZ,
                               .categoryZ = kPanelZ,
                               .subPanelZ = kPanelZ + 1});
    m_deco.watchSlots(m_slots);
    m_deco.onDesignTaken = [this](int c, int n, float listY) { applyDesign(c, n, listY); };
    // Once, the moment the fifth category's slot is set (its copy is still flying).
    m_deco.onAllDecorated = [this] { m_frame.completeOnce(); };
    buildDressPopup();
    buildStandPopup();
    buildWallPopup();
    m_frame.addHitSprite();
    // The trash and the set items both number their indicators from 1 with the same n, so
    // kIndicatorCount must cover the larger of the two counts.
    m_frame.addRoundIndicators(kIndicatorCount, "round_Indicator.png", kIndicatorZ);
    for (int n = 1; n <= kTrashCount; ++n) m_frame.showIndicator(n, kTrashHome[n - 1], 2.0f);
    m_frame.addArrowHint({555, 246}, kArrowZ);
    m_frame.addParkedHandHint();  // Parked but shown: the gestures only move it.
    m_frame.addTapHint({371, 919});
    m_frame.addExtraPraiseParticles();
    m_frame.addPraiseParticle({320, 550}, kPraiseGlobalZ);
    m_frame.addFallingStars();
    levels::scheduleViewStart(this);
    m_frame.addBlackStrip();
    levels::bindLevelInput(this);
    return true;
}

void MainRoomClean_View14::buildRoom() {
    m_mirror = addSprite(m_gameLayer, "V14_MainMirror_1.png", kMirrorPlace);
    m_mirror->setOpacity(kWaiting);
    addSprite(m_gameLayer, "V14_Deco_UseItms_2_1.png", {567, 832});  // never changes
    for (int c = 1; c <= kSlotCount; ++c) {
        Sprite* slot = addSprite(m_gameLayer, pictureName("V14_Deco_UseItms_%d_1.png", c),
                                 kSlotPlace[c - 1], kSlotZ[c - 1]);
        // kWaiting marks the slot as not yet decorated. applyDesign raises it to kReady, and the
        // panel watches these sprites to learn when every category has been chosen.
        slot->setOpacity(kWaiting);
        m_slots[std::size_t(c - 1)] = slot;
    }
    // The second category's slot stays out of sight until its first design lands; applyDesign
    // makes it visible then.
    m_slots[1]->setVisible(false);
    addSprite(m_gameLayer, "V14_DressStand.png", {134, 526}, 1);
    m_dirtyDress = addSprite(m_gameLayer, "V14_DressDirt.png", kDirtyDressPlace, 2);
    m_dirtyDress->setOpacity(kWaiting);
    m_trash.addPieces(m_gameLayer, "V13_DustbinItms_%d.png", kTrashHome, kTrashZ);
    m_trash.hideCopyOnLanding = true;
    m_trash.carriedZ = kCarriedTrashZ;
    m_trash.onBinned = [this](int) { trashBinned(); };
    m_wallCrack = addSprite(m_gameLayer, "V14_Crack_1.png", kWallCrackPlace);
    m_wallCrack->setOpacity(kWaiting);
    for (int n = 1; n <= kItemCount; ++n) {
        Sprite* item = addSprite(m_gameLayer, pictureName("V14_PnlSetItm_%d.png", n),
                                 kItemPlace[n - 1], kItemZ);
        item->setOpacity(kWaiting);
        m_items[std::size_t(n - 1)] = item;
    }
    for (int n = 1; n <= kItemCount; ++n) {
        Sprite* shadow = addSprite(m_gameLayer, pictureName("V14_SetUseItm_%d.png", n),
                                   kSilhouettePlace[n - 1], kSilhouetteZ[n - 1]);
        // Visibility carries meaning here: showItemIndicators takes a hidden silhouette as an item
        // that has not been set yet.
        shadow->setVisible(false);
        levels::blinkBetween(shadow, 0.5f, {50, 50, 50}, {150, 150, 150});
        m_silhouettes[std::size_t(n - 1)] = shadow;
    }
    m_silhouettes[1]->setOpacity(kWaiting);  // the placed stand opens its popup later
    m_itemOneExtra = addSprite(m_gameLayer, "V14_SetUseItm_1_1.png", {295, 946}, kItemZ);
    m_itemOneExtra->setVisible(false);
    for (int n = 1; n <= kDirtCount; ++n) {
        m_dirt[std::size_t(n - 1)] = addSprite(m_gameLayer, pictureName("V14_TowelDirt_%d.png", n),
                                               kDirtPlace[n - 1], kDirtZ);
    }
    for (int n = 1; n <= kCobwebCount; ++n) {
        m_cobwebs[std::size_t(n - 1)] =
            addSprite(m_gameLayer, "V14_Spider.png", kCobwebPlace[n - 1], kCobwebZ);
    }
    m_tools.build(m_frame, m_gameLayer, levels::kRoomTools, kToolHome, kToolZ);
    levels::useRoomTools(m_tools, m_frame);
    // Tool 1 works on the cobwebs and tool 2 on the dirt spots; the same numbers select the
    // particles below and the test in the cleared hook.
    m_tools.setTargets(1, m_cobwebs);
    m_tools.setTargets(2, m_dirt);
    m_tools.setParticle(1, levels::stoppedParticle(m_gameLayer, "WhiteDustParticle.plist", kParked,
                                                   kDustParticleZ));
    m_tools.setParticle(
        2, levels::stoppedParticle(m_gameLayer, "DustParticle.plist", kParked, kDustParticleZ));
    m_tools.hooks.cleared = [this](int t, int, Sprite*) {
        if (t == 2) m_task.count();  // the towel counts its spots
    };
    m_tools.hooks.allDone = [this] { enterSetItems(); };
    m_trash.addDustbin(m_gameLayer, kDustbinHome, kBinCopyPlace, kDustbinZ);
}

void MainRoomClean_View14::buildDressPopup() {
    m_dressPopup.build(this);
    platform::Layer* layer = m_dressPopup.layer();
    addSprite(layer, "V14_Popup1_Bg.png", {319, 568});
    m_dressPopup.addHitSprite(-1);
    // The tub is split in two so the dress can lie inside it: the back and the dress share z 0 in
    // the order they are added, and the front at z 2 covers them both.
    m_tubBack = addSprite(layer, "V14_Popup1_Tub_1.png", {319, 346});
    m_tubFront = addSprite(layer, "V14_Popup1_Tub_2.png", {319, 346}, 2);
    m_tubDress = addSprite(layer, "V14_Popup1_Tub_Dress.png", kTubDressPlace);
    m_tubDress->setVisible(false);
    // The dirt is a child of the soaking dress, so its position is counted from the dress's own
    // corner and half the size puts it in the middle. As a child it also disappears when the dress
    // is hidden.
    const platform::Size tubDress = m_tubDress->getContentSize();
    m_tubDressDirt = addSprite(m_tubDress, "V14_Popup1_Tub_Dress_Dirt.png",
                               {tubDress.width / 2, tubDress.height / 2});
    // Starts 1000 to the right of its rest, at (1306, 671), and cannot be picked up until
    // DressPopupOpen has slid it in.
    m_dress = addSprite(layer, "V14_Popup1_Dress_1.png", kDressRest + Vec2(1000, 0));
    m_dress->setOpacity(kWaiting);
    m_tubWater = addSprite(layer, "V14_Popup1_Tub_Water.png", {328, 347});
    m_tubWater->runAction(platform::RepeatForever::create(
        Sequence::create(ScaleTo::create(0.5f, 1.05f, 0.98f), DelayTime::create(0.5f),
                         ScaleTo::create(0.3f, 1.0f, 1.0f))));
    m_ironedDress = addSprite(layer, "V14_Popup1_IronDress_1.png", kIronedDressPlace);
    m_ironedDress->setVisible(false);
    m_washedDress = addSprite(layer, "V14_Popup1_IronDress_2.png", kTubDressPlace);
    m_washedDress->setVisible(false);
    // Turned and shrunk to follow on from the dress that dressInTub laid in the tub; dressWashed
    // turns it upright and grows it to full size.
    m_washedDress->setRotation(90);
    m_washedDress->setScale(0.4f);
    // Hangs the shadow behind its dress with z -1. The shadows are separate sprites so that
    // VisitMask can leave them out of the picture it captures.
    const auto shadowOf = [](Sprite* dress) {
        const platform::Size size = dress->getContentSize();
        return addSprite(dress, "V14_Popup1_IronDress_Shadow.png",
                         {size.width / 2, size.height / 2}, -1);
    };
    m_ironedShadow = shadowOf(m_ironedDress);
    m_washedShadow = shadowOf(m_washedDress);
    m_iron = addSprite(layer, "V14_Popup1_Iron.png", kIronHome + Vec2(1000, 0), 5);
    m_dressProbes.build(layer, kDressProbes, 10);
    buildPaint(m_dressPaint, layer);
}

void MainRoomClean_View14::buildStandPopup() {
    m_standPopup.build(this);
    platform::Layer* layer = m_standPopup.layer();
    m_standPopup.addHitSprite(-1);
    addSprite(layer, "V14_Popup2_Stand_Bg.png", {320, 641});
    addSprite(layer, "V14_Popup2_Stand.png", {308, 635});
    for (int n = 1; n <= 2; ++n) {
        m_standCracks[std::size_t(n - 1)] =
            addSprite(layer, pictureName("V14_Popup2_StandCrack_%d.png", n), {276, 614});
    }
    // Both tools wait still off to the right; each pulses once it has slid in.
    m_standTools[0] = addSprite(layer, "V9_H_CrackPop_Welding.png", kStandToolHome[0] + kToolWait);
    m_standTools[1] = addSprite(layer, "V1_Towel.png", kStandToolHome[1] + kToolWait);
    for (Sprite* tool : m_standTools) tool->setOpacity(kWaiting);
    m_welding = platform::ParticleSystem::create("CrackWeldingParticle.plist");
    m_welding->setPosition(7, 81);
    // The sparks travel with the welder as it is dragged over the crack.
    m_welding->setPositionType(platform::ParticleSystem::PositionType::Grouped);
    // A new particle system emits at once, so it is stopped here and beganStand starts it when the
    // welder is picked up.
    m_welding->stopSystem();
    m_standTools[0]->addChild(m_welding);
}

void MainRoomClean_View14::buildWallPopup() {
    m_wallPopup.build(this);
    platform::Layer* layer = m_wallPopup.layer();
    m_wallPopup.addHitSprite(-1);
    addSprite(layer, "V14_Popup2_Wall_Bg.png", {320, 670});
    m_wall = addSprite(layer, "V14_Popup2_Wall.png", kWallPlace);
    for (int n = 1; n <= kWallPieceCount; ++n) {
        m_holes[std::size_t(n - 1)] =
            addSprite(layer, pictureName("V14_Popup2_Wall_Backside_%d.png", n), kHolePlace[n - 1]);
    }
    for (int n = 1; n <= kWallPieceCount; ++n) {
        Sprite* piece =
            addSprite(layer, pictureName("V14_Popup2_Wall_SetWall_%d.png", n), kHolePlace[n - 1]);
        piece->setVisible(false);
        m_setPieces[std::size_t(n - 1)] = piece;
    }
    m_wallProbes.build(layer, kWallProbes, 0);
    // Added after the wall at the same z, so it covers the wall once WallVisit makes it visible.
    m_colouredWall = addSprite(layer, "V14_Popup2_Color_Wall.png", kWallPlace);
    m_colouredWall->setVisible(false);
    m_wallPanel = addSprite(layer, "V14_Popup2_Wall_Panel.png", {320 + kWallPanelSlide, 203});
    for (int n = 1; n <= kWallPieceCount; ++n) {
        Sprite* thumb = addSprite(layer, pictureName("V14_Popup2_Wall_PanelThumb_%d.png", n),
                                  kThumbPlace[n - 1]);
        // Scale 0 keeps the thumbs from showing on the panel. WallPopupOpen pops up the first
        // three, and wallPieceFitted the rest after three pieces are in.
        thumb->setScale(0);
        thumb->setOpacity(kWaiting);
        m_wallThumbs[std::size_t(n - 1)] = thumb;
    }
    m_colourTool =
        addSprite(layer, "V14_Popup2_Wall_ColorTool.png", kColourToolHome + Vec2(1000, 0), 10);
    m_colourTool->setOpacity(kWaiting);
    buildPaint(m_wallPaint, layer);
}

void MainRoomClean_View14::Random_Vocal() {
    m_frame.randomVocal();
}

// With levelDone set the point is not used; the frame's level completion runs instead of the local
// praise.
void MainRoomClean_View14::Tool_Complete_Particle(Vec2 point, bool levelDone) {
    if (levelDone) {
        m_frame.completeLevel();
    } else {
        m_frame.praiseAt(point);
    }
}

// Gestures count from 1, so gesture 3 takes kGestures[2]. Any number outside 1 to 4 passes a null
// gesture on instead of reading beyond the table.
void MainRoomClean_View14::CallHandIndication(int gesture) {
    const bool known = gesture >= 1 && gesture <= int(std::size(kGestures));
    levels::CallHandIndication(m_frame.handHint(), known ? &kGestures[gesture - 1] : nullptr);
}

void MainRoomClean_View14::enterTrash() {
    m_task.enter(Task::Trash);
    m_trash.comeIn(nullptr);
}

void MainRoomClean_View14::enterTools() {
    m_task.enter(Task::Tools);
    m_tools.start();
}

// Makes the nine set items available together, so the player may place them in any order.
void MainRoomClean_View14::enterSetItems() {
    m_task.enter(Task::SetItems);
    for (int n = 1; n <= kItemCount; ++n) {
        m_items[std::size_t(n - 1)]->setOpacity(kReady);
        m_frame.showIndicator(n, kItemPlace[n - 1], 0);
    }
}

// Shows where to tap and arms the dirty dress. The popup is not opened here: that waits for the
// tap in began, which disarms the dress again.
void MainRoomClean_View14::enterDress() {
    m_task.enter(Task::Dress);
    m_frame.tapHint()->setPosition(kDirtyDressPlace);
    m_frame.tapHint()->setVisible(true);
    m_dirtyDress->setOpacity(kReady);
}

// The stand to tap is silhouette 2 itself, which by now has been settled as a placed item and
// becomes the button for its popup.
void MainRoomClean_View14::enterStand() {
    m_task.enter(Task::Stand);
    m_frame.tapHint()->setPosition(kTapHintOnStand);
    m_frame.tapHint()->setVisible(true);
    m_silhouettes[1]->setOpacity(kReady);
}

void MainRoomClean_View14::enterWall() {
    m_task.enter(Task::Wall);
    m_frame.tapHint()->setPosition(kTapHintOnCrack);
    m_frame.tapHint()->setVisible(true);
    m_wallCrack->setOpacity(kReady);
}

void MainRoomClean_View14::enterMirror() {
    m_task.enter(Task::Mirror);
    m_frame.tapHint()->setPosition(m_mirror->getPosition());
    m_frame.tapHint()->setVisible(true);
    m_mirror->setOpacity(kReady);
}

// The last task. Nothing in this class moves m_task on from here; completion comes from the
// panel's onAllDecorated callback instead.
void MainRoomClean_View14::enterDecoration() {
    m_task.enter(Task::Decoration);
    m_deco.openSidePanel(m_frame, levels::PanelOpening::Slide);
}

// ---------------------------------------------------------------------------------------------
// Touch routing: an open popup takes the touch first; the room's pieces are then all waiting.

void MainRoomClean_View14::began(const levels::LevelTouch& t) {
    // A touch is needed in two coordinate systems: the popup's for its sprites and the game
    // layer's for the paint strokes. The dress and wall popups paint and so receive both, while
    // the stand popup needs just its own.
    const Vec2 gp = t.game;
    if (m_dressPopup.isOpen()) return beganDress(m_dressPopup.popupPoint(t.touch), gp);
    if (m_standPopup.isOpen()) return beganStand(m_standPopup.popupPoint(t.touch));
    if (m_wallPopup.isOpen()) return beganWall(m_wallPopup.popupPoint(t.touch), gp);
    switch (m_task) {
        case Task::Trash:
            m_trash.pickUp(gp, m_frame);
            break;
        case Task::Tools:
            m_tools.pickUp(gp);
            break;
        case Task::SetItems:
            if (const int n = levels::pickSilhouetteItem(m_items, m_silhouettes, gp, m_frame,
                                                         {.highestFirst = true,
                                                          .carriedFamily = "V14_SetUseItm_%d.png",
                                                          .hideAllIndicators = true});
                n != 0) {
                // Remembered for moved and ended, which get no item number of their own. It keeps
                // its value after the drop, until another item is picked.
                m_heldItem = n;
            }
            break;
        case Task::Dress:
            if (contains(m_dirtyDress, gp) && isReady(m_dirtyDress)) {
                TapSound();
                // Disarmed before the popup starts to open, so a quick second tap cannot open it
                // again. The stand, the crack and the mirror follow the same rule.
                m_dirtyDress->setOpacity(kWaiting);
                m_frame.tapHint()->setVisible(false);
                DressPopupOpen();
            }
            break;
        case Task::Stand:
            if (Sprite* stand = m_silhouettes[1]; contains(stand, gp) && isReady(stand)) {
                TapSound();
                stand->setOpacity(kWaiting);
                m_frame.tapHint()->setVisible(false);
                StandPopupOpen();
            }
            break;
        case Task::Wall:
            if (contains(m_wallCrack, gp) && isReady(m_wallCrack)) {
                TapSound();
                m_wallCrack->setOpacity(kWaiting);
                m_frame.tapHint()->setVisible(false);
                WallPopupOpen();
            }
            break;
        case Task::Mirror:
            beganMirror(gp);
            break;
        case Task::Decoration:
            m_deco.began(gp, m_frame);
            break;
        case Task::Start:
            break;
    }
}

void MainRoomClean_View14::moved(const levels::LevelTouch& t) {
    const Vec2 gp = t.game;
    if (m_dressPopup.isOpen()) return movedDress(m_dressPopup.popupPoint(t.touch), gp);
    if (m_standPopup.isOpen()) return movedStand(m_standPopup.popupPoint(t.touch));
    if (m_wallPopup.isOpen()) return movedWall(m_wallPopup.popupPoint(t.touch), gp);
    switch (m_task) {
        case Task::Trash:
            m_trash.drag(gp, m_frame);
            break;
        case Task::Tools:
            m_tools.drag(gp);
            break;
        case Task::SetItems: {
            const int n = m_heldItem;
            // The item rides 50 above the finger so it stays in view: a finger at (400, 900) puts
            // it at (400, 950). A true result means it has met its own silhouette.
            if (levels::carryToSilhouette(m_items[std::size_t(n - 1)], {gp.x, gp.y + kItemLift},
                                          m_frame.hitSprite(), m_silhouettes[std::size_t(n - 1)]))
                itemPlaced(n);
            break;
        }
        default:
            break;
    }
}

void MainRoomClean_View14::ended(const levels::LevelTouch& t) {
    if (m_dressPopup.isOpen()) return endedDress();
    if (m_standPopup.isOpen()) return endedStand();
    if (m_wallPopup.isOpen()) return endedWall();
    switch (m_task) {
        case Task::Trash:
            m_trash.release(m_frame);
            break;
        case Task::Tools:
            m_tools.release();
            break;
        case Task::SetItems: {
            const int n = m_heldItem;
            Sprite* item = m_items[std::size_t(n - 1)];
            // A true result means a held item was let go away from its silhouette. It then returns
            // to its resting z, and the indicators, which were hidden for the carry, come back.
            if (levels::dropSilhouetteItem(item, kItemPlace[n - 1],
                                           m_silhouettes[std::size_t(n - 1)], m_frame,
                                           pictureName("V14_PnlSetItm_%d.png", n))) {
                item->setLocalZOrder(kItemZ);
                showItemIndicators();
            }
            break;
        }
        case Task::Decoration:
            m_deco.ended(t.touch, m_beginPoint, m_currentPoint, m_frame);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Trash and set items

void MainRoomClean_View14::ViewStart() {
    // Leaves Task::Start, in which began ignores touches.
    enterTrash();
}

// Called once for each piece that lands. Every call but the one that completes the count ends at
// the first line, and the tools start after the dustbin has left.
void MainRoomClean_View14::trashBinned() {
    if (!m_task.countTo(kTrashCount)) return;
    Random_Vocal();
    m_trash.leave(
        nullptr, [this] { enterTools(); }, /*hideCopies=*/true);
}

void MainRoomClean_View14::showItemIndicators() {
    for (int m = 1; m <= kItemCount; ++m) {
        // Skips the items already set, whose silhouettes stay visible. Calling this while an item
        // is being carried would take that item as set too, because its silhouette is showing.
        if (!m_silhouettes[std::size_t(m - 1)]->isVisible())
            m_frame.showIndicator(m, kItemPlace[m - 1], 0);
    }
}

// Settling the silhouette comes before the indicators are refreshed, so the item just placed gets
// none. The last item leads straight on to the dress.
void MainRoomClean_View14::itemPlaced(int n) {
    if (n == 1) m_itemOneExtra->setVisible(true);
    Sprite* shadow = m_silhouettes[std::size_t(n - 1)];
    levels::settleSilhouette(shadow);
    m_frame.praiseAt(shadow->getPosition());
    showItemIndicators();
    if (!m_task.countTo(kItemCount)) return;
    Random_Vocal();
    enterDress();
}

// ---------------------------------------------------------------------------------------------
// Painting (iron and colour tool)

void MainRoomClean_View14::paint(Vec2 gp, levels::PaintTexture& canvas,
                                 const levels::BrushStamp& brush) {
    // Works by its lifetime, so it must stay a named local; a temporary would be gone before the
    // stroke is drawn.
    const levels::AdScaleLift lift;  // the scene at vertical scale 1 while the texture is drawn
    canvas.strokeTo(gp, brush);
}

// ---------------------------------------------------------------------------------------------
// Dress popup

void MainRoomClean_View14::DressPopupOpen() {
    // A global z order outranks the local ones, so these indicators draw over the popup layers.
    // Nothing here sets it back, which movement in the later popups relies on: beganStand shows
    // indicator 1 again.
    for (int n = 1; n <= 5; ++n) m_frame.indicator(n)->setGlobalZOrder(kHintGlobalZ);
    m_popupStep = 1;
    m_dressProbes.resetCount();  // the ironing's probes count from here
    m_dressPopup.open(m_frame, 0.5f, [this] {
        play(sounds::kToolEntry);
        m_dress->runAction(Sequence::create(EaseBackOut::create(MoveTo::create(0.5f, kDressRest)),
                                            CallFunc::create([this] {
                                                CallHandIndication(1);
                                                // Armed on arrival and not before, because a drag
                                                // would compete with the slide still moving the
                                                // dress.
                                                m_dress->setOpacity(kReady);
                                            })));
    });
}

void MainRoomClean_View14::beganDress(Vec2 pp, Vec2 gp) {
    if (contains(m_dress, pp) && isReady(m_dress)) {
        TapSound();
        levels::parkHand(m_frame.handHint());
        m_dress->setTag(kDragged);
    }
    // Holds while there is still dirt to rub off: the dress is hidden until dressInTub shows it,
    // and dressWashed takes its dirt to 0.
    if (m_tubDress->isVisible() && contains(m_tubDress, pp) && m_tubDressDirt->getOpacity() != 0) {
        m_tubDress->setTag(kDragged);
        TapSound();
        levels::parkHand(m_frame.handHint());
    }
    if (contains(m_iron, pp) && isReady(m_iron)) {
        m_iron->setTag(kDragged);
        TapSound();
        levels::parkHand(m_frame.handHint());
        play("spa_steam machine.mp3", /*loop=*/true);
        // The picture is captured on the first pick-up alone. Later strokes go on with the same
        // texture, so what has been ironed stays ironed when the iron is put down and taken up
        // again.
        if (!m_captured) {
            m_captured = true;
            VisitMask();
        }
        // Begins a new stroke at the grab point, so no line is drawn from where the previous
        // stroke ended.
        m_dressPaint.startStroke(gp);
    }
}

void MainRoomClean_View14::movedDress(Vec2 pp, Vec2 gp) {
    platform::Sprite* hit = m_dressPopup.hitSprite();
    if (isDragged(m_dress)) {
        m_dress->setPosition(pp);
        hit->setPosition(pp + kDressHitGrip);
        // The soaking dress is still hidden at this point and serves as the target area in the
        // tub.
        if (levels::overlaps(hit, m_tubDress)) dressInTub();
    }
    if (isDragged(m_tubDress)) {
        // Rubbing needs no contact: every move event washes the held dress by one step.
        if (hit->getNumberOfRunningActions() == 0) {
            play("sponge rub.mp3");
            hit->runAction(DelayTime::create(kSpongeGateSeconds));
        }
        // Dirt and water both start at 255 and fall by 1 per move event, so washing takes 245 of
        // them to reach 10. Stopping there also keeps the 8-bit values from going below 0 and
        // wrapping round to 255.
        m_tubDressDirt->setOpacity(std::uint8_t(m_tubDressDirt->getOpacity() - 1));
        m_tubWater->setOpacity(std::uint8_t(m_tubWater->getOpacity() - 1));
        if (m_tubDressDirt->getOpacity() <= 10) dressWashed();
    }
    if (isDragged(m_iron)) {
        hit->setPosition(pp);
        m_iron->setPosition(pp);
        paint(gp, m_dressPaint, kIronBrush);
        // Counts the probes under the hit sprite, and reaching kIroning ends the job in the middle
        // of the drag, not on release.
        m_dressProbes.pass(hit, kIroning, [this] { ironingDone(); });
    }
}

void MainRoomClean_View14::dressInTub() {
    // The drag has to end here: with the tag still set, endedDress would send the dress back to
    // its rest while it is sinking into the tub.
    m_dress->setTag(kNotDragged);
    m_dress->setOpacity(kWaiting);
    m_dress->runAction(Sequence::create(
        Spawn::create(RotateBy::create(0.5f, 90),
                      MoveTo::create(0.5f, m_tubDress->getPosition() + Vec2(0, 50)),
                      ScaleTo::create(0.5f, kDressInTubScale)),
        CallFunc::create([this] {
            m_tubDress->setVisible(true);
            m_frame.praiseAt(m_tubDress->getPosition());
            Random_Vocal();
            CallHandIndication(2);
        }),
        platform::Hide::create()));
}

void MainRoomClean_View14::dressWashed() {
    m_tubWater->setOpacity(0);
    // Ends the endless ripple, which would otherwise go on running on the invisible water.
    m_tubWater->stopAllActions();
    m_tubDressDirt->setOpacity(0);
    m_tubDress->setOpacity(kWaiting);
    m_tubDress->setTag(kNotDragged);
    m_frame.praiseAt(m_tubDress->getPosition());
    Random_Vocal();
    m_tubDress->setVisible(false);
    m_washedDress->setVisible(true);
    m_washedDress->runAction(
        Sequence::create(Spawn::create(platform::RotateTo::create(0.5f, 0),
                                       MoveTo::create(0.5f, m_ironedDress->getPosition())),
                         EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)),
                         CallFunc::create([this] { washedDressOnBoard(); })));
}

void MainRoomClean_View14::washedDressOnBoard() {
    m_frame.praiseAt(m_washedDress->getPosition());
    Random_Vocal();
    m_tubBack->runAction(FadeTo::create(0.2f, 0));
    m_tubFront->runAction(FadeTo::create(0.2f, 0));
    // The background merely carries the timer. The iron sets off 0.5 seconds after the tub starts
    // to fade and needs another 0.5 to reach its place, where the third gesture begins.
    m_background->runAction(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                             play(sounds::kPanelEntry);
                             m_iron->runAction(Sequence::create(
                                 MoveTo::create(0.5f, kIronHome),
                                 CallFunc::create([this] { CallHandIndication(3); })));
                         })));
}

void MainRoomClean_View14::endedDress() {
    if (isDragged(m_dress)) {
        // Input is locked for as long as the dress travels, because it is still kReady and could
        // otherwise be grabbed on the way.
        m_frame.lockInput(0.5f);
        m_dress->setTag(kNotDragged);
        m_dress->runAction(Sequence::create(MoveTo::create(0.5f, kDressRest),
                                            CallFunc::create([this] { CallHandIndication(1); })));
    }
    if (isDragged(m_tubDress)) {
        platform::AudioEngine::instance().stopAllEffects();
        m_tubDress->setTag(kNotDragged);
        CallHandIndication(2);
    }
    if (isDragged(m_iron)) {
        // The steam sound loops, so it has to be stopped by hand. ironingDone stops it too,
        // because it clears the tag and this branch is then skipped.
        platform::AudioEngine::instance().stopAllEffects();
        m_iron->setTag(kNotDragged);
        m_iron->setPosition(kIronHome);
        CallHandIndication(3);
    }
}

// Prepares the ironing picture: both dresses go into the paint texture, the creased one last, and
// the ironed one stays visible beneath it. The iron's brush erases the texture, so the smooth
// dress appears along the strokes.
void MainRoomClean_View14::VisitMask() {
    m_ironedDress->setVisible(true);
    // Both shadows are hidden during the capture so they do not become part of the erasable
    // picture; the ironed dress then gets its own back.
    m_ironedShadow->setVisible(false);
    m_washedShadow->setVisible(false);
    platform::Node* const nodes[] = {m_ironedDress, m_washedDress};
    m_dressPaint.capture(m_dressPopup.layer(), nodes);
    // The texture now stands in for the creased dress. Left visible, the sprite itself would show
    // through wherever the iron has erased.
    m_washedDress->setVisible(false);
    m_ironedShadow->setVisible(true);
}

void MainRoomClean_View14::ironingDone() {
    // Removes what is left of the creased picture, because passing enough probes does not mean
    // that every patch between them was erased.
    m_dressPaint.clear();
    platform::AudioEngine::instance().stopAllEffects();
    m_iron->setTag(kNotDragged);
    m_iron->setOpacity(kWaiting);
    m_frame.praiseAt(m_ironedDress->getPosition());
    if (SettingPanel* panel = m_frame.settingPanel()) panel->play_vocal();
    // Done while the popup still covers the room, so the dirty dress is gone when the room
    // reappears. The sprite keeps its position, which the praise below uses.
    m_dirtyDress->setOpacity(0);
    m_iron->runAction(
        EaseBackIn::create(MoveTo::create(0.5f, {kIronAwayX, m_iron->getPositionY()})));
    m_dressPopup.closeAfterDimming(
        m_frame,
        [this] {
            m_frame.praiseAt(m_dirtyDress->getPosition());
            Random_Vocal();
        },
        [this] { enterStand(); });
}

// ---------------------------------------------------------------------------------------------
// Stand popup

void MainRoomClean_View14::StandPopupOpen() {
    m_popupStep = 1;
    m_standPopup.open(m_frame, 0.5f, [this] {
        levels::bringPopupToolIn(m_standTools[0], kStandToolHome[0], 0, sounds::kToolEntry,
                                 levels::kPulseSeconds);
    });
}

void MainRoomClean_View14::beganStand(Vec2 pp) {
    Sprite* tool = m_standTools[std::size_t(m_popupStep - 1)];
    if (!contains(tool, pp) || !isReady(tool)) return;
    play(sounds::kTap);
    // Ends the pulse that invites the touch, and the scale is set back because the pulse may have
    // been stopped partway.
    tool->stopAllActions();
    tool->setScale(1);
    tool->setTag(kDragged);
    // Both tools share one hit sprite, so its size is set for the current step at each pick-up.
    m_standPopup.hitSprite()->setScale(kStandHitScale[m_popupStep - 1]);
    m_frame.showIndicator(1, kStandIndicatorPlace, 0);
    if (m_popupStep == 1) {
        play("ElectricalWelding.mp3", /*loop=*/true);
        m_welding->resetSystem();
    }
}

void MainRoomClean_View14::movedStand(Vec2 pp) {
    const int step = m_popupStep;
    Sprite* tool = m_standTools[std::size_t(step - 1)];
    if (!isDragged(tool)) return;
    platform::Sprite* hit = m_standPopup.hitSprite();
    // The picture and the contact point follow the finger with different offsets, and the wear is
    // decided by the contact point alone.
    tool->setPosition(pp + kStandToolGrip);
    hit->setPosition(pp + kStandHitGrip[step - 1]);
    // The welder closes crack 2, the towel wipes crack 1.
    Sprite* target = m_standCracks[step == 1 ? 1 : 0];
    if (!levels::overlaps(hit, target) || !levels::canWear(target, kCrackWear)) return;
    if (step == 2) levels::soundGate(hit, kStandRubGateSeconds, sounds::kTowelRub);
    // The marker goes at the first real contact, not at the pick-up, so it keeps pointing at the
    // spot while the tool is on its way.
    m_frame.hideIndicator(1);
    if (!levels::wearOpacity(target, kCrackWear)) return;
    m_frame.praiseAt(target->getPosition());
    standStepDone();
}

void MainRoomClean_View14::standStepDone() {
    Sprite* tool = m_standTools[std::size_t(m_popupStep - 1)];
    if (m_popupStep == 1) {
        platform::AudioEngine::instance().stopAllEffects();
        Random_Vocal();
        m_welding->stopSystem();
        levels::sendToolAway(tool, {-1000, 0}, [this] {
            // The step advances once the welder has left. Until then touches are still tested
            // against the welder and not against the towel.
            m_popupStep = 2;
            levels::bringPopupToolIn(m_standTools[1], kStandToolHome[1], 0, sounds::kToolEntry,
                                     levels::kPulseSeconds);
        });
        return;
    }
    // The picture in the room is changed behind the open popup, so the stand is already mended
    // when the popup closes.
    m_silhouettes[1]->setTexture("V14_SetUseItm_2_1.png");  // the mended stand
    platform::AudioEngine::instance().stopAllEffects();
    Random_Vocal();
    levels::sendToolAway(tool, {-1000, 0}, [this] {
        m_standPopup.closeAfterDimming(m_frame, [this] {
            m_frame.praiseAt(m_silhouettes[1]->getPosition());
            Random_Vocal();
            enterWall();
        });
    });
}

void MainRoomClean_View14::endedStand() {
    const int step = m_popupStep;
    Sprite* tool = m_standTools[std::size_t(step - 1)];
    if (!isDragged(tool)) return;
    if (step == 1) {
        m_welding->stopSystem();
        platform::AudioEngine::instance().stopAllEffects();
    }
    levels::slidePopupToolBack(tool, kStandToolHome[step - 1], m_frame);
}

// ---------------------------------------------------------------------------------------------
// Wall popup

void MainRoomClean_View14::WallPopupOpen() {
    // The ironing left this flag set. Without the reset the colour tool's first pick-up would skip
    // WallVisit and have no picture to rub away.
    m_captured = false;
    // Gives movedWall and endedWall a valid index even if a move arrives before any piece has been
    // picked up.
    m_wallPiece = 1;
    m_popupStep = 1;
    m_wallProbes.resetCount();
    m_wallPopup.open(m_frame, 0.5f, [this] {
        play(sounds::kToolEntry);
        m_wallPanel->runAction(Sequence::create(
            EaseBackOut::create(platform::MoveBy::create(0.5f, {-kWallPanelSlide, 0})),
            CallFunc::create([this] {
                for (int n = 1; n <= 3; ++n) {
                    Sprite* thumb = m_wallThumbs[std::size_t(n - 1)];
                    thumb->runAction(
                        Sequence::create(EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)),
                                         FadeTo::create(0, kReady)));
                }
            })));
    });
}

void MainRoomClean_View14::beganWall(Vec2 pp, Vec2 gp) {
    for (int n = 1; n <= kWallPieceCount; ++n) {
        Sprite* thumb = m_wallThumbs[std::size_t(n - 1)];
        if (!contains(thumb, pp) || !isReady(thumb)) continue;
        TapSound();
        m_wallPiece = n;
        // In the hand the piece wears its wall picture instead of the panel thumb; endedWall
        // changes it back when the piece misses.
        thumb->setTexture(pictureName("V14_Popup2_Wall_SetWall_%d.png", n));
        thumb->setTag(kDragged);
        thumb->setLocalZOrder(5);
        // One piece per touch: without the break, overlapping thumbs would both be marked as
        // dragged while m_wallPiece names just one of them.
        break;
    }
    if (contains(m_colourTool, pp) && isReady(m_colourTool)) {
        TapSound();
        levels::parkHand(m_frame.handHint());
        m_colourTool->setTag(kDragged);
        m_wallPopup.hitSprite()->setScale(kColourHitScale);
        if (!m_captured) {
            m_captured = true;
            WallVisit();
        }
        m_wallPaint.startStroke(gp);
    }
}

void MainRoomClean_View14::movedWall(Vec2 pp, Vec2 gp) {
    platform::Sprite* hit = m_wallPopup.hitSprite();
    const int n = m_wallPiece;
    Sprite* thumb = m_wallThumbs[std::size_t(n - 1)];
    if (isDragged(thumb)) {
        // The piece fits by the hit sprite under the finger, on its own hole only.
        hit->setPosition(pp);
        thumb->setPosition(pp);
        // Piece 4 fits hole 4 and no other. A fit is taken during the drag, so the player need not
        // let go over the hole.
        if (levels::overlaps(hit, m_holes[std::size_t(n - 1)])) wallPieceFitted(n);
    }
    if (isDragged(m_colourTool)) {
        m_colourTool->setPosition(pp + kColourToolGrip);
        hit->setPosition(pp + kColourHitGrip);
        if (levels::overlaps(hit, m_colouredWall))
            levels::soundGate(hit, kColourGateSeconds, "SpreadColor.mp3");
        // The stroke uses the game point and the probes use the popup point, so both must come
        // from the same touch event.
        paint(gp, m_wallPaint, kWallBrush);
        m_wallProbes.pass(hit, kColouring, [this] { colouringDone(); });
    }
}

void MainRoomClean_View14::wallPieceFitted(int n) {
    Sprite* thumb = m_wallThumbs[std::size_t(n - 1)];
    Sprite* piece = m_setPieces[std::size_t(n - 1)];
    m_frame.lockInput(kPieceFitLock);
    // Clearing the tag and disarming the thumb make the fit final: further moves cannot count it
    // twice, endedWall does not send it back, and it cannot be picked up again.
    thumb->setTag(kNotDragged);
    thumb->setOpacity(kWaiting);
    thumb->setPosition(piece->getPosition());
    thumb->runAction(Sequence::create(EaseBackOut::create(ScaleTo::create(0.3f, 1.1f)),
                                      EaseBackIn::create(ScaleTo::create(0.3f, 1.0f)),
                                      CallFunc::create([this, piece] {
                                          piece->setVisible(true);
                                          m_frame.praiseAt(piece->getPosition());
                                          Random_Vocal();
                                      }),
                                      FadeTo::create(0, 0)));
    // The count drives the panel, so nothing else may count during Task::Wall. The third piece
    // brings up thumbs 4 and 5, and the fifth sends the panel away.
    const int placed = m_task.count();
    if (placed == 3) {
        for (int k = 4; k <= kWallPieceCount; ++k) {
            m_wallThumbs[std::size_t(k - 1)]->runAction(Sequence::create(
                EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)), FadeTo::create(0, kReady)));
        }
    } else if (placed == kWallPieceCount) {
        play(sounds::kPanelExit);
        m_wallPanel->runAction(
            Sequence::create(EaseBackIn::create(MoveTo::create(
                                 0.5f, {kWallPanelSlide, m_wallPanel->getPositionY()})),
                             CallFunc::create([this] { wallRepaired(); })));
    }
}

void MainRoomClean_View14::wallRepaired() {
    // Changed before the colour tool can be picked up, because WallVisit captures the wall as it
    // looks then, and this is the picture the tool must rub away.
    m_wall->setTexture("V14_Popup2_Wall_1.png");
    for (Sprite* piece : m_setPieces) piece->setVisible(false);
    for (Sprite* hole : m_holes) hole->setVisible(false);
    play(sounds::kToolEntry);
    m_colourTool->runAction(Sequence::create(
        EaseBackOut::create(MoveTo::create(0.5f, kColourToolHome)), CallFunc::create([this] {
            CallHandIndication(4);
            // Armed on arrival, after which the first pick-up captures the wall and opens the
            // first stroke.
            m_colourTool->setOpacity(kReady);
        })));
}

void MainRoomClean_View14::endedWall() {
    const int n = m_wallPiece;
    Sprite* thumb = m_wallThumbs[std::size_t(n - 1)];
    if (isDragged(thumb)) {
        thumb->setTexture(pictureName("V14_Popup2_Wall_PanelThumb_%d.png", n));
        m_frame.lockInput(kPieceBackLock);
        thumb->setTag(kNotDragged);
        thumb->setLocalZOrder(0);
        // A full turn of 360 degrees ends in the starting orientation, so repeated misses do not
        // leave the thumb tilted.
        thumb->runAction(
            Spawn::create(RotateBy::create(0.5f, 360), MoveTo::create(0.5f, kThumbPlace[n - 1])));
    }
    if (isDragged(m_colourTool)) {
        m_colourTool->setTag(kNotDragged);
        m_colourTool->setPosition(kColourToolHome);
        CallHandIndication(4);
    }
}

// Puts the wall into the paint texture and then shows the coloured wall below it. The colour tool
// therefore adds no colour: it erases the grey picture and lets the finished one through.
void MainRoomClean_View14::WallVisit() {
    platform::Node* const nodes[] = {m_colouredWall, m_wall};
    m_wallPaint.capture(m_wallPopup.layer(), nodes);
    m_colouredWall->setVisible(true);
}

void MainRoomClean_View14::colouringDone() {
    m_wallPaint.clear();
    platform::AudioEngine::instance().stopAllEffects();
    // Clearing the tag ends the drag, so the release does not put the tool back to its home while
    // it is flying out.
    m_colourTool->setTag(kNotDragged);
    m_colourTool->setOpacity(kWaiting);
    m_frame.praiseAt(m_colouredWall->getPosition());
    if (SettingPanel* panel = m_frame.settingPanel()) panel->play_vocal();
    // Hides the crack in the room while the popup still covers it. Its position remains valid for
    // the praise in the first callback, and the second one goes on to the mirror.
    m_wallCrack->setOpacity(0);
    m_colourTool->runAction(
        EaseBackIn::create(MoveTo::create(0.5f, {kIronAwayX, m_colourTool->getPositionY()})));
    m_wallPopup.closeAfterDimming(
        m_frame,
        [this] {
            m_frame.praiseAt(m_wallCrack->getPosition());
            Random_Vocal();
        },
        [this] { enterMirror(); });
}

// ---------------------------------------------------------------------------------------------
// Mirror, side room, decoration

void MainRoomClean_View14::beganMirror(Vec2 gp) {
    if (!contains(m_mirror, gp) || !isReady(m_mirror)) return;
    TapSound();
    m_mirror->setOpacity(kWaiting);
    m_frame.tapHint()->setVisible(false);
    // The main room stands still while the side room covers it: the clean mirror and the
    // panel follow only after the side room has popped itself.
    m_background->runAction(Sequence::create(
        DelayTime::create(0.5f), CallFunc::create([this] {
            levels::pushCloseUp(m_sideRoomFactory,
                                "MainRoomClean_View14: the side room could not be built; "
                                "skipping it");
        }),
        DelayTime::create(0.1f), CallFunc::create([this] { cleanMirror(); }),
        DelayTime::create(0.5f), CallFunc::create([this] { enterDecoration(); })));
}

void MainRoomClean_View14::cleanMirror() {
    m_mirror->setTexture("V14_MainMirror_2.png");
    m_frame.praiseAt(m_mirror->getPosition());
    Random_Vocal();
}

// Gives category c its design n. Category 3 with design 2, for example, loads
// V14_Deco_UseItms_3_2.png and flies a copy to the third slot at (465, 622), where the slot takes
// over the picture.
void MainRoomClean_View14::applyDesign(int c, int n, float listY) {
    play("spa_glitter.mp3");
    const std::string picture = pictureName("V14_Deco_UseItms_%d_%d.png", c, n);
    Sprite* slot = m_slots[std::size_t(c - 1)];
    m_deco.flyDesignCopy(
        picture, listY, kFlyingCopyRise, slot->getPosition(),
        [this, slot, picture] {
            slot->setTexture(picture);
            slot->setVisible(true);
            m_frame.praiseAt(slot->getPosition());
            Random_Vocal();
        },
        kFlyingCopyZ);
    slot->setOpacity(kReady);  // at once: the completion does not wait for the flight
}
