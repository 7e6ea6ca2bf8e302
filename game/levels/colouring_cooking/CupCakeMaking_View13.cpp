/*
 * Runs a cupcake level as one chain of touch steps and timed actions: ingredients go into the
 * bowl, the blender mixes them, the bowl fills the moulds, the oven bakes them, and one cupcake is
 * decorated and then eaten. Opacity doubles as the readiness flag and the tag as the drag flag, so
 * a step is opened or closed by setting those on a sprite. Touches start a step, and the last
 * callback of its action sequence brings in the next one. m_currentTool leads through the
 * ingredients, and m_chosenCategory through the decoration.
 */
#include "game/levels/colouring_cooking/CupCakeMaking_View13.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelLayout.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/Wear.hpp"
#include "game/screens/TapSound.hpp"

using namespace platform;
using cooking::meets;
using levels::addSprite;
using levels::kParked;
using levels::kReady;
using levels::kWaiting;
using levels::play;
namespace sounds = levels::sounds;

namespace {

// Pictures, homes and carry rules are parallel tables indexed by tool number minus one, so a new
// or moved tool has to change in all of them and in the enum together.
constexpr const char* kToolPictures[] = {
    "V13_PnlTool_FlourPowder.png",    "V13_Cake_PnlTool_RisingFlour.png",
    "V13_Cake_PnlTool_CheesPlat.png", "V13_TeaMk_PnlTool_WaterJug.png",
    "V13_PnlTool_EggBox_1.png",       "V13_Cake_PnlTool_ColorBottol.png",
    "V13_Cake_PnlTool_Blender.png"};
constexpr Vec2 kToolHomes[] = {{486, 602}, {491, 589}, {485, 531}, {495, 621},
                               {488, 581}, {563, 692}, {482, 621}};
// Added to a home it gives the place off to the right where a tool waits and to which some return:
// {486, 602} becomes {1486, 602}.
constexpr Vec2 kToolAway{1000, 0};
constexpr int kToolZ = 10;

// In the bowl's own coordinates, one for each ingredient in tool order: index 0 is flour and index
// 5 is colour. The blender adds no layer.
constexpr Vec2 kLayerPlaces[] = {{160, 1}, {157, 37}, {161, 30}, {159, 27}, {165, 31}, {182, 33}};
constexpr Vec2 kMouldPlaces[] = {{144, 113}, {279, 113}, {416, 113},
                                 {133, 70},  {279, 70},  {421, 70}};
constexpr Vec2 kBakedPlaces[] = {{144, 120}, {278, 120}, {415, 120},
                                 {135, 73},  {279, 73},  {422, 73}};
// Places in the game layer where the tipped bowl stops to pour. Entry i belongs to entry i of
// kMouldPlaces, which is in tray coordinates instead.
constexpr Vec2 kStations[] = {{155, 775}, {292, 772}, {428, 775},
                              {149, 732}, {295, 731}, {435, 727}};
constexpr Vec2 kSlotPlaces[] = {{109, 70}, {108, 159}, {111, 185}};
constexpr Vec2 kCopyTargets[] = {{287, 597}, {290, 662}, {285, 698}};
constexpr Vec2 kCheesePlaces[] = {{127, 124}, {79, 73}, {180, 78}};

constexpr Rect kBowlTarget = cooking::target(84, 582, 170, 90);
constexpr Rect kEggTarget = cooking::target(240, 546, 45, 45);
constexpr Rect kMouldTarget = cooking::target(245, 550, 120, 70);
constexpr Rect kOvenTarget = cooking::target(178, 600, 180, 60);

// Holds a carried piece 50 above the touch point, so it stays in view over the finger.
constexpr Vec2 kLift{0, 50};
constexpr Vec2 kBowlReturn{489, 704};
constexpr Vec2 kTrayReturn{293, 410};
constexpr cooking::CountedMix kBlend{170, 313, 84};

// Slightly longer than the 0.5 second trip home in the release code, so input stays locked until
// the piece has arrived.
constexpr float kReleaseLock = 0.6f;
constexpr int kPanelZ = 15;
constexpr int kSubPanelZ = 16;
constexpr int kDoneZ = 20;

constexpr const char* kPourSugar = "maker_pouring_sugar.mp3";
constexpr const char* kPourWater = "Pour water.mp3";
constexpr const char* kSteam = "spa_steam machine.mp3";

FiniteTimeAction* call(std::function<void()> f) {
    return CallFunc::create(std::move(f));
}

// Ends the looping sounds started with play(..., true), but cuts all other effects as well. A
// sound that should be heard after a step has to be started after this call.
void stopEffects() {
    AudioEngine::instance().stopAllEffects();
}

// The same six pictures run forwards to open and backwards to close, so an opening ends on picture
// 6 and a closing starts from it.
Animate* doorFrames(bool opening) {
    if (opening) {
        return cooking::frames(
            {"V13_Ovan_Door_1.png", "V13_Ovan_Door_2.png", "V13_Ovan_Door_3.png",
             "V13_Ovan_Door_4.png", "V13_Ovan_Door_5.png", "V13_Ovan_Door_6.png"},
            0.1f);
    }
    return cooking::frames({"V13_Ovan_Door_6.png", "V13_Ovan_Door_5.png", "V13_Ovan_Door_4.png",
                            "V13_Ovan_Door_3.png", "V13_Ovan_Door_2.png", "V13_Ovan_Door_1.png"},
                           0.1f);
}

// The way a panel tool is carried and tested: which node follows, at what offset, where the
// hit sprite works (none: the carried node's own box) and against which target.
struct Carry {
    // Offset from the touch point to the node that follows the finger.
    Vec2 follow;
    // True moves the shared hit sprite and tests it against the bowl; false tests the carried node
    // itself against the smaller egg target.
    bool hitMoves;
    Vec2 hit;
};
// Indexed by tool number minus one. For the jug, a touch at (300, 600) puts the jug at (300, 600)
// and the hit sprite at (250, 570), and it is the second point that decides the drop.
constexpr Carry kCarry[] = {
    /*flour*/ {{0, 50}, true, {-50, 40}},   /*rising flour*/ {{0, 50}, true, {-50, 40}},
    /*cheese*/ {{0, 50}, true, {-50, 50}},  /*jug*/ {{0, 0}, true, {-50, -30}},
    /*egg*/ {{0, 50}, false, {0, 0}},       /*colour*/ {{0, 0}, true, {-80, -30}},
    /*blender*/ {{0, 50}, true, {-50, 50}},
};

}  // namespace

