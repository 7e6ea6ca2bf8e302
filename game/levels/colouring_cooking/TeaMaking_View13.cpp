/*
 * Runs the tea scene as a chain of timed animations in which the end of one step readies the next.
 * Opacity doubles as state: a part set to kReady answers touches, one set to kWaiting does not,
 * and a cup's stage is its exact opacity value. For a drag, began marks the part with a tag, moved
 * tests it against its target and starts the step on contact, and ended sends home whatever is
 * still marked. m_currentTool names the one panel tool in play, and PanelToolcome brings it in.
 */
#include "game/levels/colouring_cooking/TeaMaking_View13.hpp"

#include "game/levels/colouring_cooking/CupCakeMaking_View13.hpp"
#include "game/levels/common/LevelConstants.hpp"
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

// This table, kToolHomes and kToolZ follow the order of the Tool values, which start at 1, so a
// tool's entry sits at its value minus 1: SugarTool (4) has its home at kToolHomes[3], {296, 670}.
constexpr const char* kToolPictures[] = {"V13_TeaMk_PnlTool_WaterJug.png",
                                         "V13_TeaMk_PnlTool_Tea.png", "V13_TeaMk_PnlTool_Garni.png",
                                         "V13_PnlTool_Sugar.png"};
constexpr Vec2 kToolHomes[] = {{558, 536}, {551, 531}, {90, 502}, {296, 670}};
constexpr int kToolZ[] = {10, 10, 10, 0};
// Added to a home, this gives the place where the tool waits before its entry: the jug starts at x
// 558 + 1000 = 1558.
constexpr Vec2 kToolAway{1000, 0};

constexpr Rect kPanTarget = cooking::target(247, 636, 100, 40);
constexpr Rect kKettleTarget = cooking::target(229, 651, 150, 81);
// The hit offsets count from the finger, not from the carried sprite. With the finger at (300,
// 600) the jug is tested at (250, 570).
constexpr Vec2 kJugHit{-50, -30};
constexpr Vec2 kLift{0, 50};
constexpr Vec2 kPanHit{-80, 50};
constexpr Vec2 kSpoonHit{-50, 40};

constexpr Vec2 kPanReturn{506, 455};
// Resting place while the cups are filled, 105 above the kettle's first stop at {316, 578}.
constexpr Vec2 kKettleHome{319, 683};
// The stream and lid places are in the kettle's own coordinates and fit the unflipped picture;
// pourKettle holds the pair for the flipped one.
constexpr Vec2 kStreamLeft{-34, 206};
constexpr Vec2 kLidLeft{158, 207};
constexpr Vec2 kStrainerPlace{306, 689};
constexpr Vec2 kPraiseAtPan{313, 639};

// Slightly longer than the 0.5 s trip home, so a part cannot be grabbed again while it is still
// moving back.
constexpr float kReleaseLock = 0.6f;
constexpr float kDrinkTickSeconds = 0.1f;

constexpr const char* kPourWater = "Pour water.mp3";
constexpr const char* kStreamFrames[] = {"V13_TeaMk_KitliTea_Anim_1.png",
                                         "V13_TeaMk_KitliTea_Anim_2.png",
                                         "V13_TeaMk_KitliTea_Anim_3.png"};

FiniteTimeAction* call(std::function<void()> f) {
    return CallFunc::create(std::move(f));
}

// The frame loop runs from the start even though the sprite is hidden, so a pour needs no more
// than setVisible to show or end the stream.
Sprite* addStream(Node* parent, Vec2 at) {
    Sprite* stream = addSprite(parent, kStreamFrames[0], at);
    stream->setVisible(false);
    stream->setRotation(45);
    stream->runAction(RepeatForever::create(
        cooking::frames({kStreamFrames[0], kStreamFrames[1], kStreamFrames[2]}, 0.1f)));
    return stream;
}

// Ends every effect that is sounding, looped pours included, so no sound handles are kept. Call it
// before the sounds of the next step, or it cuts those off too.
void stopEffects() {
    AudioEngine::instance().stopAllEffects();
}

}  // namespace

Scene* TeaMaking_View13::createScene() {
    return levels::wrapLevelInScene<TeaMaking_View13>(
        "TeaMaking_View13: the tea scene could not be built");
}

