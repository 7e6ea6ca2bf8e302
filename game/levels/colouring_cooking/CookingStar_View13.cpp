/*
 * Runs the star-cake scene as one chain of stages: five ingredients and tools brought to the bowl,
 * mixing, pouring into the machine, baking, icing three stars in three colours, choosing a
 * decoration and eating the dish. A stage opens when its sprite's opacity becomes kReady and
 * closes when it goes back to kWaiting, so the touch handlers can test every stage's sprite on
 * each touch. began tags the touched sprite as dragged, moved carries it and detects the drop, and
 * ended sends it home if no drop happened. A drop clears the tag and starts an action sequence
 * whose last callback opens the next stage, so the order of play is held in those callbacks. The
 * single hit sprite is shared by drop tests, rub sounds and the mixing flag.
 */
#include "game/levels/colouring_cooking/CookingStar_View13.hpp"

#include "game/levels/colouring_cooking/TeaMaking_View13.hpp"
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

// Listed in tool order, as are kToolHomes: Sugar is 1, Egg 2, Flour 3, Milk 4 and MixerBox 5, and
// tool n uses entry n - 1. Reordering one table alone would give a tool another one's picture or
// place.
constexpr const char* kToolPictures[] = {"V13_PnlTool_Sugar.png", "V13_PnlTool_EggBox_1.png",
                                         "V13_PnlTool_FlourPowder.png", "V13_PnlTool_Milk.png",
                                         "V13_PnlTool_MixMachin.png"};
constexpr Vec2 kToolHomes[] = {{462, 581}, {474, 552}, {489, 579}, {484, 586}, {501, 549}};
constexpr Vec2 kToolAway{1000, 0};  // panel tools wait and leave this far right of home
constexpr Vec2 kBottleHomes[] = {{438, 679}, {514, 680}, {589, 680}};

// The start places lie off screen and the entry moves add 1000 to x: the bowl goes from -821 to
// 179, the machine from -685 to 315.
constexpr Vec2 kBowlStart{-821, 622};
constexpr Vec2 kLayerPlaces[] = {{160, 15}, {157, 23}, {162, 33}, {159, 30}};
constexpr Vec2 kMachineStart{-685, 622};
constexpr Vec2 kMachineBatterPlaces[] = {{248, 117}, {153, 117}, {60, 117}};
constexpr float kMachineBatterTurns[] = {0, 3, 5};
constexpr Vec2 kPlateStart{-776, 534};
constexpr Vec2 kStarStarts[] = {{224, 2073}, {174, 2021}, {275, 2022}};
// How far the stars fall onto the plate: the first goes from y 2073 to 573, the other two to 521
// and 522.
constexpr float kStarDrop = 1500;

// Drop targets (lower-left corner, size).
constexpr Rect kBowlTarget = cooking::target(84, 582, 170, 90);
// The egg is tested with its own box against this small spot on the bowl's rim; the other tools
// use the hit sprite and the wider bowl target.
constexpr Rect kRimTarget = cooking::target(240, 546, 45, 45);
constexpr Rect kMachineTarget = cooking::target(245, 550, 120, 70);

constexpr Vec2 kCarryLift{0, 50};      // a carried piece rides this far above the finger
constexpr Vec2 kPourHit{-50, 40};      // hit sprite of the spoon, flour and milk
constexpr Vec2 kMixerBoxHit{-50, 50};  // hit sprite of the mixer box
constexpr Vec2 kBottleHit{-60, -100};  // where a turned bottle's tip works
// The mixer slides between x 113 and 256, and the 50th event counted after the batter is full ends
// the mixing.
constexpr cooking::CountedMix kMix{113, 256, 49};
constexpr std::uint8_t kIcingStep = 3;
// Three stars times three colours; icing is over when this many layers are complete.
constexpr int kIcingLayers = 9;

constexpr float kReleaseLock = 0.6f;
constexpr float kEggLock = 2.0f;
// Used both for the growth of the ingredient in the bowl and for the wait before the pour stops,
// so the two end together.
constexpr float kPourSeconds = 3.0f;
constexpr int kDoneZ = 20;
constexpr int kSubPanelZ = 16;
constexpr int kHintZ = 15;

constexpr const char* kPourSugar = "maker_pouring_sugar.mp3";
constexpr const char* kPourWater = "Pour water.mp3";
constexpr const char* kSteam = "spa_steam machine.mp3";

FiniteTimeAction* call(std::function<void()> f) {
    return CallFunc::create(std::move(f));
}

}  // namespace

Scene* CookingStar_View13::createScene() {
    return levels::wrapLevelInScene<CookingStar_View13>(
        "CookingStar_View13: the star-cake scene could not be built");
}

// The frame has to begin first, because the build steps take their game layer from it. Tool and
// bottle numbers are set before any touch can arrive, since moved and ended look up the current
// bottle even in the stages before icing.
bool CookingStar_View13::init() {
    if (!Layer::init()) return false;
    m_currentTool = Sugar;
    m_currentBottle = 1;
    m_frame.begin(this);
    m_next = cooking::addNextButton(this);
    m_frame.addBackground("V13_Background.png");
    buildBowlAndTools();
    buildMachineAndPlate();
    buildPanels();
    levels::scheduleViewStart(this);
    m_frame.addBlackStrip();
    levels::bindLevelInput(this);
    return true;
}