Scene* CupCakeMaking_View13::createScene() {
    return levels::wrapLevelInScene<CupCakeMaking_View13>(
        "CupCakeMaking_View13: the cupcake scene could not be built");
}

// The build order matters: siblings with equal z are drawn in the order they are added, so the
// bowl lands in front of the tray. The panels step also creates the hand, the tap hint and the hit
// sprite that the later steps use, so it must be complete before the entrance runs or touches
// arrive.
bool CupCakeMaking_View13::init() {
    if (!Layer::init()) return false;
    m_currentTool = Flour;
    m_frame.begin(this);
    m_frame.addBackground("V13_Background.png");
    buildCakeAndOven();
    buildBowlAndTools();
    buildPanels();
    levels::scheduleViewStart(this);
    m_frame.addBlackStrip();
    levels::bindLevelInput(this);
    return true;
}

// Builds the pieces for the later stages outside the picture. They come in by moves of 1000, so
// the start positions already contain the final ones: the plate at -711 ends at 289 and the oven
// at 1321 ends at 321.
void CupCakeMaking_View13::buildCakeAndOven() {
    Layer* game = m_frame.gameLayer();
    m_plate = addSprite(game, "V13_Plat.png", {-711, 536});
    m_cupcake = addSprite(game, "V13_CakeDeco_CupCake.png", {-713, 610});
    for (int c = 1; c <= kCategories; ++c) {
        // Slots are children of the cupcake, so they travel and squash with it.
        Sprite* slot = addSprite(m_cupcake, cooking::numbered("V13_CakeDeco_UseItms_%d_1.png", c),
                                 kSlotPlaces[c - 1], 2);
        // A slot stays at kWaiting until a design of its category is taken; takeDesign uses this
        // to tell when the cake is complete.
        slot->setOpacity(kWaiting);
        slot->setScale(0);
        m_slots[std::size_t(c - 1)] = slot;
    }
    // Visible does not mean chosen: this slot keeps kWaiting, so the player still has to pick a
    // case before the level counts as done.
    m_slots[0]->setTexture("V13_CupCake_DefBox.png");  // the plain case shows from the start
    m_slots[0]->setScale(1);
    m_oven = addSprite(game, "V13_Ovan.png", {1321, 616});
    m_ovenButton = addSprite(m_oven, "V13_OvanBtn.png", {484, 199});
    m_ovenButton->setOpacity(kWaiting);
    m_ovenSmoke = cooking::addParticle(game, "OvanSmokePart.plist", {274, 615}, 2);
    // The door is a sibling of the oven, not its child, so that its z can be changed against the
    // tray. The price is that each move of the oven has to be repeated on the door.
    m_door = addSprite(game, "V13_Ovan_Door_1.png", {1248, 561});
    m_door->setOpacity(kWaiting);
    m_tray = addSprite(game, "V13_CupCakePlat.png", {-686, 525});
    m_tray->setOpacity(kWaiting);
    const Size tray = m_tray->getContentSize();
    // Sits behind the tray at z -1 and turns from the start, though hidden; bake only has to make
    // it visible.
    m_glow = addSprite(m_tray, "RoundEffect.png", {tray.width / 2, tray.height / 2}, -1);
    m_glow->setVisible(false);
    m_glow->runAction(RepeatForever::create(
        Sequence::create(Spawn::create(ScaleTo::create(3.0f, 1.1f), RotateBy::create(3.0f, 360)),
                         Spawn::create(ScaleTo::create(3.0f, 1.0f), RotateBy::create(3.0f, 360)))));
    for (int i = 0; i < kMoulds; ++i) {
        m_mouldBatter[std::size_t(i)] =
            addSprite(m_tray, "V13_PlatCukCakeLiq_1.png", kMouldPlaces[i]);
        m_mouldBatter[std::size_t(i)]->setScale(0);
    }
    // A second loop, so that the baked cakes are all added after the batter and drawn over it.
    // They start fully transparent, and bake fades one set out while the other fades in.
    for (int i = 0; i < kMoulds; ++i) {
        m_baked[std::size_t(i)] = addSprite(m_tray, "V13_PlatCukCakeLiq_2.png", kBakedPlaces[i]);
        m_baked[std::size_t(i)]->setOpacity(0);
    }
}