bool TeaMaking_View13::init() {
    if (!Layer::init()) return false;
    m_currentTool = Jug;
    m_frame.begin(this);
    m_next = cooking::addNextButton(this);
    m_frame.addBackground("V13_Background.png");
    buildStoveAndPan();
    buildToolsAndKettle();
    m_frame.addPraiseParticle({320, 550}, 15);
    m_frame.addFallingStars(cooking::fallingStarsPlace());
    m_hand = cooking::addHand(m_frame);
    m_frame.addTapHint({511, 596});
    m_frame.addHitSprite();
    levels::scheduleViewStart(this);
    m_frame.addBlackStrip();
    // Input is bound after the sprites exist, because the touch handlers use the tool, pan, kettle
    // and cup pointers without null checks.
    levels::bindLevelInput(this);
    return true;
}

void TeaMaking_View13::buildStoveAndPan() {
    Layer* game = m_frame.gameLayer();
    // Starts off to the left; ViewStart moves it by 1000 to x 313, so this x and that distance
    // must change together. The pan does the same from the right, 1399 to 399.
    m_stove = addSprite(game, "V13_TeaMk_Stove.png", {-687, 560});
    m_offButton = addSprite(m_stove, "V13_TeaMk_StoveBtn_1.png", {78, 30});
    m_offButton->setOpacity(kWaiting);
    m_onButton = addSprite(m_stove, "V13_TeaMk_StoveBtn_2.png", {218, 30});
    m_onButton->setOpacity(kWaiting);
    m_pan = addSprite(game, "V13_TeaMk_Tapeli_1.png", {1399, 638}, 1);
    m_pan->setOpacity(kWaiting);
    // Water, leaves and tea lie in the pan from the start and are hidden by zero scale or zero
    // opacity; the brewing steps grow or fade them in.
    m_water = addSprite(m_pan, "V13_TeaMk_Water.png", {112, 77});
    m_water->setScale(0);
    m_leaves = addSprite(m_pan, "V13_TeaPatti.png", {113, 81});
    m_leaves->setOpacity(0);
    m_tea = addSprite(m_pan, "V13_TeaMk_TeaMake.png", {113, 87});
    m_tea->setOpacity(0);
    m_panSteam = cooking::addParticle(m_pan, "TeaSmokPart.plist", {111, 81});
    const Size pan = m_pan->getContentSize();
    // Added after the contents, so it is drawn over them.
    addSprite(m_pan, "V13_TeaMk_Tapeli_2.png", {pan.width / 2, pan.height / 2});
    m_panStream = addStream(m_pan, {0, 71});
}

void TeaMaking_View13::buildToolsAndKettle() {
    Layer* game = m_frame.gameLayer();
    for (int t = 1; t <= kToolCount; ++t) {
        Sprite* panelTool =
            addSprite(game, kToolPictures[t - 1], kToolHomes[t - 1] + kToolAway, kToolZ[t - 1]);
        // A tool stays deaf to touches until PanelToolcome has brought it to its home.
        panelTool->setOpacity(kWaiting);
        m_tools[std::size_t(t - 1)] = panelTool;
    }
    m_toolSpoon = addSprite(tool(SugarTool), "V13_UseTool_SugarSpoon.png", {114, 159});
    const Size spoon = m_toolSpoon->getContentSize();
    addSprite(m_toolSpoon, "V13_SugarInSpoon.png", {spoon.width / 2, spoon.height / 2});
    m_jugWater = cooking::addParticle(tool(Jug), "JugWaterPart.plist", {11, 162});
    // Grouped particles move along with their emitter, so the water already falling follows the
    // jug as it swings.
    m_jugWater->setPositionType(ParticleSystem::PositionType::Grouped);
    m_leavesParticle = cooking::addParticle(tool(Leaves), "TeaPattiParti.plist", {65, 133});
    // A second spoon, on the game layer, is what the finger carries; the one on the sugar tool is
    // hidden meanwhile, so the tool itself can stay in its place.
    m_carriedSpoon = addSprite(game, "V13_UseTool_SugarSpoon.png", kParked, 10);
    addSprite(m_carriedSpoon, "V13_SugarInSpoon.png", {spoon.width / 2, spoon.height / 2});
    m_sugarParticle = cooking::addParticle(m_carriedSpoon, "SugarParticle.plist", {28, 36}, 30);
    m_kettle = addSprite(game, "V13_TeaMk_Kitli.png", {1316, 578});
    m_kettle->setOpacity(kWaiting);
    m_lid = addSprite(m_kettle, "V13_TeaMk_Dhakan.png", kLidLeft);
    m_lid->setOpacity(kWaiting);
    m_kettleStream = addStream(m_kettle, kStreamLeft);
    // The kettle has its own strainer picture, invisible until dropStrainer swaps the carried one
    // for it.
    m_kettleStrainer = addSprite(m_kettle, "V13_TeaMk_PnlTool_Garni.png", {157, 230});
    m_kettleStrainer->setOpacity(0);
    m_strainerLeaves = addSprite(m_kettleStrainer, "V13_TeaPatti.png", {91, 52});
    m_strainerLeaves->setOpacity(0);
    m_strainerLeaves->setScale(0.7f);
    // pourPan moves the cups by 1000 towards each other, which leaves them at x 133 and 497. Their
    // opacity is not set here: a new sprite is fully opaque, and that value, 255, is kCupEmpty.
    const Vec2 cupStarts[] = {{-867, 541}, {1497, 545}};
    for (int k = 1; k <= 2; ++k) {
        Sprite* c = addSprite(game, "V13_TeaMk_Cup.png", cupStarts[k - 1]);
        m_cups[std::size_t(k - 1)] = c;
        Sprite* tea = addSprite(c, "V13_TeaMk_TeaInCup.png", {121, 123});
        tea->setScale(0);
        // With the anchor at the bottom edge, scaling the tea from 0 to 1 makes it rise from the
        // bottom of the cup, and drinking lowers it the same way.
        tea->setAnchorPoint({0.5f, 0});
        m_cupTea[std::size_t(k - 1)] = tea;
        addSprite(c, "V13_TeaMk_Cup_Top.png", {120, 145});
        m_cupSteam[std::size_t(k - 1)] = cooking::addParticle(c, "TeaSmokPart.plist", {123, 140});
    }
}