void CookingStar_View13::buildBowlAndTools() {
    Layer* game = m_frame.gameLayer();
    m_bowl = addSprite(game, "V13_MainBowl_1.png", kBowlStart);
    m_bowl->setOpacity(kWaiting);
    // Layer n belongs to tool n: sugar, egg, flour, milk. Each starts at scale 0 and grows to full
    // size when its ingredient is dropped in.
    for (int n = 1; n <= 4; ++n) {
        Sprite* layer =
            addSprite(m_bowl, cooking::numbered("V13_MainBowl_Itm_%d.png", n), kLayerPlaces[n - 1]);
        layer->setScale(0);
        m_layers[std::size_t(n - 1)] = layer;
    }
    // The batter starts fully transparent above the four ingredients, and mixing fades it in over
    // them. The bowl's front picture is added after it, so the contents appear to lie inside the
    // bowl.
    m_batter = addSprite(m_bowl, "V13_Mix_Animation_1.png", {155, 44});
    m_batter->setOpacity(0);
    addSprite(m_bowl, "V13_MainBowl_2.png", {157, 1});
    m_bowlDrip = addSprite(m_bowl, "V13_BowlLiqDrop_Anim_1.png", {-30, 47});
    m_bowlDrip->setVisible(false);
    m_bowlDrip->setRotation(45);
    m_eggCrack = addSprite(game, "V13_Star_Egg_Anim_1.png", {175, 729});
    m_eggCrack->setVisible(false);
    m_mixer = addSprite(game, "V13_UseMixTool_1.png", {183, 727});
    m_mixer->setVisible(false);
    m_mixer->setOpacity(kWaiting);
    // Tools wait 1000 to the right of home and cannot be picked up there: the sugar stands at
    // (1462, 581) until PanelToolcome slides it to (462, 581).
    for (int t = 1; t <= kToolCount; ++t) {
        Sprite* panelTool = addSprite(game, kToolPictures[t - 1], kToolHomes[t - 1] + kToolAway);
        panelTool->setOpacity(kWaiting);
        m_tools[std::size_t(t - 1)] = panelTool;
    }
    // The spoon exists twice: this one sits in the sugar tool, and m_carriedSpoon is a separate
    // sprite on the game layer that follows the finger. Picking up hides the first and moves the
    // second, so the sugar tool itself stays where it is. The egg works the same way.
    m_toolSpoon = addSprite(tool(Sugar), "V13_UseTool_SugarSpoon.png", {114, 159});
    const Size spoon = m_toolSpoon->getContentSize();
    m_toolSpoonSugar =
        addSprite(m_toolSpoon, "V13_SugarInSpoon.png", {spoon.width / 2, spoon.height / 2});
    m_eggInBox = addSprite(tool(Egg), "V13_PnlTool_Egg.png", {56, 126});
    const Size box = tool(Egg)->getContentSize();
    addSprite(tool(Egg), "V13_PnlTool_EggBox_2.png", {box.width / 2, box.height / 2});
    m_carriedEgg = addSprite(game, "V13_UseEgg.png", kParked);
    m_carriedSpoon = addSprite(game, "V13_UseTool_SugarSpoon.png", kParked);
    addSprite(m_carriedSpoon, "V13_SugarInSpoon.png", {spoon.width / 2, spoon.height / 2});
    // Being children of the spoon and the packets, the particles follow their moves and tilts
    // without further code.
    m_sugarParticle = cooking::addParticle(m_carriedSpoon, "SugarParticle.plist", {28, 36}, 30);
    m_flourParticle = cooking::addParticle(tool(Flour), "pourFlour.plist", {16, 185}, -1);
    m_milkParticle = cooking::addParticle(tool(Milk), "MilkParticle.plist", {55, 203});
    // Offsets the packet's own tilt: milk is poured at -45 degrees, so the emitter ends up at 45 -
    // 45 = 0.
    m_milkParticle->setRotation(45);
}

void CookingStar_View13::buildMachineAndPlate() {
    Layer* game = m_frame.gameLayer();
    m_machine = addSprite(game, "V13_BankingMachine_1.png", kMachineStart);
    // The batter layers are added before the door, so the door covers them when it is shut. They
    // stay transparent until pourBowl fades them in one at a time.
    for (int i = 0; i < 3; ++i) {
        Sprite* layer = addSprite(m_machine, "V13_BankingMachine_Liq.png", kMachineBatterPlaces[i]);
        layer->setOpacity(0);
        layer->setRotation(kMachineBatterTurns[i]);
        m_machineBatter[std::size_t(i)] = layer;
    }
    m_smoke = cooking::addParticle(m_machine, "MachineSmokePart.plist", {177, 116});
    m_door = addSprite(m_machine, "V13_BankingMachine_2.png", {152, 129});
    m_door->setOpacity(kWaiting);
    m_button = addSprite(m_machine, "V13_BankingMachine_Btn.png", {150, 25});
    m_button->setOpacity(kWaiting);
    m_plate = addSprite(game, "V13_Plat.png", kPlateStart);
    for (int s = 1; s <= kStarCount; ++s) {
        m_stars[std::size_t(s - 1)] = addSprite(game, "V13_MakeStar.png", kStarStarts[s - 1]);
    }
    for (int s = 1; s <= kStarCount; ++s) {
        Sprite* star = m_stars[std::size_t(s - 1)];
        const Size size = star->getContentSize();
        // One transparent layer per colour on each star, stored as [star - 1][bottle - 1]. Icing
        // fades them in separately, so a star can carry several colours at once.
        for (int c = 1; c <= kBottleCount; ++c) {
            Sprite* layer = addSprite(star, cooking::numbered("V13_Star_Shap_Liq_%d.png", c),
                                      {size.width / 2, size.height / 2});
            layer->setOpacity(0);
            m_icing[std::size_t(s - 1)][std::size_t(c - 1)] = layer;
        }
    }
    // Stands at x 325 from the start, where the plate's centre arrives only after its later shift
    // to 324. Scale 0 hides it until a design lands on it.
    m_slot = addSprite(game, "V13_StarDecoItm_1.png", {325, 555});
    m_slot->setScale(0);
    m_stand = addSprite(game, "V13_BottolStand.png", {1512, 577});
    for (int k = 1; k <= kBottleCount; ++k) {
        // Bottles wait to the right and 100 above their homes, so that they can fly in over the
        // stand and then be lowered onto it.
        Sprite* b = addSprite(game, cooking::numbered("V13_UseBottol_%d.png", k),
                              kBottleHomes[k - 1] + Vec2(1000, 100));
        m_bottles[std::size_t(k - 1)] = b;
        Sprite* tip = addSprite(b, cooking::numbered("V13_UseBottol_Liq_%d.png", k), {30, 181});
        tip->setVisible(false);
        // Anchored at the bottom centre, so the pulse stretches the drop from its base instead of
        // from its middle.
        tip->setAnchorPoint({0.5f, 0});
        tip->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.3f, 1.2f), ScaleTo::create(0.3f, 1.0f))));
        m_tips[std::size_t(k - 1)] = tip;
    }
}