void CupCakeMaking_View13::buildBowlAndTools() {
    Layer* game = m_frame.gameLayer();
    m_bowl = addSprite(game, "V13_MainBowl_1.png", {-821, 622});
    m_bowl->setOpacity(kWaiting);
    for (int n = 1; n <= 6; ++n) {
        m_layers[std::size_t(n - 1)] =
            addSprite(m_bowl, cooking::numbered("V13_CakeBowlItm_%d.png", n), kLayerPlaces[n - 1]);
        m_layers[std::size_t(n - 1)]->setScale(0);
    }
    m_batter = addSprite(m_bowl, "V13_CakeBowlItmAnim_1.png", {155, 44});
    m_batter->setOpacity(0);
    // The front of the bowl is added after the layers and the batter, so it covers their lower
    // edges and they appear to lie inside.
    addSprite(m_bowl, "V13_MainBowl_2.png", {157, 1});
    m_stream = addSprite(m_bowl, "V13_CupCake_Bowl_Liq_1.png", {-30, 47});
    m_stream->setVisible(false);
    // The stream turns with the bowl. pourMoulds tips the bowl by -90, which leaves the stream at
    // -90 + 45 = -45.
    m_stream->setRotation(45);
    m_eggCrack = addSprite(game, "V13_Star_Egg_Anim_1.png", {175, 729});
    m_eggCrack->setVisible(false);
    m_blender = addSprite(game, "V13_Cake_Use_Blender_1.png", {238, 720});
    m_blender->setVisible(false);
    m_blender->setOpacity(kWaiting);
    m_colourStand = addSprite(game, "V13_Cake_ColorStand.png", {1567, 568});
    for (int t = 1; t <= kToolCount; ++t) {
        Sprite* panelTool =
            addSprite(game, kToolPictures[t - 1], kToolHomes[t - 1] + kToolAway, kToolZ);
        panelTool->setOpacity(kWaiting);
        m_tools[std::size_t(t - 1)] = panelTool;
    }
    m_colourLiquid = addSprite(game, "V13_Cake_PnlTool_Color_Liq.png", {217, 709});
    m_colourLiquid->setScale(0);
    // Scaling works around the anchor, so with a point near the top the liquid grows mostly
    // downwards instead of in both directions.
    m_colourLiquid->setAnchorPoint({0.6f, 0.85f});
    // Children of the tools can be added only now, because tool() returns null until the loop
    // above has filled m_tools.
    m_flourParticle = cooking::addParticle(tool(Flour), "pourFlour.plist", {16, 185}, -1);
    m_toolSpoon = addSprite(tool(RisingFlour), "V13_UseTool_SugarSpoon.png", {141, 183});
    // The egg and the spoon exist twice: one copy sits in the panel tool and one is parked in the
    // game layer. Picking hides the first and brings the second to the finger, so the box itself
    // stays where it is.
    m_carriedEgg = addSprite(game, "V13_UseEgg.png", kParked, 10);
    for (int i = 0; i < 3; ++i) {
        m_cheese[std::size_t(i)] =
            addSprite(tool(Cheese), "V13_Cake_PnlTool_CheesPlatChes_2.png", kCheesePlaces[i]);
    }
    m_eggInBox = addSprite(tool(Egg), "V13_PnlTool_Egg.png", {56, 126});
    const Size box = tool(Egg)->getContentSize();
    // Added after the egg, so the front of the box covers the egg's lower part.
    addSprite(tool(Egg), "V13_PnlTool_EggBox_2.png", {box.width / 2, box.height / 2});
    const Size spoon = m_toolSpoon->getContentSize();
    m_toolSpoonSugar =
        addSprite(m_toolSpoon, "V13_SugarInSpoon.png", {spoon.width / 2, spoon.height / 2});
    m_jugWater = cooking::addParticle(tool(Jug), "JugWaterPart.plist", {11, 162});
    // Grouped particles move along with their emitter, so the water stays attached to the jug
    // while the jug moves.
    m_jugWater->setPositionType(ParticleSystem::PositionType::Grouped);
    m_carriedSpoon = addSprite(game, "V13_UseTool_SugarSpoon.png", kParked, 10);
    m_carriedSpoonSugar =
        addSprite(m_carriedSpoon, "V13_SugarInSpoon.png", {spoon.width / 2, spoon.height / 2});
    m_sugarParticle = cooking::addParticle(m_carriedSpoon, "SugarParticle.plist", {28, 36}, 30);
}

void CupCakeMaking_View13::buildPanels() {
    Layer* game = m_frame.gameLayer();
    levels::DecorationLook look;
    look.mainToolButton = "MainToolButton_13.png";
    look.categoryFamily = "V13_CakeDeco_MainThumb_%d.png";
    look.buildDesignFamily = "V13_CakeDeco_PnlThumb_1_%d.png";
    look.designFamily = "V13_CakeDeco_PnlThumb_%d_%d.png";
    // The layers stack by these numbers: thumbs and side panel at 15, the design panel over them
    // at 16, and the Done button on top at 20.
    look.buttonZ = kPanelZ;
    look.sidePanelZ = kPanelZ;
    look.categoryZ = kPanelZ;
    look.subPanelZ = kSubPanelZ;
    look.categoryCount = kCategories;
    look.sidePanelPicture = "V13_Deco_SidePnl.png";
    look.sidePanelY = 654;
    m_deco.build(game, look);
    m_done = addSprite(game, "Pnl_Done.png", {levels::rightEdgeX(474), 813}, kDoneZ);
    m_done->setVisible(false);
    // Pulses between 0.8 and 0.9 from the start, even while hidden, so showing the button needs no
    // further action.
    m_done->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.5f, 0.8f), ScaleTo::create(0.5f, 0.9f))));
    // A failure is logged but does not stop init: the level still plays, and began checks isMade()
    // before it bites.
    if (!m_eat.create(game)) log("CupCakeMaking_View13: no eat texture; the cake cannot be eaten");
    m_eatParticle = cooking::addEatParticle(game);
    m_frame.addPraiseParticle({320, 550}, 15);
    m_frame.addFallingStars(cooking::fallingStarsPlace());
    m_hand = cooking::addHand(m_frame);
    m_frame.addTapHint({511, 596});
    m_frame.addHitSprite();
}

void CupCakeMaking_View13::Random_Vocal() {
    m_frame.randomVocal();
}

void CupCakeMaking_View13::praiseAtBowl() {
    cooking::praise(m_frame, m_bowl->getPosition());
}

// Brings the bowl from -821 to 179 and calls for the first tool once it has stopped, since the
// hand gesture reads the bowl's position.
void CupCakeMaking_View13::ViewStart() {
    play(sounds::kPanelEntry);
    m_bowl->runAction(Sequence::create(EaseBackInOut::create(MoveBy::create(0.5f, {1000, 0})),
                                       call([this] { PanelToolcome(); })));
}

// Slides the current tool to its home, and for the colour bottle its stand as well. The tool turns
// kReady in the callback, so it cannot be grabbed while still moving.
void CupCakeMaking_View13::PanelToolcome() {
    play(sounds::kPanelEntry);
    if (m_currentTool == Colour) {
        m_colourStand->runAction(EaseBackOut::create(MoveTo::create(0.5f, {567, 568})));
    }
    Sprite* t = tool(m_currentTool);
    t->runAction(Sequence::create(
        EaseBackOut::create(MoveTo::create(0.5f, kToolHomes[m_currentTool - 1])), call([this, t] {
            CallHandIndication(m_currentTool);
            t->setOpacity(kReady);
        })));
}

// There is no upper check here. The count ends at the blender because dropping that one does not
// call this method.
void CupCakeMaking_View13::nextTool() {
    ++m_currentTool;
    PanelToolcome();
}