void TeaMaking_View13::Random_Vocal() {
    m_frame.randomVocal();
}

void TeaMaking_View13::ViewStart() {
    play(sounds::kPanelEntry);
    // The stove arrives first, then the pan. The 0.5 s delay covers the pan's move, so the first
    // tool enters once both stand still.
    m_stove->runAction(Sequence::create(
        EaseBackOut::create(MoveBy::create(0.5f, {1000, 0})), call([this] {
            play(sounds::kToolEntry);
            m_pan->runAction(EaseBackOut::create(MoveBy::create(0.5f, {-1000, 0})));
        }),
        DelayTime::create(0.5f), call([this] { PanelToolcome(); })));
}

// Brings in the tool that m_currentTool names, so callers set that field first. The tool becomes
// ready on arrival, not before.
void TeaMaking_View13::PanelToolcome() {
    play(sounds::kPanelEntry);
    Sprite* t = tool(m_currentTool);
    t->runAction(Sequence::create(
        EaseBackOut::create(MoveTo::create(0.5f, kToolHomes[m_currentTool - 1])), call([this, t] {
            // Hand kinds 1 to 3 equal the tool numbers, but 4 is the pan gesture, so the sugar
            // tool has to ask for 6.
            CallHandIndication(m_currentTool == SugarTool ? 6 : m_currentTool);
            t->setOpacity(kReady);
        })));
}

// Matches the opacity exactly. The stages differ by one step (255, 254, 253, 252), which the eye
// cannot tell apart, so fading a cup or setting another opacity on it would lose its stage.
int TeaMaking_View13::firstCupAt(std::uint8_t stage) const {
    for (int k = 1; k <= 2; ++k) {
        if (cup(k)->getOpacity() == stage) return k;
    }
    return 0;
}

// Kinds 1 to 3 show a tool going to its target, 4 the pan to the strainer, 5 the kettle to an
// empty cup, 6 the sugar to a poured cup; 7 puts the tap hint on a sugared cup. The old gesture is
// stopped first, so two loops never pull the hand at once.
void TeaMaking_View13::CallHandIndication(int kind) {
    m_hand->stopAllActions();
    const Vec2 pan = m_pan->getPosition();
    switch (kind) {
        case 1:
        case 2:
            cooking::loopGesture(m_hand, {kToolHomes[kind - 1], pan});
            break;
        case 3:
            cooking::loopGesture(m_hand, {kToolHomes[2], kStrainerPlace});
            break;
        case 4:
            cooking::loopGesture(m_hand, {pan, kStrainerPlace});
            break;
        case 5:
        case 6: {
            const Vec2 start = kind == 5 ? m_kettle->getPosition() : kToolHomes[3];
            const int k = firstCupAt(kind == 5 ? kCupEmpty : kCupPoured);
            if (k == 0) {
                m_hand->setPosition(start);  // nothing to point at: the hand stands still
            } else {
                cooking::loopGesture(m_hand, {start, cup(k)->getPosition()});
            }
            break;
        }
        case 7:
            // With no sugared cup the tap hint is left as it is.
            if (const int k = firstCupAt(kCupSugared)) {
                m_frame.tapHint()->setPosition(cup(k)->getPosition() + Vec2(0, 50));
                m_frame.tapHint()->setVisible(true);
            }
            break;
        default:
            break;
    }
}