void CookingStar_View13::buildPanels() {
    Layer* game = m_frame.gameLayer();
    m_done = addSprite(game, "Pnl_Done.png", {levels::rightEdgeX(474), 813}, kDoneZ);
    m_done->setVisible(false);
    m_done->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.5f, 0.8f), ScaleTo::create(0.5f, 0.9f))));
    levels::DecorationLook look;
    look.mainToolButton = "MainToolButton_13.png";
    look.buildDesignFamily = "V13_StarDeco_Tumb_%d.png";
    look.subPanelZ = kSubPanelZ;
    look.categoryCount = 0;  // one list of designs, no categories
    m_deco.build(game, look);
    // A missing eat texture is logged but does not fail the scene; the stages before eating do not
    // need it.
    if (!m_eat.create(game)) log("CookingStar_View13: no eat texture; the dish cannot be eaten");
    m_eatParticle = cooking::addEatParticle(game);
    m_frame.addPraiseParticle({320, 550}, 15);
    m_frame.addFallingStars(cooking::fallingStarsPlace());
    m_frame.addRoundIndicators(levels::kRoundIndicatorCount, "round_Indicator.png", kHintZ);
    m_hand = cooking::addHand(m_frame);
    m_frame.addTapHint({511, 596});
    m_frame.addHitSprite();
}

void CookingStar_View13::Random_Vocal() {
    m_frame.randomVocal();
}

void CookingStar_View13::praiseAtBowl() {
    cooking::praise(m_frame, m_bowl->getPosition());
}

void CookingStar_View13::ViewStart() {
    // First link of the chain: the bowl slides in and its arrival calls for tool 1, the sugar.
    play(sounds::kPanelEntry);
    m_bowl->runAction(Sequence::create(EaseBackInOut::create(MoveBy::create(0.5f, {1000, 0})),
                                       call([this] { PanelToolcome(); })));
}

// Brings in whichever tool m_currentTool names, so callers advance that number first. The tool
// becomes ready only on arrival, which keeps a touch from catching it halfway.
void CookingStar_View13::PanelToolcome() {
    play(sounds::kPanelEntry);
    Sprite* t = tool(m_currentTool);
    t->runAction(Sequence::create(
        EaseBackOut::create(MoveTo::create(0.5f, kToolHomes[m_currentTool - 1])), call([this, t] {
            CallHandIndication(m_currentTool);
            t->setOpacity(kReady);
        })));
}

// Kinds 1 to 5 are the tool numbers, so m_currentTool can be passed directly; 6 shows the mixing
// strokes, 7 the bowl going to the machine and 8 a bottle going to a star. Another number just
// stops the hand.
void CookingStar_View13::CallHandIndication(int kind) {
    m_hand->stopAllActions();
    const Vec2 bowl = m_bowl->getPosition();
    switch (kind) {
        case 1:
        case 3:
        case 4:
        case 5:
            cooking::loopGesture(m_hand, {kToolHomes[kind - 1], bowl});
            break;
        case 2:
            // The egg has its own target, because it must touch the rim and not the middle of the
            // bowl.
            cooking::loopGesture(m_hand, {kToolHomes[1], {284, 575}});
            break;
        case 6:
            cooking::loopGesture(m_hand, {{80, 620}, {262, 620}, 0.8f, true});
            break;
        case 7:
            // Both places are read at the time of the call, so the bowl and machine must have
            // arrived. With them at (549, 548) and (315, 622), the hand moves to (315, 592).
            cooking::loopGesture(m_hand, {bowl, m_machine->getPosition() - Vec2(0, 30)});
            break;
        case 8:
            cooking::loopGesture(m_hand, {{516, 651}, {223, 532}});
            break;
        default:
            break;
    }
}