// Kinds 1 to 7 are the tool numbers, 8 is blending, 9 is bowl to tray and 10 is tray to oven.
// Positions are read at the moment of the call, so the bowl or tray must already be at rest.
// Stopping the old loop first lets callers repeat the call freely.
void CupCakeMaking_View13::CallHandIndication(int kind) {
    m_hand->stopAllActions();
    switch (kind) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 6:
        case 7:
            cooking::loopGesture(m_hand, {kToolHomes[kind - 1], m_bowl->getPosition()});
            break;
        case 5:
            cooking::loopGesture(m_hand, {kToolHomes[4], {284, 575}});
            break;
        case 8:
            cooking::loopGesture(m_hand, {{80, 620}, {262, 620}, 0.8f, true});
            break;
        case 9:
            cooking::loopGesture(m_hand, {m_bowl->getPosition(), m_tray->getPosition()});
            break;
        case 10:
            cooking::loopGesture(m_hand, {m_tray->getPosition(), {278, 622}});
            break;
        default:
            break;
    }
}

// The checks are separate ifs, not one chain, so what keeps a touch to the right step is the
// readiness of each sprite. A step that forgets to set its sprite back to kWaiting stays open to
// touches in later stages.
void CupCakeMaking_View13::began(const levels::LevelTouch& t) {
    const Vec2 p = t.game;
    if (levels::isReady(tool(m_currentTool)) && levels::contains(tool(m_currentTool), p)) {
        pickTool(p);
    }
    if (levels::isReady(m_blender) && levels::contains(m_blender, p)) {
        TapSound();
        cooking::stopHand(m_hand);
        m_blender->setTag(levels::kDragged);
        play(kSteam, true);
    }
    // The bowl and the tray share this code but are not ready together: the bowl goes back to
    // kWaiting when it pours, and the tray turns ready after the door has opened.
    for (Sprite* piece : {m_bowl, m_tray}) {
        if (levels::isReady(piece) && levels::contains(piece, p)) {
            TapSound();
            cooking::stopHand(m_hand);
            piece->setTag(levels::kDragged);
        }
    }
    // The touch is tested against the tap hint, not the button, so the hint has to stand over the
    // button before the button is made ready.
    if (levels::isReady(m_ovenButton) && levels::contains(m_frame.tapHint(), p)) bake();
    if (levels::isReady(m_door) && levels::contains(m_door, p)) openDoor();
    // Zero means no thumb was hit and keeps the earlier choice, which takeDesign still needs when
    // the finger lifts.
    if (const int c = m_deco.chooseCategory(p, m_frame, [this] { SubPanelcome(); })) {
        m_chosenCategory = c;
    }
    if (m_deco.pressMainToolButton(p, m_frame)) m_deco.reopenSidePanel();
    // Visibility is checked as well because done() sets the button back to kReady after hiding it.
    if (m_done->isVisible() && levels::isReady(m_done) && levels::contains(m_done, p)) done();
    // By now the cupcake sprite is hidden and serves just as the area in which bites count.
    if (m_eat.isMade() && levels::contains(m_cupcake, p)) {
        m_eat.bite(p, m_eatParticle, m_frame.tapHint());
    }
}

// Drops happen here, during the move, not when the finger lifts. The drag methods clear the drag
// tag on a drop, so ended() finds nothing left to send home.
void CupCakeMaking_View13::moved(const levels::LevelTouch& t) {
    const Vec2 p = t.game;
    if (levels::isDragged(tool(m_currentTool))) dragTool(p);
    if (levels::isDragged(m_blender)) blend(p);
    if (levels::isDragged(m_bowl)) dragBowl(p);
    if (levels::isDragged(m_tray)) dragTray(p);
}

void CupCakeMaking_View13::ended(const levels::LevelTouch& t) {
    if (levels::isDragged(tool(m_currentTool))) releaseTool();
    // The blender stays where it was let go and remains ready, so mixing can go on from there with
    // the count reached so far.
    if (levels::isDragged(m_blender)) {
        cooking::pauseMix(m_batter, m_frame.hitSprite());
        m_blender->setTag(levels::kNotDragged);
        CallHandIndication(8);
    }
    // Reached with a drag tag only if the piece missed its target. Its opacity is still kReady, so
    // it can be picked up again once it is home.
    for (Sprite* piece : {m_bowl, m_tray}) {
        if (!levels::isDragged(piece)) continue;
        m_frame.lockInput(kReleaseLock);
        piece->setTag(levels::kNotDragged);
        play(sounds::kToolEntry);
        const bool bowl = piece == m_bowl;
        piece->runAction(Sequence::create(
            EaseBackIn::create(MoveTo::create(0.5f, bowl ? kBowlReturn : kTrayReturn)),
            call([this, bowl] { CallHandIndication(bowl ? 9 : 10); })));
    }
    // Runs on each lift; lifts that are not a design choice are turned away inside.
    takeDesign(t.touch);
}

// Ingredients and blending.

void CupCakeMaking_View13::pickTool(Vec2 p) {
    TapSound();
    cooking::stopHand(m_hand);
    Sprite* t = tool(m_currentTool);
    t->setTag(levels::kDragged);
    // The carried copy is placed at once, since it would otherwise stay parked until the first
    // move and the spoon would seem to vanish.
    if (m_currentTool == RisingFlour) {
        m_toolSpoon->setVisible(false);
        m_carriedSpoon->setPosition(p + kLift);
    } else if (m_currentTool == Egg) {
        m_eggInBox->setVisible(false);
        m_carriedEgg->setPosition(p + kLift);
    } else if (m_currentTool == Colour) {
        // Overswings and settles: -150 and then +30 leaves the bottle tipped at -120 after one
        // second.
        t->runAction(Sequence::create(EaseBackOut::create(RotateBy::create(0.5f, -150)),
                                      EaseBackOut::create(RotateBy::create(0.5f, 30))));
    }
}

// Moves whichever node stands for the tool, tests for a hit, and starts the drop at the first
// contact. The spoon and the egg are the carried copies; their panel tools do not move.
void CupCakeMaking_View13::dragTool(Vec2 p) {
    const Carry& carry = kCarry[m_currentTool - 1];
    Sprite* carried = m_currentTool == RisingFlour ? m_carriedSpoon
                      : m_currentTool == Egg       ? m_carriedEgg
                                                   : tool(m_currentTool);
    carried->setPosition(p + carry.follow);
    Sprite* hit = m_frame.hitSprite();
    if (carry.hitMoves) hit->setPosition(p + carry.hit);
    const bool dropped = carry.hitMoves ? meets(hit, kBowlTarget) : meets(carried, kEggTarget);
    if (!dropped) return;
    // Cleared before the drop runs, so further moves of the same touch cannot start it twice.
    tool(m_currentTool)->setTag(levels::kNotDragged);
    // The blender's panel picture disappears at once because m_blender takes its place; the others
    // keep showing while they pour.
    tool(m_currentTool)->setOpacity(m_currentTool == Blender ? 0 : kWaiting);
    dropTool();
}