void TeaMaking_View13::began(const levels::LevelTouch& t) {
    const Vec2 p = t.game;
    const Vec2 level = t.level;
    // The Next button is tested in level coordinates, the parts of the game in those of the game
    // layer.
    if (m_next->isVisible() && levels::isReady(m_next) && levels::contains(m_next, level)) {
        cooking::pressNext(m_frame, m_next, &CupCakeMaking_View13::createScene);
    }
    if (levels::isReady(tool(m_currentTool)) && levels::contains(tool(m_currentTool), p)) {
        pickTool(p);
    }
    Sprite* tapHint = m_frame.tapHint();
    // The two stove buttons and the lid share one tap hint as their touch area, and readiness
    // decides which of them a tap means. Each handler sets its part back to kWaiting at once and
    // readies the next one after a delay, so one touch cannot run through several steps.
    if (levels::isReady(m_onButton) && levels::contains(tapHint, p)) stoveOn();
    if (levels::isReady(m_offButton) && levels::contains(tapHint, p)) stoveOff();
    if (levels::isReady(m_lid) && levels::contains(tapHint, p)) liftLid();
    if (levels::isReady(m_pan) && levels::contains(m_pan, p)) {
        TapSound();
        cooking::stopHand(m_hand);
        m_pan->setTag(levels::kDragged);
    }
    if (levels::isReady(m_kettle) && levels::contains(m_kettle, p)) {
        TapSound();
        cooking::stopHand(m_hand);
        m_kettle->setTag(levels::kDragged);
        // Lifts the kettle above the cups, which were added after it. It stays there until both
        // cups are poured.
        m_kettle->setLocalZOrder(2);
    }
    // One cup per touch, since m_drinkingCup can hold just one.
    if (cup(1)->getOpacity() == kCupSugared && levels::contains(cup(1), p)) {
        drink(1);
    } else if (cup(2)->getOpacity() == kCupSugared && levels::contains(cup(2), p)) {
        drink(2);
    }
}

void TeaMaking_View13::moved(const levels::LevelTouch& t) {
    const Vec2 p = t.game;
    if (levels::isDragged(tool(m_currentTool))) {
        dragTool(p);
    } else if (levels::isDragged(m_pan)) {
        dragPan(p);
    } else if (levels::isDragged(m_kettle)) {
        dragKettle(p);
    }
}

// Works from the tags alone. A part that reached its target had its tag cleared in moved, so
// lifting the finger then does nothing to it.
void TeaMaking_View13::ended(const levels::LevelTouch&) {
    if (levels::isDragged(tool(m_currentTool))) {
        releaseTool();
    } else if (levels::isDragged(m_pan)) {
        m_pan->setTag(levels::kNotDragged);
        m_frame.lockInput(kReleaseLock);
        play(sounds::kPanelExit);
        m_pan->runAction(Sequence::create(EaseBackIn::create(MoveTo::create(0.5f, kPanReturn)),
                                          call([this] { CallHandIndication(4); })));
    } else if (levels::isDragged(m_kettle)) {
        m_kettle->setTag(levels::kNotDragged);
        m_frame.lockInput(kReleaseLock);
        play(sounds::kPanelExit);
        m_kettle->runAction(Sequence::create(EaseBackIn::create(MoveTo::create(0.5f, kKettleHome)),
                                             call([this] { CallHandIndication(5); })));
    }
    // False again if the cup was emptied while the finger was still down, and then there is
    // nothing left to stop.
    if (m_drinking) stopDrinking();
}

// Brewing.

void TeaMaking_View13::pickTool(Vec2 p) {
    TapSound();
    cooking::stopHand(m_hand);
    Sprite* t = tool(m_currentTool);
    t->setTag(levels::kDragged);
    if (m_currentTool == Jug || m_currentTool == Leaves) {
        const float first = m_currentTool == Jug ? -120.0f : -100.0f;
        // Tips past the final angle and swings back: the jug ends at -120 + 30 = -90 degrees, the
        // leaves at -100 + 30 = -70.
        t->runAction(Sequence::create(EaseBackOut::create(RotateBy::create(0.5f, first)),
                                      EaseBackOut::create(RotateBy::create(0.5f, 30))));
    } else if (m_currentTool == SugarTool) {
        m_toolSpoon->setVisible(false);
        m_carriedSpoon->setPosition(p + kLift);
    }
}