void CookingStar_View13::began(const levels::LevelTouch& t) {
    const Vec2 p = t.game;
    const Vec2 level = t.level;
    // The Next button sits on the level layer and is tested with the level point; the sprites
    // tested below sit on the game layer and use the game point.
    if (m_next->isVisible() && levels::isReady(m_next) && levels::contains(m_next, level)) {
        cooking::pressNext(m_frame, m_next, &TeaMaking_View13::createScene);
    }
    if (levels::isReady(tool(m_currentTool)) && levels::contains(tool(m_currentTool), p)) {
        pickTool(p);
    }
    if (levels::isReady(m_mixer) && levels::contains(m_mixer, p)) {
        play(kSteam, true);
        TapSound();
        cooking::stopHand(m_hand);
        m_mixer->setTag(levels::kDragged);
    }
    if (levels::isReady(m_bowl) && levels::contains(m_bowl, p)) {
        TapSound();
        cooking::stopHand(m_hand);
        m_bowl->setTag(levels::kDragged);
    }
    // The tap hint's area is what the finger has to hit, while the button's opacity decides
    // whether a tap counts. Without the readiness test, the hint would start baking again when it
    // is shown later for eating.
    if (levels::isReady(m_button) && levels::contains(m_frame.tapHint(), p)) bake();
    for (int k = 1; k <= kBottleCount; ++k) {
        if (levels::isReady(bottle(k)) && levels::contains(bottle(k), p)) {
            pickBottle(k);
            // One touch picks one bottle, the lowest number where two boxes overlap.
            break;
        }
    }
    if (m_done->isVisible() && levels::isReady(m_done) && levels::contains(m_done, p)) done();
    // Taps are bites once the dish has been captured, and only those on the plate count.
    if (m_eat.isMade() && levels::contains(m_plate, p)) {
        m_eat.bite(p, m_eatParticle, m_frame.tapHint());
    }
}

void CookingStar_View13::moved(const levels::LevelTouch& t) {
    const Vec2 p = t.game;
    // A drop clears the tag inside these calls, so later moves of the same touch no longer reach
    // that sprite.
    if (levels::isDragged(tool(m_currentTool))) dragTool(p);
    if (levels::isDragged(m_mixer)) mix(p);
    if (levels::isDragged(m_bowl)) dragBowl(p);
    if (levels::isDragged(bottle(m_currentBottle))) ice(p);
}

void CookingStar_View13::ended(const levels::LevelTouch& t) {
    if (levels::isDragged(tool(m_currentTool))) releaseTool();
    if (levels::isDragged(m_mixer)) {
        // Lifting the finger only pauses the mixing: the batter's opacity and m_mixCount stay, and
        // the next stroke carries on from there.
        cooking::pauseMix(m_batter, m_frame.hitSprite());
        m_mixer->setTag(levels::kNotDragged);
        CallHandIndication(6);
    }
    if (levels::isDragged(m_bowl)) {
        // The 0.6 s lock outlasts the 0.5 s flight home, so the bowl cannot be grabbed again on
        // its way.
        m_frame.lockInput(kReleaseLock);
        m_bowl->setTag(levels::kNotDragged);
        m_bowl->runAction(Sequence::create(EaseBackIn::create(MoveTo::create(0.5f, {549, 548})),
                                           call([this] { CallHandIndication(7); })));
    }
    if (levels::isDragged(bottle(m_currentBottle))) releaseBottle();
    // Called on every release, in any stage; it does nothing unless the touch picked a design.
    chooseDesign(t.touch);
}

// Ingredients.

void CookingStar_View13::pickTool(Vec2 p) {
    // Sugar and egg stay in the panel and only their carried copy goes to the finger. Flour, milk
    // and the mixer box are moved as a whole, which begins with the first drag event.
    TapSound();
    cooking::stopHand(m_hand);
    tool(m_currentTool)->setTag(levels::kDragged);
    if (m_currentTool == Sugar) {
        m_toolSpoon->setVisible(false);
        m_carriedSpoon->setPosition(p + kCarryLift);
    } else if (m_currentTool == Egg) {
        m_eggInBox->setVisible(false);
        m_carriedEgg->setPosition(p + kCarryLift);
    }
}

// Moves the piece and tests it against its target, then starts the matching drop. With the finger
// at (200, 600) the sugar spoon is drawn at (200, 650) and the hit sprite at (150, 640), which
// lies inside the bowl target of x 84 to 254 and y 582 to 672, so the sugar drops.
void CookingStar_View13::dragTool(Vec2 p) {
    Sprite* hit = m_frame.hitSprite();
    bool dropped = false;
    switch (m_currentTool) {
        case Sugar:
            m_carriedSpoon->setPosition(p + kCarryLift);
            hit->setPosition(p + kPourHit);
            dropped = meets(hit, kBowlTarget);
            break;
        case Egg:
            m_carriedEgg->setPosition(p + kCarryLift);
            dropped = meets(m_carriedEgg, kRimTarget);
            break;
        case Flour:
        case Milk:
            tool(m_currentTool)->setPosition(p + kCarryLift);
            hit->setPosition(p + kPourHit);
            dropped = meets(hit, kBowlTarget);
            break;
        default:
            tool(m_currentTool)->setPosition(p + kCarryLift);
            hit->setPosition(p + kMixerBoxHit);
            dropped = meets(hit, kBowlTarget);
            break;
    }
    if (!dropped) return;
    // Must come before the drop starts: a tag left set would start the same drop again on the next
    // move, and lifting the finger would send the piece home in the middle of it.
    tool(m_currentTool)->setTag(levels::kNotDragged);
    switch (m_currentTool) {
        case Sugar:
            dropSugar();
            break;
        case Egg:
            dropEgg();
            break;
        case Flour:
        case Milk:
            dropPacket(Tool(m_currentTool));
            break;
        default:
            dropMixerBox();
            break;
    }
}