void CupCakeMaking_View13::dropTool() {
    switch (m_currentTool) {
        case Flour:
            pourFlour();
            break;
        case RisingFlour:
            pourRisingFlour();
            break;
        case Cheese:
            tipCheese();
            break;
        case Jug:
            pourJug();
            break;
        case Egg:
            crackEgg();
            break;
        case Colour:
            pourColour();
            break;
        // Only the blender is left for this branch. It swaps the panel picture for the working
        // blender and does not move on; blend() continues the level.
        default:
            tool(Blender)->setPosition(kParked);
            m_blender->setVisible(true);
            m_blender->setOpacity(kReady);
            CallHandIndication(8);
            break;
    }
}

// Tips and pours for 3 seconds while the flour layer grows for the same time, then returns the
// packet home, slides it out and calls the next tool.
void CupCakeMaking_View13::pourFlour() {
    Sprite* flour = tool(Flour);
    flour->runAction(Sequence::create(
        Spawn::create(MoveTo::create(0.5f, {250, 800}), RotateTo::create(0.5f, -75)),
        call([this, flour] {
            cooking::rock(flour);
            m_flourParticle->resetSystem();
            play(kPourSugar, true);
            m_layers[0]->runAction(ScaleTo::create(3.0f, 1.0f));
        }),
        DelayTime::create(3.0f), call([this, flour] {
            m_flourParticle->stopSystem();
            stopEffects();
            praiseAtBowl();
            // Ends the rocking, which would otherwise go on during the way back. It also stops the
            // sequence that is running this callback, which is fine here because this is its last
            // step.
            flour->stopAllActions();
            flour->runAction(Sequence::create(
                DelayTime::create(0.5f), call([flour] { flour->setRotation(0); }),
                EaseBackIn::create(MoveTo::create(0.5f, kToolHomes[0])),
                call([] { play(sounds::kPanelExit); }),
                EaseBackIn::create(MoveTo::create(0.5f, kToolHomes[0] + kToolAway)),
                call([this] { nextTool(); })));
        })));
}

void CupCakeMaking_View13::pourRisingFlour() {
    m_carriedSpoon->runAction(Sequence::create(
        MoveTo::create(0.5f, {285, 750}), call([this] {
            cooking::rock(m_carriedSpoon);
            m_sugarParticle->resetSystem();
            play(kPourSugar, true);
            m_carriedSpoonSugar->runAction(FadeTo::create(3.0f, 0));
            // The sugar on the spoon in the box fades too, though that spoon is hidden now, so it
            // is empty when it comes back into view.
            m_toolSpoonSugar->runAction(FadeTo::create(3.0f, 0));
            m_layers[1]->runAction(ScaleTo::create(3.0f, 1.0f));
        }),
        DelayTime::create(3.0f), call([this] {
            m_sugarParticle->stopSystem();
            stopEffects();
            praiseAtBowl();
            m_carriedSpoon->stopAllActions();
            // Has to follow stopAllActions, or the rocking would turn the spoon again.
            m_carriedSpoon->setRotation(0);
            m_carriedSpoon->runAction(Sequence::create(
                DelayTime::create(0.5f), EaseBackIn::create(MoveTo::create(0.5f, kToolHomes[1])),
                call([this] {
                    m_toolSpoonSugar->setVisible(false);
                    m_toolSpoon->setVisible(true);
                    play(sounds::kPanelExit);
                    tool(RisingFlour)
                        ->runAction(Sequence::create(
                            EaseBackIn::create(MoveTo::create(0.5f, kToolHomes[1] + kToolAway)),
                            call([this] { nextTool(); })));
                }),
                MoveTo::create(0, kParked)));
        })));
}

void CupCakeMaking_View13::tipCheese() {
    Sprite* plate = tool(Cheese);
    // Remembers the place of the drop, so the plate can leave to the left from that height: a drop
    // at x 300 exits to -700.
    const Vec2 dropped = plate->getPosition();
    plate->runAction(Sequence::create(
        MoveTo::create(0.5f, {255, 713}), RotateBy::create(0.5f, -45), call([this] {
            play(sounds::kPanelEntry);
            for (Sprite* piece : m_cheese) {
                // The jump is in the coordinates of the plate, which is tilted by -45 at this
                // point, so a shift to the left there becomes one down and to the left on screen,
                // towards the bowl.
                piece->runAction(
                    Sequence::create(JumpBy::create(0.5f, {-150, -5}, 50, 1), Hide::create()));
            }
            // The background serves as a timer, since the plate is busy with its own sequence. The
            // 0.5 second delay matches the jump, so the layer appears as the pieces land.
            m_frame.background()->runAction(Sequence::create(
                DelayTime::create(0.5f), call([this] {
                    m_layers[2]->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)));
                    praiseAtBowl();
                })));
        }),
        DelayTime::create(1.0f), RotateTo::create(0.5f, 0),
        EaseBackIn::create(MoveTo::create(0.5f, dropped - Vec2(1000, 0))),
        call([this] { nextTool(); })));
}

void CupCakeMaking_View13::pourJug() {
    Sprite* jug = tool(Jug);
    jug->runAction(Sequence::create(Spawn::create(MoveTo::create(0.5f, {251, 804}),
                                                  EaseBackOut::create(RotateBy::create(0.5f, -90))),
                                    call([this, jug] {
                                        play(kPourWater, true);
                                        m_jugWater->resetSystem();
                                        // The growth of the layer is the clock here: its end stops
                                        // the water and sends the jug away. Unlike the flour, the
                                        // jug leaves to the left and does not go home first.
                                        m_layers[3]->runAction(Sequence::create(
                                            ScaleTo::create(3.0f, 1.0f), call([this, jug] {
                                                m_jugWater->stopSystem();
                                                stopEffects();
                                                praiseAtBowl();
                                                jug->stopAllActions();
                                                jug->runAction(Sequence::create(
                                                    EaseBackIn::create(RotateTo::create(0.3f, 0)),
                                                    MoveTo::create(0.5f, {-1000, 804}),
                                                    call([this] { nextTool(); })));
                                            })));
                                    })));
}