void TeaMaking_View13::dragTool(Vec2 p) {
    Sprite* t = tool(m_currentTool);
    Sprite* hit = m_frame.hitSprite();
    switch (m_currentTool) {
        case Jug:
        case Leaves:
            t->setPosition(p);
            hit->setPosition(p + kJugHit);
            // The tag is cleared on contact, so later moves of the same touch neither drag the
            // tool nor start the step again.
            if (!meets(hit, kPanTarget)) return;
            t->setTag(levels::kNotDragged);
            m_currentTool == Jug ? dropJug() : dropLeaves();
            return;
        case Strainer:
            t->setPosition(p + kLift);
            hit->setPosition(p + kLift);
            if (!meets(hit, kKettleTarget)) return;
            t->setTag(levels::kNotDragged);
            dropStrainer();
            return;
        default:
            // The sugar tool carries the drag tag, but what moves is the loose spoon.
            m_carriedSpoon->setPosition(p + kLift);
            hit->setPosition(p + kSpoonHit);
            for (int k = 1; k <= 2; ++k) {
                // A cup that already has its sugar is no longer at kCupPoured and is passed over.
                if (cup(k)->getOpacity() == kCupPoured && levels::overlaps(hit, cup(k))) {
                    t->setTag(levels::kNotDragged);
                    dropSugar(k);
                    return;
                }
            }
            return;
    }
}

void TeaMaking_View13::releaseTool() {
    Sprite* t = tool(m_currentTool);
    if (m_currentTool == Jug || m_currentTool == Leaves) {
        // The tilt from pickTool may still be running and would fight the turn back to 0. This
        // must come before the move home is started below, or it would cancel that as well.
        t->stopAllActions();
        t->runAction(EaseBackIn::create(RotateTo::create(0.3f, 0)));
    } else if (m_currentTool == SugarTool) {
        // On reaching home the loose spoon gives way to the tool's own one, then jumps to its
        // parking place with a zero-length move.
        m_carriedSpoon->runAction(
            Sequence::create(EaseBackIn::create(MoveTo::create(0.5f, kToolHomes[3])), call([this] {
                                 m_toolSpoon->setVisible(true);
                                 CallHandIndication(6);
                             }),
                             MoveTo::create(0, kParked)));
    }
    m_frame.lockInput(kReleaseLock);
    t->setTag(levels::kNotDragged);
    play(sounds::kPanelExit);
    t->runAction(Sequence::create(
        EaseBackIn::create(MoveTo::create(0.5f, kToolHomes[m_currentTool - 1])), call([this] {
            // The sugar spoon's sequence above already gives its own hint.
            if (m_currentTool != SugarTool) {
                CallHandIndication(m_currentTool);
            }
        })));
}

void TeaMaking_View13::dropJug() {
    Sprite* jug = tool(Jug);
    // Set to waiting at once, so the jug cannot be picked up again during the pour.
    jug->setOpacity(kWaiting);
    jug->runAction(Sequence::create(
        MoveTo::create(0.5f, {450, 845}), call([this, jug] {
            play(kPourWater, true);
            m_jugWater->resetSystem();
            jug->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.8f, {-140, 0}), MoveBy::create(0.8f, {140, 0}))));
            // The water sets the length of the pour: 0.5 s to half size, then 2 s to full size.
            // Its last callback ends the sound, the particles and the jug's swing.
            m_water->runAction(Sequence::create(
                EaseBackOut::create(ScaleTo::create(0.5f, 0.5f)), ScaleTo::create(2.0f, 1.0f),
                call([this, jug] {
                    m_jugWater->stopSystem();
                    stopEffects();
                    cooking::praise(m_frame, kPraiseAtPan);
                    // The swing repeats forever, so it has to be stopped before the jug can turn
                    // upright and leave.
                    jug->stopAllActions();
                    jug->runAction(Sequence::create(
                        EaseBackIn::create(RotateTo::create(0.3f, 0)), call([this, jug] {
                            jug->runAction(Sequence::create(
                                MoveTo::create(0.5f, {-1000, jug->getPositionY()}), call([this] {
                                    m_currentTool = Leaves;
                                    PanelToolcome();
                                })));
                        })));
                })));
        })));
}