// The spoon flies over the bowl, pours for 3 s, returns to the sugar tool, and the tool leaves
// before the egg is called. The sugar tool turns to waiting at once, so it cannot be picked up
// again meanwhile.
void CookingStar_View13::dropSugar() {
    tool(Sugar)->setOpacity(kWaiting);
    m_carriedSpoon->runAction(Sequence::create(
        MoveTo::create(0.5f, {285, 750}), call([this] {
            cooking::rock(m_carriedSpoon);
            m_sugarParticle->resetSystem();
            play(kPourSugar, true);
            m_layers[0]->runAction(ScaleTo::create(kPourSeconds, 1.0f));
        }),
        DelayTime::create(kPourSeconds), call([this] {
            m_sugarParticle->stopSystem();
            AudioEngine::instance().stopAllEffects();
            praiseAtBowl();
            // The rocking repeats forever and has to be stopped by hand, and the rotation is reset
            // because it may end at a tilt. This callback is the last step of its own sequence, so
            // stopping every action of the spoon cuts nothing else short.
            m_carriedSpoon->stopAllActions();
            m_carriedSpoon->setRotation(0);
            m_carriedSpoon->runAction(Sequence::create(
                DelayTime::create(0.5f), EaseBackIn::create(MoveTo::create(0.5f, kToolHomes[0])),
                call([this] {
                    // The spoon in the tool is shown again without its sugar, at the moment the
                    // carried copy reaches it. The copy is then parked in no time, so the two look
                    // like one spoon.
                    m_toolSpoonSugar->setVisible(false);
                    m_toolSpoon->setVisible(true);
                    play(sounds::kPanelExit);
                    tool(Sugar)->runAction(Sequence::create(
                        EaseBackIn::create(MoveTo::create(0.5f, kToolHomes[0] + kToolAway)),
                        call([this] {
                            m_currentTool = Egg;
                            PanelToolcome();
                        })));
                }),
                MoveTo::create(0, kParked)));
        })));
}

// Two actions run side by side: three hops of 30 that end where they began, and a sequence that
// waits out that second, plays the crack and lifts the egg. The egg is then replaced by the
// cracking animation, 3 frames of 0.3 s, after which the egg layer grows in the bowl.
void CookingStar_View13::dropEgg() {
    m_frame.lockInput(kEggLock);
    tool(Egg)->setOpacity(kWaiting);
    m_carriedEgg->setPosition(263, 578);
    m_carriedEgg->runAction(JumpBy::create(1.0f, {0, 0}, 30, 3));
    m_carriedEgg->runAction(Sequence::create(
        DelayTime::create(1.0f), call([] { play("egg_crack.mp3"); }),
        MoveTo::create(0.5f, {173, 808}), call([this] {
            m_carriedEgg->setPosition(kParked);
            m_eggCrack->setVisible(true);
            m_eggCrack->runAction(Sequence::create(
                cooking::frames({"V13_Star_Egg_Anim_1.png", "V13_Star_Egg_Anim_2.png",
                                 "V13_Star_Egg_Anim_3.png"},
                                0.3f),
                call([this] {
                    m_layers[1]->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)));
                }),
                DelayTime::create(0.5f), EaseBackIn::create(MoveBy::create(0.5f, {-1000, 0})),
                call([this] {
                    m_eggCrack->setVisible(false);
                    praiseAtBowl();
                    play(sounds::kPanelExit);
                    tool(Egg)->runAction(Sequence::create(
                        EaseBackIn::create(MoveTo::create(0.5f, kToolHomes[1] + kToolAway)),
                        call([this] {
                            // Advance first, then call: PanelToolcome reads the new number.
                            m_currentTool = Flour;
                            PanelToolcome();
                        })));
                })));
        })));
}

void CookingStar_View13::dropPacket(Tool which) {
    // Serves flour and milk, which differ in place, tilt, sound and rocking. The tool number also
    // selects the bowl layer: Flour is 3 and grows m_layers[2], Milk is 4 and grows m_layers[3].
    Sprite* packet = tool(which);
    packet->setOpacity(kWaiting);
    const bool flour = which == Flour;
    const Vec2 pourAt = flour ? Vec2(250, 800) : Vec2(290, 800);
    const float tilt = flour ? -75.0f : -45.0f;
    packet->runAction(Sequence::create(
        Spawn::create(MoveTo::create(0.5f, pourAt), RotateTo::create(0.5f, tilt)),
        call([this, packet, flour, which] {
            if (flour) {
                cooking::rock(packet);
                m_flourParticle->resetSystem();
                play(kPourSugar, true);
            } else {
                m_milkParticle->resetSystem();
                play(kPourWater, true);
            }
            m_layers[std::size_t(which - 1)]->runAction(ScaleTo::create(kPourSeconds, 1.0f));
        }),
        DelayTime::create(kPourSeconds), call([this, packet, flour, which] {
            (flour ? m_flourParticle : m_milkParticle)->stopSystem();
            AudioEngine::instance().stopAllEffects();
            praiseAtBowl();
            // Ends the flour's endless rocking before the packet is set upright and sent home; for
            // milk there is nothing left to stop.
            packet->stopAllActions();
            const Vec2 home = kToolHomes[which - 1];
            packet->runAction(Sequence::create(
                DelayTime::create(0.5f), call([packet] { packet->setRotation(0); }),
                EaseBackIn::create(MoveTo::create(0.5f, home)),
                call([] { play(sounds::kPanelExit); }),
                EaseBackIn::create(MoveTo::create(0.5f, home + kToolAway)), call([this] {
                    // Leads from flour to milk, and from milk to the mixer box.
                    ++m_currentTool;
                    PanelToolcome();
                })));
        })));
}

void CookingStar_View13::dropMixerBox() {
    // m_currentTool stays at MixerBox for the rest of the scene, so began goes on testing this
    // sprite; opacity 0 keeps it from counting as ready. The separate mixer sprite takes over at
    // its fixed place above the bowl.
    tool(MixerBox)->setOpacity(0);
    tool(MixerBox)->setPosition(kParked);
    m_mixer->setVisible(true);
    m_mixer->setOpacity(kReady);
    CallHandIndication(6);
}