void CupCakeMaking_View13::crackEgg() {
    m_frame.lockInput(2.0f);
    m_carriedEgg->setPosition(263, 578);
    // Two actions run side by side: three hops with no net shift, and a sequence that waits the
    // same 1.0 second before lifting the egg. Changing one time means changing the other.
    m_carriedEgg->runAction(JumpBy::create(1.0f, {0, 0}, 30, 3));
    m_carriedEgg->runAction(Sequence::create(
        DelayTime::create(1.0f), call([] { play("egg_crack.mp3"); }),
        MoveTo::create(0.5f, {173, 808}), call([this] {
            m_carriedEgg->setPosition(kParked);
            m_eggCrack->setVisible(true);
            // The cracking pictures play on a separate sprite over the bowl; the egg layer grows
            // when they end, and the empty shell then leaves to the left.
            m_eggCrack->runAction(Sequence::create(
                cooking::frames({"V13_Star_Egg_Anim_1.png", "V13_Star_Egg_Anim_2.png",
                                 "V13_Star_Egg_Anim_3.png"},
                                0.3f),
                call([this] {
                    m_layers[4]->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)));
                }),
                DelayTime::create(0.5f), EaseBackIn::create(MoveTo::create(0.5f, {-825, 729})),
                call([this] {
                    m_eggCrack->setVisible(false);
                    praiseAtBowl();
                    play(sounds::kPanelExit);
                    tool(Egg)->runAction(Sequence::create(
                        EaseBackIn::create(MoveTo::create(0.5f, kToolHomes[4] + kToolAway)),
                        call([this] { nextTool(); })));
                })));
        })));
}

void CupCakeMaking_View13::pourColour() {
    Sprite* bottle = tool(Colour);
    m_colourStand->runAction(EaseBackIn::create(MoveTo::create(0.5f, {1500, 568})));
    bottle->runAction(Sequence::create(
        MoveTo::create(0.5f, {297, 754}), call([this, bottle] {
            play(kPourWater, true);
            m_colourLiquid->runAction(Sequence::create(
                ScaleTo::create(0.5f, 1.0f), MoveBy::create(0.5f, {-30, -50}), Hide::create()));
            // Starts 0.7 seconds in, while the liquid is still falling, and ends at 1.2, after the
            // liquid has hidden itself at 1.0.
            m_layers[5]->runAction(Sequence::create(
                DelayTime::create(0.7f), ScaleTo::create(0.5f, 1.0f), call([this, bottle] {
                    stopEffects();
                    praiseAtBowl();
                    bottle->stopAllActions();
                    bottle->runAction(Sequence::create(
                        EaseBackIn::create(RotateTo::create(0.3f, 0)),
                        MoveTo::create(0.5f, {-1000, 754}), call([this] { nextTool(); })));
                })));
        })));
}

// Sends a tool home after a miss. For the spoon and the egg the carried copy flies back and is
// swapped for the one in the box, while the panel tool runs a move to where it already is. The
// hand gesture may then be called twice, which just restarts it.
void CupCakeMaking_View13::releaseTool() {
    Sprite* t = tool(m_currentTool);
    const Vec2 home = kToolHomes[m_currentTool - 1];
    if (m_currentTool == RisingFlour || m_currentTool == Egg) {
        Sprite* carried = m_currentTool == RisingFlour ? m_carriedSpoon : m_carriedEgg;
        Sprite* inBox = m_currentTool == RisingFlour ? m_toolSpoon : m_eggInBox;
        carried->runAction(Sequence::create(EaseBackIn::create(MoveTo::create(0.5f, home)),
                                            call([this, inBox] {
                                                inBox->setVisible(true);
                                                CallHandIndication(m_currentTool);
                                            }),
                                            MoveTo::create(0, kParked)));
    } else if (m_currentTool == Jug || m_currentTool == Colour) {
        // The bottle may still be turning from pickTool; left running, that turn would work
        // against the return to 0.
        t->stopAllActions();
        t->runAction(EaseBackIn::create(RotateTo::create(0.3f, 0)));
    }
    m_frame.lockInput(kReleaseLock);
    t->setTag(levels::kNotDragged);
    play(sounds::kPanelExit);
    t->runAction(Sequence::create(EaseBackIn::create(MoveTo::create(0.5f, home)),
                                  call([this] { CallHandIndication(m_currentTool); })));
}

// mixMove gets the shared count and returns true once the mixing is complete. The callback
// supplies the looping batter pictures, which run until blended() stops them.
void CupCakeMaking_View13::blend(Vec2 p) {
    const bool done =
        cooking::mixMove(kBlend, p, m_blender, m_batter, m_frame.hitSprite(), m_blendCount, [this] {
            m_batter->runAction(RepeatForever::create(
                cooking::frames({"V13_CakeBowlItmAnim_2.png", "V13_CakeBowlItmAnim_3.png",
                                 "V13_CakeBowlItmAnim_4.png"},
                                0.2f)));
        });
    if (done) blended();
}

void CupCakeMaking_View13::blended() {
    stopEffects();
    // The picture loop must stop before the final picture is set, or its next frame would replace
    // it.
    m_batter->stopAllActions();
    m_batter->setTexture("V13_CakeBowlItmAnim_5.png");
    // Without this, later moves of the same touch would still reach blend().
    m_blender->setTag(levels::kNotDragged);
    m_blender->setOpacity(kWaiting);
    praiseAtBowl();
    m_blender->runAction(Sequence::create(MoveBy::create(0.5f, {0, 200}),
                                          EaseBackIn::create(MoveTo::create(0.5f, {-1000, 720}))));
    // The bowl leaves, shrinks to 0.8 out of view, waits 0.5 seconds while the tray slides in, and
    // returns on the right. It becomes ready only at the very end, when the hand can show the way
    // from bowl to tray.
    m_bowl->runAction(Sequence::create(
        DelayTime::create(1.0f), call([] { play(sounds::kPanelExit); }),
        EaseBackIn::create(MoveTo::create(0.5f, {1500, 622})), call([this] {
            m_bowl->setScale(0.8f);
            play(sounds::kPanelEntry);
            m_tray->runAction(EaseBackOut::create(MoveBy::create(0.5f, {1000, 0})));
        }),
        DelayTime::create(0.5f), EaseBackOut::create(MoveTo::create(0.5f, kBowlReturn)),
        call([this] {
            m_bowl->setOpacity(kReady);
            CallHandIndication(9);
        })));
}