void TeaMaking_View13::dropLeaves() {
    Sprite* leaves = tool(Leaves);
    // m_currentTool stays at Leaves until the lid is off, and this opacity keeps the tool branch
    // of began idle through the stove steps.
    leaves->setOpacity(kWaiting);
    leaves->setPosition(380, 785);
    play("TeaFalling.mp3", true);
    m_leavesParticle->resetSystem();
    cooking::rock(leaves, 15);
    // The 3 s fade of the leaves in the pan is the clock for this step, as the water's growth is
    // for the jug.
    m_leaves->runAction(Sequence::create(
        FadeTo::create(3.0f, 255), call([this, leaves] {
            m_leavesParticle->stopSystem();
            stopEffects();
            cooking::praise(m_frame, kPraiseAtPan);
            leaves->stopAllActions();
            leaves->runAction(Sequence::create(
                EaseBackIn::create(RotateTo::create(0.3f, 0)), call([this, leaves] {
                    leaves->runAction(Sequence::create(
                        MoveTo::create(0.5f, {-1000, leaves->getPositionY()}), call([this] {
                            // From here on the stove button is live, and the tap hint shown next
                            // to it marks where to tap.
                            m_onButton->setOpacity(kReady);
                            m_frame.tapHint()->setPosition(390, 461);
                            m_frame.tapHint()->setVisible(true);
                        })));
                })));
        })));
}

void TeaMaking_View13::stoveOn() {
    m_onButton->setOpacity(kWaiting);
    play("ToastMachineSound.mp3");
    m_frame.tapHint()->setVisible(false);
    // The background serves as a timer: it stays in place through the scene, and the
    // stopAllActions calls here are made on other sprites, so they do not cut the delays.
    m_frame.background()->runAction(Sequence::create(
        DelayTime::create(0.5f), call([this] {
            m_panSteam->runAction(Sequence::create(DelayTime::create(0.5f),
                                                   call([this] { m_panSteam->resetSystem(); })));
            play("spa_steam machine.mp3", true);
            m_tea->runAction(FadeTo::create(6.0f, 255));
        }),
        DelayTime::create(6.0f), call([this] {
            m_water->setOpacity(0);
            m_leaves->setOpacity(0);
            m_offButton->setOpacity(kReady);
            m_frame.tapHint()->setPosition(255, 462);
            m_frame.tapHint()->setVisible(true);
        })));
}

void TeaMaking_View13::stoveOff() {
    stopEffects();
    m_offButton->setOpacity(kWaiting);
    TapSound();
    m_frame.tapHint()->setVisible(false);
    cooking::praise(m_frame, {321, 646});
    m_frame.background()->runAction(Sequence::create(
        DelayTime::create(0.8f), call([this] {
            play(sounds::kPanelExit);
            m_stove->runAction(EaseBackIn::create(MoveBy::create(0.5f, {1500, 0})));
            // The pan leaves with the stove but is kept; dropStrainer brings it back for pouring.
            m_pan->runAction(EaseBackIn::create(MoveBy::create(0.5f, {1500, 0})));
        }),
        DelayTime::create(0.5f), call([this] {
            play(sounds::kPanelEntry);
            m_kettle->runAction(
                Sequence::create(EaseBackIn::create(MoveTo::create(0.5f, {316, 578})), call([this] {
                                     m_lid->setOpacity(kReady);
                                     m_frame.tapHint()->setPosition(306, 659);
                                     m_frame.tapHint()->setVisible(true);
                                 })));
        })));
}

void TeaMaking_View13::liftLid() {
    stopEffects();
    m_lid->setOpacity(kWaiting);
    TapSound();
    m_frame.tapHint()->setVisible(false);
    m_lid->runAction(Sequence::create(
        DelayTime::create(0.5f), call([] { play(sounds::kPanelEntry); }),
        Spawn::create(JumpBy::create(0.5f, {0, 0}, 50, 1), MoveTo::create(0.5f, {392, 57})),
        call([this] {
            m_currentTool = Strainer;
            PanelToolcome();
        })));
}

void TeaMaking_View13::dropStrainer() {
    // Opacity 0 both hides the carried strainer and keeps it from being picked again, though it
    // remains m_currentTool.
    tool(Strainer)->setOpacity(0);
    m_kettleStrainer->setOpacity(kReady);
    cooking::praise(m_frame, {305, 682}, /*vocal=*/false);
    m_pan->setScale(0.7f);
    m_pan->runAction(
        Sequence::create(EaseBackOut::create(MoveTo::create(0.5f, kPanReturn)), call([this] {
                             CallHandIndication(4);
                             // Ready only after the pan has arrived, so it cannot be grabbed on
                             // its way in.
                             m_pan->setOpacity(kReady);
                         })));
}

void TeaMaking_View13::dragPan(Vec2 p) {
    m_pan->setPosition(p + kLift);
    // The tested point is level with the pan's centre and 80 to its left, the side that tips over
    // the kettle.
    m_frame.hitSprite()->setPosition(p + kPanHit);
    if (!meets(m_frame.hitSprite(), kKettleTarget)) return;
    m_pan->setTag(levels::kNotDragged);
    m_pan->setOpacity(kWaiting);
    pourPan();
}