void CookingStar_View13::releaseTool() {
    // Longer than the 0.5 s way home, so the piece has landed before the next touch is accepted.
    // The tool itself remains ready and can be tried again.
    m_frame.lockInput(kReleaseLock);
    Sprite* t = tool(m_currentTool);
    t->setTag(levels::kNotDragged);
    play(sounds::kPanelExit);
    const Vec2 home = kToolHomes[m_currentTool - 1];
    if (m_currentTool == Sugar || m_currentTool == Egg) {
        Sprite* carried = m_currentTool == Sugar ? m_carriedSpoon : m_carriedEgg;
        Sprite* inBox = m_currentTool == Sugar ? m_toolSpoon : m_eggInBox;
        // The carried copy flies home, the piece in the tool appears, and then the copy jumps to
        // the parked place. Hiding it earlier would leave a gap with neither of them on screen.
        carried->runAction(Sequence::create(EaseBackIn::create(MoveTo::create(0.5f, home)),
                                            call([this, inBox] {
                                                inBox->setVisible(true);
                                                CallHandIndication(m_currentTool);
                                            }),
                                            MoveTo::create(0, kParked)));
        return;
    }
    t->runAction(Sequence::create(EaseBackIn::create(MoveTo::create(0.5f, home)),
                                  call([this] { CallHandIndication(m_currentTool); })));
}

// The callback runs on the first counted event, and again after a pause, because pauseMix clears
// the mark. The five frames run forwards and back, 1 s per round, so the loop has no visible jump.
void CookingStar_View13::mix(Vec2 p) {
    Sprite* hit = m_frame.hitSprite();
    const bool ended = cooking::mixMove(kMix, p, m_mixer, m_batter, hit, m_mixCount, [this] {
        m_batter->runAction(RepeatForever::create(cooking::frames(
            {"V13_Mix_Animation_1.png", "V13_Mix_Animation_2.png", "V13_Mix_Animation_3.png",
             "V13_Mix_Animation_2.png", "V13_Mix_Animation_1.png"},
            0.2f)));
    });
    if (ended) mixed();
}

void CookingStar_View13::mixed() {
    AudioEngine::instance().stopAllEffects();
    m_batter->stopAllActions();
    m_batter->setTexture("V13_Mix_Animation_4.png");
    // The finger is usually still down here. Clearing the tag keeps further moves from calling
    // mixed again, and keeps ended from pausing a mix that is over.
    m_mixer->setTag(levels::kNotDragged);
    m_mixer->setOpacity(kWaiting);
    praiseAtBowl();
    // Read before the lift, so the mixer rises 200 and then leaves to the left while sinking back
    // to its old height.
    const float y = m_mixer->getPositionY();
    m_mixer->runAction(Sequence::create(MoveBy::create(0.5f, {0, 200}),
                                        EaseBackIn::create(MoveTo::create(0.5f, {-1000, y}))));
    // The machine was added after the bowl and would cover it; the higher z keeps the bowl in
    // front while it is dragged and poured.
    m_bowl->setLocalZOrder(5);
    bakeBowl();
}

// Baking, plate and icing.

void CookingStar_View13::bakeBowl() {
    // The first second lets the mixer finish leaving (0.5 s up and 0.5 s out). The bowl then goes
    // off to the right and comes back smaller once the machine is in place and its door is
    // opening.
    m_bowl->runAction(Sequence::create(
        DelayTime::create(1.0f), call([] { play(sounds::kPanelExit); }),
        EaseBackIn::create(MoveTo::create(0.5f, {1500, 622})), call([this] {
            // Resized while out of sight, so the change to half size is not seen.
            m_bowl->setScale(0.5f);
            play(sounds::kPanelEntry);
            m_machine->runAction(EaseBackOut::create(MoveBy::create(0.5f, {1000, 0})));
        }),
        DelayTime::create(0.5f), call([this] {
            m_door->runAction(MoveTo::create(0.5f, {152, 271}));
            play("Washing mashine door open.mp3");
        }),
        EaseBackOut::create(MoveTo::create(0.5f, {549, 548})), call([this] {
            // Partly makes up for the half-size bowl it hangs on: 1.5 times 0.5 draws the drip at
            // 0.75 of its picture size.
            m_bowlDrip->setScale(1.5f);
            m_bowl->setOpacity(kReady);
            CallHandIndication(7);
        })));
}

// Follows the same pattern as dragTool: once the lifted point meets the machine's opening, the tag
// is cleared so that pourBowl starts once.
void CookingStar_View13::dragBowl(Vec2 p) {
    m_bowl->setPosition(p + kCarryLift);
    m_frame.hitSprite()->setPosition(p + kCarryLift);
    if (!meets(m_frame.hitSprite(), kMachineTarget)) return;
    m_bowl->setTag(levels::kNotDragged);
    m_bowl->setOpacity(kWaiting);
    pourBowl();
}