// Moulds and oven.

void CupCakeMaking_View13::dragBowl(Vec2 p) {
    m_bowl->setPosition(p + kLift);
    // The hit point is lifted like the bowl: a touch at (300, 560) is tested at (300, 610).
    m_frame.hitSprite()->setPosition(p + kLift);
    if (!meets(m_frame.hitSprite(), kMouldTarget)) return;
    m_bowl->setTag(levels::kNotDragged);
    m_bowl->setOpacity(kWaiting);
    pourMoulds();
}

// Builds one long sequence on the bowl. The first mould starts at 0.3 seconds, and each further
// one 1.5 later, from a wait of 1.0 and a move of 0.5: 1.8, 3.3 and so on. The growth runs on the
// mould itself, so the wait of 1.0 has to cover its 0.5.
void CupCakeMaking_View13::pourMoulds() {
    const float dropY = m_bowl->getPositionY();
    const auto grow = [this](int i) {
        // The index is captured by value because the callback runs long after the loop that made
        // it has ended.
        return call(
            [this, i] { m_mouldBatter[std::size_t(i)]->runAction(ScaleTo::create(0.5f, 1.0f)); });
    };
    std::vector<FiniteTimeAction*> seq;
    seq.push_back(Spawn::create(RotateBy::create(0.3f, -90), MoveTo::create(0.3f, kStations[0])));
    seq.push_back(call([this] {
        m_stream->setVisible(true);
        m_stream->runAction(RepeatForever::create(
            cooking::frames({"V13_CupCake_Bowl_Liq_1.png", "V13_CupCake_Bowl_Liq_2.png",
                             "V13_CupCake_Bowl_Liq_3.png", "V13_CupCake_Bowl_Liq_4.png"},
                            0.2f)));
        play(kPourWater, true);
    }));
    seq.push_back(grow(0));
    for (int i = 1; i < kMoulds; ++i) {
        seq.push_back(DelayTime::create(1.0f));
        seq.push_back(MoveTo::create(0.5f, kStations[i]));
        seq.push_back(grow(i));
    }
    seq.push_back(DelayTime::create(1.0f));
    seq.push_back(call([this] {
        m_stream->stopAllActions();
        stopEffects();
        m_stream->setVisible(false);
        cooking::praise(m_frame, m_tray->getPosition());
    }));
    seq.push_back(RotateTo::create(0.3f, 0));
    seq.push_back(call([] { play(sounds::kPanelExit); }));
    // Leaves at the height of the drop, not at that of the last station.
    seq.push_back(EaseBackIn::create(MoveTo::create(0.5f, {1500, dropY})));
    seq.push_back(call([this] {
        play(sounds::kPanelExit);
        m_tray->runAction(EaseBackIn::create(MoveTo::create(0.5f, {-1000, 525})));
    }));
    // Shorter than the tray's 0.5 second exit, so the oven starts to come in while the tray is
    // still leaving.
    seq.push_back(DelayTime::create(0.3f));
    seq.push_back(call([this] {
        play(sounds::kToolEntry);
        m_oven->runAction(EaseBackOut::create(MoveBy::create(0.5f, {-1000, 0})));
        // Makes the same move as the oven, so the two arrive as one piece. The door turns ready
        // and gets its hint only after it has stopped.
        m_door->runAction(
            Sequence::create(EaseBackOut::create(MoveBy::create(0.5f, {-1000, 0})), call([this] {
                                 m_frame.tapHint()->setPosition(456, 609);
                                 m_frame.tapHint()->setVisible(true);
                                 m_door->setOpacity(kReady);
                             })));
    }));
    m_bowl->runAction(Sequence::create(seq));
}

void CupCakeMaking_View13::openDoor() {
    m_frame.tapHint()->setVisible(false);
    // Closed at once, so a second tap cannot restart the opening.
    m_door->setOpacity(kWaiting);
    TapSound();
    m_door->runAction(Sequence::create(
        doorFrames(true), call([this] {
            play(sounds::kToolEntry);
            m_tray->runAction(Sequence::create(
                EaseBackIn::create(MoveTo::create(0.5f, kTrayReturn)), call([this] {
                    CallHandIndication(10);
                    m_tray->setOpacity(kReady);
                })));
        })));
    play("Washing mashine door open.mp3");
}

// The tray follows the finger without the lift used for the bowl. On a hit it shrinks to half size
// and moves into the oven, the door closes over it, and the button is made ready.
void CupCakeMaking_View13::dragTray(Vec2 p) {
    m_tray->setPosition(p);
    m_frame.hitSprite()->setPosition(p);
    if (!meets(m_frame.hitSprite(), kOvenTarget)) return;
    m_tray->setTag(levels::kNotDragged);
    m_tray->setOpacity(kWaiting);
    m_tray->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(0.5f, 0.5f), MoveTo::create(0.5f, {274, 615})), call([this] {
            // Puts the door in front of the tray before it closes; at equal z the tray, added
            // later, would cover it.
            m_door->setLocalZOrder(2);
            m_door->runAction(Sequence::create(doorFrames(false), call([this] {
                                                   m_frame.tapHint()->setPosition(539, 660);
                                                   m_frame.tapHint()->setVisible(true);
                                                   m_ovenButton->setOpacity(kReady);
                                               })));
            play("Washing mashine door close.mp3");
        })));
}