void TeaMaking_View13::pourPan() {
    // Read before the pan rises to y 821, so that it can leave at the height where it was dropped.
    const float dropY = m_pan->getPositionY();
    m_pan->runAction(Sequence::create(
        Spawn::create(RotateBy::create(0.5f, -45), MoveTo::create(0.5f, {417, 821})), call([this] {
            play(kPourWater, true);
            m_panStream->setVisible(true);
            // For the same 3 s the leaves gather in the strainer and the tea fades from the pan;
            // the delay below waits for both.
            m_strainerLeaves->runAction(FadeTo::create(3.0f, 255));
            m_tea->runAction(FadeTo::create(3.0f, 0));
        }),
        DelayTime::create(3.0f), call([this] {
            stopEffects();
            m_panStream->setVisible(false);
            cooking::praise(m_frame, {303, 668});
        }),
        EaseBackIn::create(RotateTo::create(0.5f, 0)),
        EaseBackIn::create(MoveTo::create(0.5f, {1500, dropY})), call([this] {
            m_kettleStrainer->runAction(Sequence::create(
                MoveBy::create(0.3f, {0, 30}), MoveBy::create(0.5f, {-1000, 0}), Hide::create()));
            m_lid->runAction(Sequence::create(DelayTime::create(0.5f),
                                              call([] { play(sounds::kPanelEntry); }),
                                              Spawn::create(JumpBy::create(0.5f, {0, 0}, 100, 1),
                                                            MoveTo::create(0.5f, kLidLeft))));
        }),
        DelayTime::create(1.0f), call([this] {
            m_kettle->runAction(Sequence::create(MoveTo::create(0.5f, kKettleHome),
                                                 DelayTime::create(0.5f), call([this] {
                                                     CallHandIndication(5);
                                                     m_kettle->setOpacity(kReady);
                                                 })));
            play(sounds::kToolEntry);
            cup(1)->runAction(MoveBy::create(0.5f, {1000, 0}));
            cup(2)->runAction(MoveBy::create(0.5f, {-1000, 0}));
        })));
}

// Cups, sugar and drinking.

void TeaMaking_View13::dragKettle(Vec2 p) {
    m_kettle->setPosition(p);
    m_frame.hitSprite()->setPosition(p);
    for (int k = 1; k <= 2; ++k) {
        if (cup(k)->getOpacity() == kCupEmpty && levels::overlaps(m_frame.hitSprite(), cup(k))) {
            // The return keeps one move from pouring into both cups when the hit sprite overlaps
            // the two.
            pourKettle(k);
            return;
        }
    }
}

void TeaMaking_View13::pourKettle(int k) {
    // The stage changes when the pour starts, not when it ends, so this cup is no longer a target
    // for the kettle.
    cup(k)->setOpacity(kCupPoured);
    m_kettle->setTag(levels::kNotDragged);
    m_kettle->setOpacity(kWaiting);
    const bool right = k == 2;
    // Flipping mirrors the kettle's own picture but not its children, so the stream and the lid
    // are moved to the other side by hand.
    m_kettle->setFlippedX(right);
    m_kettleStream->setPosition(right ? Vec2(369, 217) : kStreamLeft);
    m_lid->setPosition(right ? Vec2(178, 201) : kLidLeft);
    const float turn = right ? 75.0f : -75.0f;
    const Vec2 pourAt = right ? Vec2(324, 820) : Vec2(285, 820);
    Sprite* tea = m_cupTea[std::size_t(k - 1)];
    m_kettle->runAction(Sequence::create(
        Spawn::create(EaseBackIn::create(RotateTo::create(0.5f, turn)),
                      MoveTo::create(0.5f, pourAt)),
        call([this, tea] {
            m_kettleStream->setVisible(true);
            play(kPourWater, true);
            tea->runAction(ScaleTo::create(3.0f, 1.0f));
        }),
        DelayTime::create(3.0f), call([this, k] {
            m_cupSteam[std::size_t(k - 1)]->resetSystem();
            stopEffects();
            cooking::praise(m_frame, cup(k)->getPosition());
            m_kettleStream->setVisible(false);
        }),
        EaseBackOut::create(RotateTo::create(0.5f, 0)), MoveTo::create(0.5f, kKettleHome),
        call([this, right] {
            // Sugar comes in after this test, so two filled cups are both still at exactly
            // kCupPoured here. With cup 2 poured first, cup 1 is still 255: the kettle is turned
            // back below and offered again.
            if (cup(1)->getOpacity() == kCupPoured && cup(2)->getOpacity() == kCupPoured) {
                m_kettle->setLocalZOrder(0);
                play(sounds::kToolEntry);
                m_kettle->runAction(Sequence::create(
                    EaseBackIn::create(MoveTo::create(0.5f, {-1500, m_kettle->getPositionY()})),
                    call([this] {
                        m_currentTool = SugarTool;
                        PanelToolcome();
                    })));
                return;
            }
            if (right) {
                m_kettle->setFlippedX(false);
                m_kettleStream->setPosition(kStreamLeft);
                m_lid->setPosition(kLidLeft);
            }
            CallHandIndication(5);
            m_kettle->setOpacity(kReady);
        })));
}