void CookingStar_View13::pourBowl() {
    // Taken before the bowl is raised to 685, so that it leaves at the height where it was
    // dropped.
    const float dropY = m_bowl->getPositionY();
    // Starts the fade of batter layer i and returns at once; the 1 s delay after each use in the
    // sequence holds the bowl still until that layer is full.
    const auto fill = [this](int i) {
        return call(
            [this, i] { m_machineBatter[std::size_t(i)]->runAction(FadeTo::create(1.0f, 255)); });
    };
    // The bowl tips over and pours at x 410, 306 and 217, from right to left, matching layers 0, 1
    // and 2 at 248, 153 and 60 inside the machine.
    m_bowl->runAction(Sequence::create(
        Spawn::create(RotateBy::create(0.3f, -90), MoveTo::create(0.3f, {410, 685})), call([this] {
            m_bowlDrip->setVisible(true);
            m_bowlDrip->runAction(RepeatForever::create(
                cooking::frames({"V13_BowlLiqDrop_Anim_1.png", "V13_BowlLiqDrop_Anim_2.png",
                                 "V13_BowlLiqDrop_Anim_3.png"},
                                0.2f)));
            play(kPourWater, true);
        }),
        fill(0), DelayTime::create(1.0f), MoveTo::create(0.5f, {306, 685}), fill(1),
        DelayTime::create(1.0f), MoveTo::create(0.5f, {217, 685}), fill(2), DelayTime::create(1.0f),
        call([this] {
            m_bowlDrip->stopAllActions();
            m_bowlDrip->setVisible(false);
            AudioEngine::instance().stopAllEffects();
        }),
        RotateTo::create(0.3f, 0), call([] { play(sounds::kPanelExit); }),
        EaseBackIn::create(MoveTo::create(0.5f, {1500, dropY})), call([this] {
            m_door->runAction(MoveTo::create(0.3f, {152, 129}));
            play("Washing mashine door close.mp3");
        }),
        DelayTime::create(0.3f), call([this] {
            // Only after the 0.3 s door movement does the button become ready and the tap hint
            // appear over it.
            m_button->setOpacity(kReady);
            m_frame.tapHint()->setPosition(314, 461);
            m_frame.tapHint()->setVisible(true);
        })));
}

void CookingStar_View13::bake() {
    TapSound();
    m_frame.tapHint()->setVisible(false);
    // Closes the stage at once, so further taps during the baking do not start a second run.
    m_button->setOpacity(kWaiting);
    play("ToastMachineSound.mp3");
    m_button->runAction(Sequence::create(
        RotateTo::create(0.5f, 90), call([] { play(kSteam, true); }), DelayTime::create(1.0f),
        call([this] { m_smoke->resetSystem(); }), DelayTime::create(3.0f), call([this] {
            m_smoke->stopSystem();
            // The steam clip was started looping and would go on after the smoke has stopped.
            AudioEngine::instance().stopAllEffects();
            cooking::praise(m_frame, {317, 586});
        }),
        DelayTime::create(0.5f), call([this] {
            play(sounds::kPanelExit);
            m_machine->runAction(EaseBackIn::create(MoveTo::create(0.5f, {-1000, 622})));
        }),
        DelayTime::create(0.5f), call([this] { PlatWithStarCome(); })));
}

// The stars start 0.1, 0.2 and 0.3 s after the plate arrives, so they land one after another. The
// stand slides in during the same time, and the bottles follow once it has stopped.
void CookingStar_View13::PlatWithStarCome() {
    play(sounds::kPanelEntry);
    m_plate->runAction(Sequence::create(
        EaseBackOut::create(MoveTo::create(0.5f, {224, 534})), call([this] {
            for (int s = 1; s <= kStarCount; ++s) {
                m_stars[std::size_t(s - 1)]->runAction(Sequence::create(
                    DelayTime::create(0.1f * float(s)), call([] { play(sounds::kToolEntry); }),
                    EaseBackOut::create(MoveBy::create(0.5f, {0, -kStarDrop}))));
            }
            m_stand->runAction(Sequence::create(
                EaseBackOut::create(MoveBy::create(0.5f, {-1000, 0})), call([this] {
                    for (int k = 1; k <= kBottleCount; ++k) {
                        Sprite* b = bottle(k);
                        const Vec2 home = kBottleHomes[k - 1];
                        // The bottle flies in 100 above the stand for 0.5 s and is lowered for 0.3
                        // s. The 0.8 s delay in the stand's sequence equals that sum, so the hand
                        // hint waits for the landing.
                        b->runAction(Sequence::create(MoveTo::create(0.5f, home + Vec2(0, 100)),
                                                      MoveTo::create(0.3f, home),
                                                      call([b] { b->setOpacity(kReady); })));
                    }
                }),
                DelayTime::create(0.8f), call([this] { CallHandIndication(8); })));
        })));
}

void CookingStar_View13::pickBottle(int k) {
    TapSound();
    m_currentBottle = k;
    Sprite* b = bottle(k);
    b->setTag(levels::kDragged);
    b->runAction(RotateTo::create(0.3f, -145));
    b->setLocalZOrder(10);
    cooking::stopHand(m_hand);
    m_tips[std::size_t(k - 1)]->setVisible(true);
    // Marks only the stars that still lack this colour, so the player sees where the chosen bottle
    // has work left.
    for (int s = 1; s <= kStarCount; ++s) {
        if (!levels::isReady(icing(s, k))) {
            m_frame.showIndicator(s, m_stars[std::size_t(s - 1)]->getPosition(), 0);
        }
    }
}

void CookingStar_View13::ice(Vec2 p) {
    const int k = m_currentBottle;
    Sprite* hit = m_frame.hitSprite();
    bottle(k)->setPosition(p);
    // The bottle is held turned, so the icing works at its tip, 60 left of and 100 below the
    // finger.
    hit->setPosition(p + kBottleHit);
    for (int s = 1; s <= kStarCount; ++s) {
        Sprite* star = m_stars[std::size_t(s - 1)];
        Sprite* layer = icing(s, k);
        // Skipping layers above 250 keeps a finished colour from being counted twice. The loop
        // goes on to the other stars, so one move can ice two that the tip touches together.
        if (!levels::overlaps(hit, star) || layer->getOpacity() > 250) continue;
        m_frame.hideIndicator(s);
        levels::soundGate(hit, 1.2f, "sponge rub.mp3");
        // A true result is taken to mean the layer is complete; until then the star gets no praise
        // and does not count.
        if (!levels::buildOpacity(layer, kIcingStep)) continue;
        cooking::praise(m_frame, star->getPosition());
        if (++m_icingCount == kIcingLayers) {
            iced();
            // iced has closed the stage, so the remaining stars are not looked at.
            return;
        }
    }
}