void CupCakeMaking_View13::bake() {
    m_frame.tapHint()->setVisible(false);
    TapSound();
    m_ovenButton->setOpacity(kWaiting);
    m_ovenButton->runAction(RotateBy::create(0.5f, 180));
    play(kSteam, true);
    // The background is the timer again. Smoke and fading start after 1 second, the fading takes
    // 3, and the door opens 5 seconds after they began, so the cakes are finished 2 seconds before
    // they are seen.
    m_frame.background()->runAction(Sequence::create(
        DelayTime::create(1.0f), call([this] {
            m_ovenSmoke->resetSystem();
            for (Sprite* batter : m_mouldBatter) batter->runAction(FadeTo::create(3.0f, 0));
            for (Sprite* cake : m_baked) cake->runAction(FadeTo::create(3.0f, 255));
        }),
        DelayTime::create(5.0f), call([this] {
            m_ovenSmoke->stopSystem();
            stopEffects();
            // Comes after stopEffects, which would otherwise cut this sound too.
            play("Washing mashine door open.mp3");
            m_door->runAction(Sequence::create(
                doorFrames(true), call([this] {
                    // Reverses the stacking used for closing, so the tray comes out in front of
                    // the door.
                    m_door->setLocalZOrder(0);
                    m_tray->setLocalZOrder(2);
                    play(sounds::kPanelEntry);
                    m_tray->runAction(Sequence::create(
                        Spawn::create(MoveTo::create(0.5f, {314, 525}),
                                      JumpBy::create(0.5f, {0, 0}, 50, 1),
                                      EaseBackOut::create(ScaleTo::create(0.5f, 1.0f))),
                        call([this] {
                            cooking::praise(m_frame, m_tray->getPosition());
                            m_glow->setVisible(true);
                            // A second move of -1000 takes the oven from 321 to -679, out on the
                            // left side; the door makes the same move.
                            m_oven->runAction(EaseBackIn::create(MoveBy::create(0.5f, {-1000, 0})));
                            m_door->runAction(EaseBackIn::create(MoveBy::create(0.5f, {-1000, 0})));
                        }),
                        DelayTime::create(1.5f),
                        EaseBackIn::create(MoveTo::create(0.5f, {-1000, 615})), Hide::create(),
                        call([this] { decorationSetUp(); })));
                })));
        })));
}

// Decoration, completion and eating.

void CupCakeMaking_View13::decorationSetUp() {
    play(sounds::kToolEntry);
    // The plate and the cupcake are separate siblings and need the same move to stay together:
    // -711 becomes 289 and -713 becomes 287.
    m_plate->runAction(EaseBackOut::create(MoveBy::create(0.5f, {1000, 0})));
    m_cupcake->runAction(EaseBackOut::create(MoveBy::create(0.5f, {1000, 0})));
    m_deco.openSidePanel(m_frame, levels::PanelOpening::Slide);
}

void CupCakeMaking_View13::SubPanelcome() {
    m_deco.bringSubPanelIn(m_chosenCategory, m_frame);
}

// Takes a chosen design and flies a copy of it to the cake. The slot gets its picture when the
// copy lands, but counts as filled straight away, so the Done button can appear while the last
// copy is in the air.
void CupCakeMaking_View13::takeDesign(Touch* touch) {
    const int n = m_deco.designAt(touch, m_beginPoint, m_currentPoint, m_frame);
    const int c = m_chosenCategory;
    // Must come before the slot is looked up, since c - 1 is an index and needs a real category.
    if (!m_deco.takeDesign(n, c, m_frame)) return;
    play("spa_glitter.mp3");
    // Category first, then design: c = 2 and n = 3 give V13_CakeDeco_UseItms_2_3.png.
    const std::string picture = cooking::numbered("V13_CakeDeco_UseItms_%d_%d.png", c, n);
    Sprite* slot = m_slots[std::size_t(c - 1)];
    m_deco.flyDesignCopy(
        picture, m_deco.listY(touch), 200, kCopyTargets[c - 1],
        [this, slot, picture] {
            slot->setTexture(picture);
            slot->setScale(1);
            slot->setVisible(true);
            // A short squash and stretch that ends at 1 in both directions, so repeated landings
            // leave no distortion.
            m_cupcake->runAction(Sequence::create(ScaleTo::create(0.15f, 0.98f, 1.05f),
                                                  ScaleTo::create(0.15f, 1.05f, 0.98f),
                                                  ScaleTo::create(0.15f, 1.0f, 1.0f)));
            cooking::praise(m_frame, {292, 584});
        },
        10);
    slot->setOpacity(kReady);
    // Slots stay ready once filled, so without m_levelDone each later change of design would
    // complete the level again.
    if (levels::allReady(m_slots) && !m_levelDone) {
        m_levelDone = true;
        Tool_Complete_Particle({0, 0}, true);
        m_frame.openSettingPanel();
        m_done->setVisible(true);
    }
}

// With levelDone set, the position is ignored, which is why takeDesign can pass {0, 0}.
void CupCakeMaking_View13::Tool_Complete_Particle(Vec2 at, bool levelDone) {
    if (levelDone) {
        m_frame.completeLevel();
        return;
    }
    m_frame.praiseAt(at);
}

// Clears the decoration controls away and opens the eating stage. Input is locked for 1.8 seconds,
// well past the 0.6 that the panels need to disappear.
void CupCakeMaking_View13::done() {
    m_frame.lockInput(1.8f);
    play(sounds::kTap);
    m_done->setOpacity(kWaiting);
    Sprite* doneButton = m_done;
    m_done->runAction(Sequence::create(DelayTime::create(0.3f), Hide::create(),
                                       call([doneButton] { doneButton->setOpacity(kReady); })));
    Sprite* sub = m_deco.subPanel();
    sub->runAction(EaseBackIn::create(MoveTo::create(0.5f, sub->getPosition() + Vec2(1000, 0))));
    Sprite* button = m_deco.mainToolButton();
    // A scale action still running would undo the zero scale set next.
    button->stopAllActions();
    button->setScale(0);
    button->setPosition(kParked);
    for (int k = 1; k <= kCategories; ++k) {
        m_deco.categoryThumb(k)->setOpacity(kWaiting);
        m_deco.categoryThumb(k)->runAction(ScaleTo::create(0.3f, 0));
    }
    // Waits 0.3 seconds for the thumbs to shrink, then folds the panel in its width only.
    m_deco.sidePanel()->runAction(
        Sequence::create(DelayTime::create(0.3f), ScaleTo::create(0.3f, 0.0f, 1.0f)));
    play("TapToEat.mp3");
    m_frame.tapHint()->setPosition(288, 628);
    m_frame.tapHint()->setVisible(true);
    TapToEat();
}

// Hands the plate and the cupcake to the eat texture, then hides the cupcake and its slots so that
// the bites show. The order counts: the dish has to be taken while it is still visible. The plate
// is not hidden here.
void CupCakeMaking_View13::TapToEat() {
    Node* const dish[] = {m_plate, m_cupcake};
    m_eat.make(m_frame, dish);
    m_cupcake->setVisible(false);
    for (Sprite* slot : m_slots) slot->setVisible(false);
}