void TeaMaking_View13::dropSugar(int k) {
    // Marked at once, so the spoon cannot choose this cup a second time.
    cup(k)->setOpacity(kCupSugared);
    tool(SugarTool)->setOpacity(kWaiting);
    const Vec2 over = cup(k)->getPosition() + Vec2(75, 220);
    m_carriedSpoon->runAction(Sequence::create(
        MoveTo::create(0.5f, over), call([this] {
            cooking::rock(m_carriedSpoon);
            m_sugarParticle->resetSystem();
            play("maker_pouring_sugar.mp3", true);
        }),
        DelayTime::create(2.0f), call([this, k] {
            m_sugarParticle->stopSystem();
            stopEffects();
            cooking::praise(m_frame, cup(k)->getPosition());
            // Ends the rocking, which can leave the spoon at an angle, hence the reset to 0. The
            // sequence now running is dropped too, but this is its last step, and the way home is
            // started afterwards as a new one.
            m_carriedSpoon->stopAllActions();
            m_carriedSpoon->setRotation(0);
            m_carriedSpoon->runAction(Sequence::create(
                DelayTime::create(0.5f), EaseBackIn::create(MoveTo::create(0.5f, kToolHomes[3])),
                call([this] {
                    m_toolSpoon->setVisible(true);
                    sugarEndTest();
                }),
                MoveTo::create(0, kParked)));
        })));
}

// Runs after each spoonful, once the spoon is back home. With both cups sugared the tool leaves
// and the tap hint moves to a cup; otherwise the tool is made ready again.
void TeaMaking_View13::sugarEndTest() {
    if (cup(1)->getOpacity() == kCupSugared && cup(2)->getOpacity() == kCupSugared) {
        play(sounds::kToolEntry);
        tool(SugarTool)->runAction(
            Sequence::create(EaseBackIn::create(MoveBy::create(0.5f, {-1000, 0})),
                             call([this] { CallHandIndication(7); })));
        return;
    }
    tool(SugarTool)->setOpacity(kReady);
    CallHandIndication(6);
}

void TeaMaking_View13::drink(int k) {
    m_frame.tapHint()->setVisible(false);
    m_drinkingCup = k;
    play("drink.mp3", true);
    m_drinking = true;
    // The repeating tick runs on the tea sprite itself, so stopping that sprite's actions is
    // enough to pause the drinking.
    m_cupTea[std::size_t(k - 1)]->runAction(RepeatForever::create(
        Sequence::create(call([this] { drinkTick(); }), DelayTime::create(kDrinkTickSeconds))));
}

void TeaMaking_View13::drinkTick() {
    const int k = m_drinkingCup;
    Sprite* tea = m_cupTea[std::size_t(k - 1)];
    // Until the tea is used up, a tick does no more than wear it down.
    if (!levels::wearScale(tea, 0.01, 0.1)) return;
    m_cupSteam[std::size_t(k - 1)]->stopSystem();
    stopEffects();
    tea->stopAllActions();
    tea->setScale(0);
    cup(k)->setOpacity(kCupDrunk);
    // Cleared here because the finger may still be down; ended would otherwise stop the drinking a
    // second time.
    m_drinking = false;
    cooking::praise(m_frame, cup(k)->getPosition());
    if (cup(1)->getOpacity() == kCupDrunk && cup(2)->getOpacity() == kCupDrunk) {
        m_frame.background()->runAction(Sequence::create(DelayTime::create(0.5f), call([this] {
                                                             play(sounds::kCheer);
                                                             m_frame.fallingStars()->resetSystem();
                                                             m_next->setVisible(true);
                                                         })));
        return;
    }
    CallHandIndication(7);
}

// The tea keeps its scale and the cup its kCupSugared stage, so the next press on the cup goes on
// from the level already reached.
void TeaMaking_View13::stopDrinking() {
    m_drinking = false;
    stopEffects();
    m_cupTea[std::size_t(m_drinkingCup - 1)]->stopAllActions();
    CallHandIndication(7);
}