// Puts the bottle back upright on the stand and clears the star marks; layers that are only partly
// built keep their opacity for the next try.
void CookingStar_View13::releaseBottle() {
    const int k = m_currentBottle;
    Sprite* b = bottle(k);
    m_tips[std::size_t(k - 1)]->setVisible(false);
    m_frame.hideIndicators();
    b->setLocalZOrder(2);
    m_frame.lockInput(kReleaseLock);
    b->setTag(levels::kNotDragged);
    b->runAction(Sequence::create(
        Spawn::create(RotateTo::create(0.5f, 0), MoveTo::create(0.5f, kBottleHomes[k - 1])),
        call([this] {
            AudioEngine::instance().stopAllEffects();
            CallHandIndication(8);
        })));
}

void CookingStar_View13::iced() {
    // Without this, lifting the finger would run releaseBottle and bring the hand hint back after
    // the stage is over.
    bottle(m_currentBottle)->setTag(levels::kNotDragged);
    for (int k = 1; k <= kBottleCount; ++k) {
        Sprite* b = bottle(k);
        b->setOpacity(kWaiting);
        FiniteTimeAction* back =
            Spawn::create(RotateTo::create(0.5f, 0), MoveTo::create(0.5f, kBottleHomes[k - 1]));
        // The three return moves last the same 0.5 s, so one callback is enough, and it hangs on
        // bottle 1. Giving it to each bottle would send them away three times over.
        if (k > 1) {
            b->runAction(back);
            continue;
        }
        // They arrive together; the first one's arrival sends all three away.
        b->runAction(Sequence::create(
            back, call([this] {
                play(sounds::kPanelExit);
                m_stand->runAction(MoveTo::create(0.5f, {1500, m_stand->getPositionY()}));
                for (Sprite* each : m_bottles) {
                    each->runAction(MoveBy::create(0.5f, {1500, 0}));
                }
            })));
    }
    // The background serves as a timer here. Its 1 s covers the bottles' return and their
    // departure, 0.5 s each.
    m_frame.background()->runAction(
        Sequence::create(DelayTime::create(1.0f), call([this] {
                             // Plate and stars move together to make room for the panel: the plate
                             // goes from x 224 to 324, under the decoration slot waiting at 325.
                             m_plate->runAction(MoveBy::create(0.5f, {100, 0}));
                             for (Sprite* star : m_stars)
                                 star->runAction(MoveBy::create(0.5f, {100, 0}));
                             SubPanelcome();
                         })));
}

// Decoration, eating and next.

void CookingStar_View13::SubPanelcome() {
    m_deco.bringSubPanelIn(0, m_frame);
}

void CookingStar_View13::chooseDesign(Touch* touch) {
    // 0 means that no design was picked by this touch, which is the usual answer for a release.
    const int n = m_deco.designAt(touch, m_beginPoint, m_currentPoint, m_frame);
    if (n == 0) return;
    // Shown from the first choice on. The player may go on choosing, and a new design replaces the
    // old one on the same slot.
    m_done->setVisible(true);
    play(sounds::kTap);
    m_frame.lockInput(1.5f);
    m_deco.markDesignChosen(n);
    play("spa_glitter.mp3");
    const std::string picture = cooking::numbered("V13_StarDecoItm_%d.png", n);
    m_deco.flyDesignCopy(
        picture, m_deco.listY(touch), 200, m_slot->getPosition(),
        [this, picture] {
            // The picture changes only when the flying copy arrives; the name is captured by value
            // because this runs after chooseDesign has returned. The slot then grows, wobbles and
            // settles at scale 1 within 0.45 s.
            m_slot->setTexture(picture);
            m_slot->runAction(Sequence::create(ScaleTo::create(0.15f, 0.98f, 1.08f),
                                               ScaleTo::create(0.15f, 1.08f, 0.98f),
                                               ScaleTo::create(0.15f, 1.0f, 1.0f)));
            cooking::praise(m_frame, m_slot->getPosition());
        },
        10);
}

void CookingStar_View13::done() {
    m_frame.lockInput(1.8f);
    play(sounds::kTap);
    // Blocks a second tap during the 0.3 s before the button is hidden.
    m_done->setOpacity(kWaiting);
    Sprite* doneButton = m_done;
    m_done->runAction(Sequence::create(DelayTime::create(0.3f), Hide::create(),
                                       call([doneButton] { doneButton->setOpacity(0); })));
    Sprite* sub = m_deco.subPanel();
    sub->runAction(EaseBackIn::create(MoveTo::create(0.5f, {1000, sub->getPositionY()})));
    play(sounds::kCheer);
    m_frame.fallingStars()->resetSystem();
    play("TapToEat.mp3");
    m_frame.tapHint()->setPosition(328, 556);
    m_frame.tapHint()->setVisible(true);
    // Comes after the last choice can be made, since the capture is a fixed picture and later
    // changes to the slot would not show in it.
    TapToEat();
    m_next->setVisible(true);
}

void CookingStar_View13::TapToEat() {
    // Drawn in this order, so the decoration lies on the stars and the stars on the plate. The
    // icing needs no entry of its own, because it is drawn with the star that holds it.
    Node* const dish[] = {m_plate, m_stars[0], m_stars[1], m_stars[2], m_slot};
    m_eat.make(m_frame, dish);
    // Hidden only after the capture, as hidden nodes would be missing from the texture. The plate
    // stays visible below it, so the bites uncover an empty plate.
    for (Sprite* star : m_stars) star->setVisible(false);
    for (auto& layers : m_icing) {
        for (Sprite* layer : layers) layer->setVisible(false);
    }
    m_slot->setVisible(false);
}
