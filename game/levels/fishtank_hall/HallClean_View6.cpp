/*
 * Runs a room-tidying level as a chain of steps, where finishing one step makes the next one
 * touchable: trash, toy box, toys, fallen flower, crooked slot, six tools in turn, four popups,
 * then decoration. State lives mostly in the sprites: an opacity of kReady lets a sprite answer a
 * touch, kWaiting holds it back, and the kDragged tag marks what the finger carries. Touches go to
 * an open popup first and otherwise to the scene's handlers, which test those marks. m_task counts
 * work within a step and is entered anew at each step. The frame, its hit sprite and its
 * indicators are shared by the steps, so init() sets up the frame before building anything on it.
 */
#include "game/levels/fishtank_hall/HallClean_View6.hpp"

#include <algorithm>

#include "game/app/Globals.hpp"
#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelLayout.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/SpiderBrush.hpp"
#include "game/levels/common/ToolMoves.hpp"
#include "game/levels/common/TowelWipe.hpp"
#include "game/levels/common/Wear.hpp"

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

// Trash and toys.
constexpr Vec2 kDustbinHome{559, 112};
// Entry k-1 is both the home of trash piece k and the place of indicator k, so reordering this
// list moves the two together.
constexpr Vec2 kTrashHomes[] = {{471, 101}, {378, 69},  {287, 99},  {53, 121},
                                {48, 203},  {200, 223}, {298, 200}, {450, 469}};
constexpr Vec2 kBinCopyPositions[] = {{76, 115}, {69, 114}, {62, 125}, {78, 134},
                                      {77, 134}, {82, 136}, {83, 112}, {82, 136}};
constexpr Vec2 kToyHomes[] = {{170, 81},  {524, 317}, {579, 149},
                              {590, 285}, {352, 444}, {420, 404}};
constexpr Vec2 kBoxedToyPositions[] = {{130, 73}, {127, 64}, {131, 76},
                                       {132, 61}, {137, 75}, {147, 62}};
constexpr int kPieceZ = 1;
constexpr int kTrashReleasedZ = 2;  // above the pieces still waiting
constexpr Vec2 kArrowOverDustbin{555, 246};
constexpr Vec2 kArrowOverToyBox{208, 496};
constexpr Vec2 kToyBoxHint{242, 416};

// The hall.
constexpr Vec2 kChimneyFirePosition{304, 514};
// Slot k belongs to decoration category k. The third slot is anchored at its top edge, so its y of
// 885 is where it hangs from, not its middle.
constexpr Vec2 kSlotPositions[] = {{318, 243}, {320, 80}, {304, 885}, {212, 422}, {311, 404}};
constexpr int kSlotZ[] = {1, 0, 0, 0, 0};
constexpr float kCrookedTilt = 30;
constexpr Vec2 kFallenFlowerHome{405, 230};
constexpr float kFallenTilt = -90;
constexpr Vec2 kWatchPosition{572, 1046};
constexpr Vec2 kChimneyCrackPosition{299, 702};
constexpr Vec2 kChimneyDustPositions[] = {{402, 804}, {403, 587}, {198, 583}};
constexpr Vec2 kToyBoxPosition{197, 425};
constexpr Vec2 kStandingFlowerPosition{64, 472};
constexpr Vec2 kSilhouettePosition{559, 470};
constexpr Vec2 kLeftPotPosition{67, 353};
constexpr Vec2 kRightPotPosition{559, 353};
constexpr Vec2 kSidePotCrackPosition{559, 343};
constexpr Vec2 kSofaCrackPosition{329, 333};
constexpr Vec2 kSofaDirtPositions[] = {{445, 306}, {203, 306}};
constexpr Vec2 kTowelDirtPositions[] = {{573, 674}, {68, 683}, {138, 712}, {483, 714}};
constexpr Vec2 kSpiderPositions[] = {{470, 870}, {573, 1032}, {149, 886}};
// Three drops for each chimney dust patch, in the order of kChimneyDustPositions: the patch at y
// 804 has drops at 849, 812 and 776. spray() ends on a count of drops shown, so the goal passed to
// it must not exceed the entries here.
constexpr Vec2 kChimneyDrops[] = {{408, 849}, {408, 812}, {405, 776}, {410, 630}, {407, 597},
                                  {405, 557}, {190, 629}, {194, 591}, {196, 555}};
// Eleven drops over two stains: the five with x from 161 to 248 lie around the stain at 203, the
// six from 402 to 489 around the one at 445.
constexpr Vec2 kSofaDrops[] = {{161, 293}, {188, 319}, {229, 331}, {413, 337},
                               {449, 328}, {474, 313}, {489, 291}, {402, 311},
                               {455, 297}, {210, 331}, {248, 314}};
// Both places are 21 above the side pots' positions: the pots are at y 353, the particles at 374.
constexpr Vec2 kCategoryFivePlaces[] = {{69, 374}, {566, 374}};

// Hints and praise places.
constexpr Vec2 kCrookedHint{282, 818};
constexpr Vec2 kCrookedPraise{304, 805};  // the straightened slot, 80 lower
constexpr Vec2 kSofaCrackHint{360, 337};
constexpr Vec2 kWatchHint{568, 1038};
constexpr Vec2 kChimneyHint{319, 645};
constexpr Vec2 kSidePotHint{575, 326};

// Scene tools.
struct HallTool {
    const char* picture;
    Vec2 home;
    float baseScale;
    float hitScale;
    Vec2 exit;
};
// Row t-1 belongs to tool t, and the rows are also the playing order, since toolDone() moves on to
// t+1. Each spray has to come before the towel for the same surface, because the towel wipes off
// the drops that the spray has shown.
constexpr HallTool kTools[] = {
    {"V1_Towel.png", {499, 385}, 1.0f, 1.0f, {1500, 0}},
    {"V1_Spider_Machine.png", {200, 252}, 1.0f, 1.0f, {-1000, 0}},
    {"V1_WaterSprey_1.png", {509, 400}, 0.6f, 1.5f, {-1000, 0}},
    {"V1_Towel.png", {498, 386}, 0.8f, 1.5f, {1500, 0}},
    {"V1_WaterSprey_1.png", {508, 400}, 0.6f, 1.5f, {-1000, 0}},
    {"V1_Towel.png", {498, 386}, 0.8f, 1.5f, {1500, 0}},
};
// Holds the towel 50 above the finger so that the finger does not cover it. The fallen flower is
// carried with the same offset.
constexpr Vec2 kTowelGrip{0, 50};
// The spray's working point is up and to the left of the finger, where the bottle itself is held
// by kSprayGrip. With the finger at (400, 300) the hit sprite is at (330, 400) and the bottle at
// (400, 350).
constexpr Vec2 kSprayHit{-70, 100};
constexpr Vec2 kSprayGrip{0, 50};
// A towel's dirt is worked while at least 10 opaque and cleared at 10 (the dry towel: one step
// per event).
constexpr std::uint8_t kWorkableFrom = 10;
constexpr levels::OpacityWear kTowelDirtWear{/*step=*/1, kWorkableFrom, /*clearAt=*/10};
// How much opacity one working event takes off. Going from 255 down to 10 would take 49 events at
// this step of 5, but 245 at the sofa's step of 1.
constexpr std::uint8_t kChimneyDustStep = 5;
constexpr std::uint8_t kSofaDirtStep = 1;
constexpr float kRubSeconds = 0.8f;
constexpr Vec2 kChimneySprayPraise{305, 714};
constexpr Vec2 kSofaSprayPraise{318, 323};

}  // namespace

Scene* HallClean_View6::createScene() {
    return levels::wrapLevelInScene<HallClean_View6>();
}

// The frame must begin first, because the build methods take their parent from gameLayer(). If the
// base layer fails, nothing is built and the caller gets false.
bool HallClean_View6::init() {
    if (!Layer::init()) return false;
    m_frame.begin(this);
    buildHall();
    buildTools();
    buildPopups();

    Node* game = m_frame.gameLayer();
    m_deco.build(game, levels::DecorationLook{"MainToolButton_6.png", "V6_MainPanelThumb_%d.png",
                                              "V6_SubThumb_1_%d.png", "V6_SubThumb_%d_%d.png",
                                              /*buttonZ=*/15, /*sidePanelZ=*/15,
                                              /*categoryZ=*/15, /*subPanelZ=*/16});

    m_frame.addHitSprite();
    m_frame.addRoundIndicators();
    // The round indicators have to exist before they can be shown. They are numbered from 1 like
    // the pieces, while the position arrays start at 0.
    for (int k = 1; k <= kTrashCount; ++k) {
        m_frame.showIndicator(k, kTrashHomes[k - 1], /*delaySeconds=*/2.0f);
    }
    m_frame.addArrowHint(kArrowOverDustbin);
    m_frame.addTapHint({371, 919});
    for (std::size_t i = 0; i < m_categoryFiveParticles.size(); ++i) {
        auto* particle = ParticleSystem::create("ToolCompletePart_1.plist");
        particle->setPosition(kCategoryFivePlaces[i]);
        game->addChild(particle, 15);
        // A particle system can start emitting as soon as it is created, so it is stopped here and
        // stays quiet until praise() restarts it with resetSystem().
        particle->stopSystem();
        m_categoryFiveParticles[i] = particle;
    }
    m_frame.addPraiseParticle({320, 550}, /*globalZ=*/15);
    m_frame.addFallingStars(screenSize.width < screenSize.height ? Vec2(320, 1068)
                                                                 : Vec2(568, 820));

    levels::scheduleViewStart(this);
    m_frame.addBlackStrip();
    keepBeginPointWhileBusy();
    levels::bindLevelInput(this);
    return true;
}

void HallClean_View6::buildHall() {
    Node* game = m_frame.gameLayer();
    m_background = m_frame.addBackground("V6_Background.png");
    auto* fire = ParticleSystem::create("ChimniFirePart.plist");
    fire->setPosition(kChimneyFirePosition);
    game->addChild(fire, 0);
    fire->resetSystem();
    // Slots 4 and 5 stay hidden until a design is chosen for them, as applyDesign() makes its slot
    // visible. The slots start as kWaiting because kReady on a slot later means that it has been
    // decorated, and the level ends when that holds for the five of them.
    for (int k = 1; k <= kSlotCount; ++k) {
        Sprite* slot = addSprite(game, pictureName("V6_UseItms_%d_1.png", k), kSlotPositions[k - 1],
                                 kSlotZ[k - 1]);
        slot->setOpacity(kWaiting);
        slot->setVisible(k <= 3);
        m_slots[std::size_t(k - 1)] = slot;
    }
    // With the anchor at the middle of the top edge, the tilt and the later straightening swing
    // the picture about the point it hangs from instead of about its centre.
    m_slots[2]->setAnchorPoint({0.5f, 1.0f});
    m_slots[2]->setRotation(kCrookedTilt);
    m_fallenFlower = addSprite(game, "V6_Pot_Flower.png", kFallenFlowerHome, 1);
    m_fallenFlower->setOpacity(kWaiting);
    m_fallenFlower->setRotation(kFallenTilt);
    m_watch = addSprite(game, "V6_Watch_1.png", kWatchPosition);
    m_watch->setOpacity(kWaiting);
    m_toys.addPieces(game, "V6_Box_Floor_Itm_%d.png", kToyHomes, kPieceZ);
    m_chimneyCrack = addSprite(game, "V6_Chimny_Crack.png", kChimneyCrackPosition);
    m_chimneyCrack->setOpacity(kWaiting);
    // Unlike the cracks, the dust is not set to kWaiting here: spray() takes a patch that is still
    // ready as dry, and uses kWaiting to mark it as wetted.
    for (int n = 1; n <= kChimneyDustCount; ++n) {
        m_chimneyDust[std::size_t(n - 1)] =
            addSprite(game, "V6_Chimny_Dust.png", kChimneyDustPositions[n - 1]);
    }
    // The third patch is on the left of the chimney, at x 198, facing the two near x 402, so the
    // one picture is mirrored for it.
    m_chimneyDust[2]->setFlippedX(true);
    m_toyBox = addSprite(game, "V6_ToyBox_1.png", kToyBoxPosition);
    m_toyBox->setOpacity(kWaiting);
    m_toys.adoptContainer(m_toyBox, kBoxedToyPositions, "V6_ToyBox_Front.png");
    m_toys.hideCopyOnLanding = true;
    // countTo() stays false until the sixth toy has landed, so the flower step starts once, from
    // the last landing.
    m_toys.onBinned = [this](int) {
        if (!m_task.countTo(kToyCount)) return;
        Random_Vocal();
        enterPotFlower();
    };
    m_standingFlower = addSprite(game, "V6_Pot_Flower.png", kStandingFlowerPosition);
    m_flowerSilhouette = addSprite(game, "V6_Pot_Flower.png", kSilhouettePosition);
    m_flowerSilhouette->setVisible(false);
    // The blink starts while the silhouette is still hidden and goes on until movedPotFlower()
    // stops it. Showing and hiding the silhouette during a drag therefore needs no restart of the
    // action.
    levels::blinkDark(m_flowerSilhouette, 0.5f, /*light=*/100);
    m_leftPot = addSprite(game, "V6_Pot.png", kLeftPotPosition);
    m_rightPot = addSprite(game, "V6_Pot.png", kRightPotPosition);
    m_sidePotCrack = addSprite(game, "V6_SidePotCrack.png", kSidePotCrackPosition);
    m_sidePotCrack->setOpacity(kWaiting);
    m_sofaCrack = addSprite(game, "V6_Sofa_Crack.png", kSofaCrackPosition, 1);
    m_sofaCrack->setOpacity(kWaiting);
    for (int n = 1; n <= kSofaDirtCount; ++n) {
        m_sofaDirt[std::size_t(n - 1)] =
            addSprite(game, pictureName("V6_Sofa_Dirt_%d.png", n), kSofaDirtPositions[n - 1], 1);
    }
    for (int n = 1; n <= kTowelDirtCount; ++n) {
        m_towelDirt[std::size_t(n - 1)] =
            addSprite(game, pictureName("V6_TowelDirt_%d.png", n), kTowelDirtPositions[n - 1]);
    }
    for (int n = 1; n <= kSpiderCount; ++n) {
        m_spiders[std::size_t(n - 1)] =
            addSprite(game, pictureName("V6_Spider_%d.png", n), kSpiderPositions[n - 1], 3);
    }
    // Both sets of drops are at depth 4, over the dust and stains at 0 and 1 and under the tools
    // at 5, so a towel passes in front of the drops it wipes.
    m_chimneyDrops.build(game, kChimneyDrops, "Sv_WaterDrop.png", /*z=*/4);
    m_sofaDrops.build(game, kSofaDrops, "Sv_WaterDrop.png", /*z=*/4);
    m_trash.addPieces(game, "V6_DustbinItm_%d.png", kTrashHomes, kPieceZ);
    m_trash.releaseZ = kTrashReleasedZ;
    m_trash.hideCopyOnLanding = true;
    m_trash.addDustbin(game, kDustbinHome, kBinCopyPositions);
    // The last of the eight pieces sends the dustbin away, and the toy box step is entered from
    // the second callback of leave(), not directly from here.
    m_trash.onBinned = [this](int) {
        if (!m_task.countTo(kTrashCount)) return;
        Random_Vocal();
        m_trash.leave([] {}, [this] { enterToyBox(); }, /*hideCopies=*/true);
    };
}

void HallClean_View6::buildTools() {
    Node* game = m_frame.gameLayer();
    for (int t = 1; t <= kToolCount; ++t) {
        const HallTool& row = kTools[t - 1];
        // Tools are built 1000 to the right of home, outside the hall: the first towel starts at
        // (1499, 385) and slides to (499, 385) in bringTool(). Until it arrives, kWaiting keeps
        // beganTool() from picking it up.
        Sprite* s = addSprite(game, row.picture, row.home + Vec2(1000, 0), 5);
        s->setOpacity(kWaiting);
        s->setScale(row.baseScale);
        levels::pulseAbove(s, row.baseScale);
        m_tools[std::size_t(t - 1)] = s;
    }
    // With this anchor the machine's position is its lower right corner, so its home of (200, 252)
    // and the drag positions refer to that corner.
    tool(SpiderMachine)->setAnchorPoint({1, 0});
    m_dustParticle = ParticleSystem::create("DustParticle.plist");
    m_dustParticle->setPosition(kParked);
    m_dustParticle->setScale(levels::panelScale());
    game->addChild(m_dustParticle, 5);
    m_dustParticle->stopSystem();
    m_whiteDust = ParticleSystem::create("WhiteDustParticle.plist");
    m_whiteDust->setPosition(kParked);
    game->addChild(m_whiteDust, 5);
    m_whiteDust->stopSystem();
    // Each spray particle is a child of its bottle, so it follows the drag without being moved
    // itself. Index 0 is the chimney spray and 1 the sofa spray; beganTool() and endedTool()
    // choose by the same order.
    const int sprays[] = {ChimneySpray, SofaSpray};
    for (std::size_t i = 0; i < 2; ++i) {
        auto* particle = ParticleSystem::create("spraying.plist");
        particle->setPosition(12, 169);
        tool(sprays[i])->addChild(particle, 0);
        particle->stopSystem();
        m_sprayParticles[i] = particle;
    }
}

// The last callback of each host links the popups into a chain: sofa, clock, chimney, side pot,
// then decoration. The callback before it changes the hall to show the repaired thing. To add or
// move a popup, relink these callbacks, since no other list holds the order.
void HallClean_View6::buildPopups() {
    m_sofa.build(this, popupHost(
                           kSofaCrackPosition,
                           [this] {
                               m_sofaCrack->setVisible(false);
                               m_sofaCrack->setOpacity(0);
                           },
                           [this] { makeTriggerReady(m_watch, kWatchHint); }));
    m_clock.build(this, popupHost(
                            kWatchPosition, [this] { m_watch->setTexture("V6_Watch_2.png"); },
                            [this] { makeTriggerReady(m_chimneyCrack, kChimneyHint); }));
    m_chimney.build(this, popupHost(
                              kChimneyCrackPosition, [this] { m_chimneyCrack->setVisible(false); },
                              [this] { makeTriggerReady(m_sidePotCrack, kSidePotHint); }));
    m_pot.build(this, popupHost(
                          kSidePotCrackPosition, [this] { m_sidePotCrack->setVisible(false); },
                          [this] { enterDecoration(); }));
}

// Builds what a popup needs to act on the hall. The host keeps a pointer to m_frame and callbacks
// that capture this layer, so it must not outlive the layer. The trigger position is captured by
// value, which lets the closing praise appear where the popup was opened from.
HallPopupHost HallClean_View6::popupHost(Vec2 trigger, std::function<void()> finished,
                                         std::function<void()> next) {
    HallPopupHost host;
    host.frame = &m_frame;
    host.praise = [this](Vec2 at) { praise(at); };
    host.finished = std::move(finished);
    host.closed = [this, trigger] {
        praise(trigger);
        Random_Vocal();
    };
    host.next = std::move(next);
    return host;
}

// Setting the opacity to kReady is what lets beganTriggers() open the popup; the tap hint only
// shows the player where to touch.
void HallClean_View6::makeTriggerReady(Sprite* trigger, Vec2 hint) {
    trigger->setOpacity(kReady);
    m_frame.tapHint()->setPosition(hint);
    m_frame.tapHint()->setVisible(true);
}

void HallClean_View6::ViewStart() {
    enterTrash();
}

void HallClean_View6::Random_Vocal() {
    m_frame.randomVocal();
}

// When the level is done the point is ignored, which is why applyDesign() can pass (0, 0).
void HallClean_View6::Tool_Complete_Particle(Vec2 point, bool levelDone) {
    if (levelDone) {
        m_frame.completeLevel();
    } else {
        praise(point);
    }
}

// While category 5 is the chosen one, every praise fires its two particles at the pots.
void HallClean_View6::praise(Vec2 at) {
    if (m_chosenCategory != 5) {
        m_frame.praiseAt(at);
        return;
    }
    play(levels::sounds::kPraise);
    for (ParticleSystem* particle : m_categoryFiveParticles) particle->resetSystem();
}

// ---- Touches ----

void HallClean_View6::began(const levels::LevelTouch& t) {
    // An open sofa, clock or chimney popup takes the touch whole. Its point is converted through
    // the popup's own point(), as the popups do not work in the hall's coordinates.
    if (m_sofa.isOpen()) {
        m_sofa.began(m_sofa.point(t.touch));
        return;
    }
    if (m_clock.isOpen()) {
        m_clock.began(m_clock.point(t.touch));
        return;
    }
    if (m_chimney.isOpen()) {
        m_chimney.began(m_chimney.point(t.touch));
        return;
    }
    if (m_pot.isOpen()) m_pot.began(m_pot.point(t.touch));  // the scene's tests still run
    const Vec2 p = t.game;
    // The tests of every step run on each touch. What keeps a later step from answering early is
    // the state of its sprites, so a sprite must not be made ready before its step is entered.
    m_trash.pickUp(p, m_frame);
    beganToyBox(p);
    m_toys.pickUp(p, m_frame);
    beganPotFlower(p);
    beganCrookedSlot(p);
    // The callback reads m_chosenCategory, which is stored after chooseCategory() returns. It
    // therefore has to run later than the call itself; run inside it, it would bring in the panel
    // of the category chosen before.
    if (const int k = m_deco.chooseCategory(p, m_frame, [this] { SubPanelcome(); }); k != 0) {
        m_chosenCategory = k;
    }
    if (m_deco.pressMainToolButton(p, m_frame)) m_deco.reopenSidePanel();
    beganTool(p);
    beganTriggers(p);
}

void HallClean_View6::moved(const levels::LevelTouch& t) {
    if (m_sofa.isOpen()) return m_sofa.moved(m_sofa.point(t.touch));
    if (m_clock.isOpen()) return m_clock.moved(m_clock.point(t.touch));
    if (m_chimney.isOpen()) return m_chimney.moved(m_chimney.point(t.touch));
    if (m_pot.isOpen()) return m_pot.moved(m_pot.point(t.touch));
    m_trash.drag(t.game, m_frame);
    m_toys.drag(t.game, m_frame);
    movedPotFlower(t.game);
    movedTool(t.game);
}

void HallClean_View6::ended(const levels::LevelTouch& t) {
    if (m_sofa.isOpen()) return m_sofa.ended();
    if (m_clock.isOpen()) return m_clock.ended();
    if (m_chimney.isOpen()) return m_chimney.ended();
    if (m_pot.isOpen()) return m_pot.ended();
    m_trash.release(m_frame);
    endedTool();
    m_toys.release(m_frame);
    endedPotFlower();
    // The design is looked up from where the touch began as well as where it is now, and
    // applyDesign() runs if takeDesign() accepts the result for the chosen category.
    const int n = m_deco.designAt(t.touch, m_beginPoint, m_currentPoint, m_frame);
    if (m_deco.takeDesign(n, m_chosenCategory, m_frame)) applyDesign(m_chosenCategory, n);
}

// ---- Trash, toy box, toys, pot flower, crooked slot ----

void HallClean_View6::enterTrash() {
    m_task.enter(Task::Trash);
    m_trash.comeIn(nullptr);
}

void HallClean_View6::enterToyBox() {
    m_task.enter(Task::ToyBox);
    m_frame.tapHint()->setPosition(kToyBoxHint);
    m_frame.tapHint()->setVisible(true);
    m_toyBox->setOpacity(kReady);
}

void HallClean_View6::beganToyBox(Vec2 p) {
    if (!contains(m_toyBox, p) || !isReady(m_toyBox)) return;
    play("Washing mashine door close.mp3");
    // Back to kWaiting at once, so a second tap during the 0.3 s before the toys step cannot start
    // it again.
    m_toyBox->setOpacity(kWaiting);
    m_frame.tapHint()->setVisible(false);
    // The background serves as a timer here and in movedPotFlower(). Its actions are not stopped
    // anywhere in this class, while stopAllActions() on a tool or on the silhouette would also
    // drop a pending step change.
    m_background->runAction(
        Sequence::create(DelayTime::create(0.3f), CallFunc::create([this] { enterToys(); })));
}

// Opens the box: the picture changes and the front rim is shown, so that toys can go in behind it.
// The toys are made ready here, so they cannot be dragged while the box is still closed.
void HallClean_View6::enterToys() {
    m_task.enter(Task::Toys);
    m_toyBox->setTexture("V6_ToyBox_2.png");
    m_toys.rim()->setVisible(true);
    praise(m_toyBox->getPosition());
    Random_Vocal();
    m_frame.arrowHint()->setPosition(kArrowOverToyBox);
    for (int k = 1; k <= kToyCount; ++k) {
        m_toys.piece(k)->setOpacity(kReady);
        m_frame.showIndicator(k, kToyHomes[k - 1], 0);
    }
}

void HallClean_View6::enterPotFlower() {
    m_task.enter(Task::PotFlower);
    m_fallenFlower->setOpacity(kReady);
    m_frame.showIndicator(1, kFallenFlowerHome, 0);
}

// Picks up the flower: depth 10 lifts it over the tools, it turns upright from its -90 degrees in
// 0.3 s, and the silhouette appears as the target.
void HallClean_View6::beganPotFlower(Vec2 p) {
    if (!contains(m_fallenFlower, p) || !isReady(m_fallenFlower)) return;
    play(levels::sounds::kTap);
    m_fallenFlower->setLocalZOrder(10);
    m_fallenFlower->setTag(kDragged);
    m_frame.hideIndicators();
    m_fallenFlower->runAction(RotateTo::create(0.3f, 0));
    m_flowerSilhouette->setVisible(true);
}

void HallClean_View6::movedPotFlower(Vec2 p) {
    if (!isDragged(m_fallenFlower)) return;
    Sprite* hit = m_frame.hitSprite();
    m_fallenFlower->setPosition(p + kTowelGrip);
    hit->setPosition(p + kTowelGrip);
    // Touching the silhouette completes the step in mid-drag, without a release. With the finger
    // at (559, 420) the flower is exactly on the silhouette at (559, 470), but any overlap on the
    // way there is enough.
    if (!overlaps(hit, m_flowerSilhouette)) return;
    // Dropping the tag makes the remaining moves and the release do nothing, so the flower is not
    // sent back to the floor after it has landed.
    m_fallenFlower->setTag(kNotDragged);
    m_fallenFlower->setOpacity(kCleared);
    // The silhouette itself becomes the standing flower: the carried one is set to kCleared, the
    // blink is stopped, and the tint fades to white, which shows the picture in its own colours.
    // The next step waits the same 0.5 s.
    m_flowerSilhouette->stopAllActions();
    m_flowerSilhouette->runAction(TintTo::create(0.5f, 255, 255, 255));
    praise(kSilhouettePosition);
    Random_Vocal();
    m_background->runAction(Sequence::create(DelayTime::create(0.5f),
                                             CallFunc::create([this] { enterCrookedSlot(); })));
}

void HallClean_View6::endedPotFlower() {
    if (!isDragged(m_fallenFlower)) return;
    // Input is locked for 0.6 s, a little longer than the 0.5 s return, so the flower cannot be
    // grabbed on its way back.
    m_frame.lockInput(0.6f);
    m_fallenFlower->setTag(kNotDragged);
    m_flowerSilhouette->setVisible(false);
    m_fallenFlower->runAction(Sequence::create(
        Spawn::create(RotateTo::create(0.5f, kFallenTilt), MoveTo::create(0.5f, kFallenFlowerHome)),
        CallFunc::create([this] { m_frame.showIndicator(1, kFallenFlowerHome, 0); })));
}

void HallClean_View6::enterCrookedSlot() {
    m_task.enter(Task::CrookedSlot);
    m_frame.tapHint()->setPosition(kCrookedHint);
    m_frame.tapHint()->setVisible(true);
    m_slots[2]->setOpacity(kReady);
}

void HallClean_View6::beganCrookedSlot(Vec2 p) {
    Sprite* slot = m_slots[2];
    if (m_straightened || !contains(slot, p) || !isReady(slot)) return;
    m_straightened = true;
    play(levels::sounds::kTap);
    m_frame.tapHint()->setVisible(false);
    // Besides ending the tap, this takes back the kReady that applyDesign() later reads as
    // decorated. Left ready, this slot would count towards the end of the level before a design
    // had been chosen for it.
    slot->setOpacity(kWaiting);
    // The slot waits 0.3 s, then turns upright in 0.5 s, so praise and the first tool come 0.8 s
    // after the tap.
    slot->runAction(Sequence::create(
        DelayTime::create(0.3f), CallFunc::create([] { play("Washing mashine door open.mp3"); }),
        RotateTo::create(0.5f, 0), CallFunc::create([this] {
            praise(kCrookedPraise);
            Random_Vocal();
            enterTools();
        })));
}

// ---- Scene tools ----

void HallClean_View6::enterTools() {
    m_task.enter(Task::Tools);
    m_currentTool = Towel;
    bringTool(Towel);
}

// Expects t from 1 to kToolCount. The tool turns ready only when its one-second slide ends, so it
// cannot be caught while moving.
void HallClean_View6::bringTool(int t) {
    Sprite* s = tool(t);
    play(levels::sounds::kToolEntry);
    // The pulse keeps running while it comes in.
    s->runAction(Sequence::create(EaseBackInOut::create(MoveTo::create(1.0f, kTools[t - 1].home)),
                                  CallFunc::create([s] { s->setOpacity(kReady); })));
}

void HallClean_View6::beganTool(Vec2 p) {
    Sprite* s = tool(m_currentTool);
    if (!contains(s, p) || !isReady(s)) return;
    const HallTool& row = kTools[m_currentTool - 1];
    play(levels::sounds::kTap);
    s->setTag(kDragged);
    // Ends the pulse that runs while the tool rests. The scale is set again right after, because
    // the pulse may have been stopped at some size between its extremes.
    s->stopAllActions();
    s->setScale(row.baseScale);
    Sprite* hit = m_frame.hitSprite();
    hit->setScale(1.0f);
    hit->setScale(row.hitScale);
    // Indicators are put back on the spots still to do, so a tool picked up again does not point
    // at finished ones. The sprays ask for ready spots only, because a wetted patch is still there
    // but needs no more spraying.
    switch (m_currentTool) {
        case Towel:
            m_frame.showIndicatorsOnSpotsLeft(m_towelDirt);
            break;
        case SpiderMachine:
            m_frame.showIndicatorsOnSpotsLeft(m_spiders);
            break;
        case ChimneySpray:
            m_frame.showIndicatorsOnSpotsLeft(m_chimneyDust, /*onlyReady=*/true);
            break;
        case ChimneyTowel:
            m_frame.showIndicatorsOnSpotsLeft(m_chimneyDust);
            break;
        case SofaSpray:
            m_frame.showIndicatorsOnSpotsLeft(m_sofaDirt, /*onlyReady=*/true);
            break;
        default:
            m_frame.showIndicatorsOnSpotsLeft(m_sofaDirt);
            break;
    }
    // Three effects start with a spray: its particle, the looping sound and a picture loop of
    // three frames at 0.2 s, or 0.6 s a round. endedTool() has to stop them again.
    if (m_currentTool == ChimneySpray || m_currentTool == SofaSpray) {
        m_sprayParticles[m_currentTool == ChimneySpray ? 0 : 1]->resetSystem();
        play("spray.mp3", /*loop=*/true);
        auto* frames = Animation::create();
        for (int f = 1; f <= 3; ++f) {
            frames->addSpriteFrameWithFile(pictureName("V1_WaterSprey_%d.png", f));
        }
        frames->setDelayPerUnit(0.2f);
        s->runAction(RepeatForever::create(Animate::create(frames)));
    }
}

void HallClean_View6::movedTool(Vec2 p) {
    if (!isDragged(tool(m_currentTool))) return;
    switch (m_currentTool) {
        case Towel:
            wipeTowelDirt(p);
            break;
        case SpiderMachine:
            brushSpiders(p);
            break;
        case ChimneySpray:
            spray(p, m_chimneyDust, m_chimneyDrops, kChimneyDropCount, kChimneySprayPraise);
            break;
        case ChimneyTowel:
            towelWet(p, m_chimneyDust, m_chimneyDrops, kChimneyDustStep, kChimneyDustCount);
            break;
        case SofaSpray:
            spray(p, m_sofaDirt, m_sofaDrops, kSofaDropCount, kSofaSprayPraise);
            break;
        default:
            towelWet(p, m_sofaDirt, m_sofaDrops, kSofaDirtStep, kSofaDirtCount);
            break;
    }
}

void HallClean_View6::wipeTowelDirt(Vec2 p) {
    const levels::TowelWipe wipe{tool(Towel), m_frame.hitSprite(), m_dustParticle, m_towelDirt};
    wipe.follow(p + kTowelGrip);
    // Only the first workable spot is worked in one event; the rub is gated on the particle.
    wipe.wearSpots(
        {m_dustParticle, kRubSeconds, kTowelDirtWear, /*firstOnly=*/true},
        [this](int n) { m_frame.hideIndicator(n); },
        [this](int n) {
            // Praise comes before parking, as it reads the spot's position. Parking then takes the
            // cleared spot out of the towel's reach.
            Sprite* dirt = m_towelDirt[std::size_t(n - 1)];
            praise(dirt->getPosition());
            dirt->setPosition(kParked);
            if (m_task.count() < kTowelDirtCount) return;
            AudioEngine::instance().stopAllEffects();
            Random_Vocal();
            toolDone();
        });
}

void HallClean_View6::brushSpiders(Vec2 p) {
    Sprite* machine = tool(SpiderMachine);
    const levels::SpiderBrush brush{machine, m_frame.hitSprite(), m_whiteDust, m_spiders};
    brush.follow(p);
    brush.brush(
        m_background, [this](int n) { m_frame.hideIndicator(n); },
        [this, brush, machine](int n) {
            Sprite* spider = m_spiders[std::size_t(n - 1)];
            praise(spider->getPosition());
            spider->setPosition(kParked);
            if (!brush.allCleared() || !isDragged(machine)) return;
            Random_Vocal();
            machine->stopAllActions();
            machine->setRotation(0);
            toolDone();
        });
}

void HallClean_View6::spray(Vec2 p, std::span<Sprite* const> dirt, levels::WaterDrops& drops,
                            int goal, Vec2 praiseAt) {
    Sprite* hit = m_frame.hitSprite();
    hit->setPosition(p + kSprayHit);
    tool(m_currentTool)->setPosition(p + kSprayGrip);
    for (std::size_t i = 0; i < dirt.size(); ++i) {
        if (!isReady(dirt[i]) || !overlaps(hit, dirt[i])) continue;
        dirt[i]->setOpacity(kWaiting);  // wetted
        m_frame.hideIndicator(int(i + 1));
    }
    // Starts from the stored count, so the test below also works when this event shows no new
    // drop. With 6 counted and two drops newly shown, count() runs twice and progress becomes 8.
    // Wetting the dust does not count; the drops alone decide when the spraying ends.
    int progress = m_task.progress();
    for (int shown = drops.showTouched(hit); shown > 0; --shown) progress = m_task.count();
    if (progress < goal) return;
    AudioEngine::instance().stopAllEffects();
    praise(praiseAt);
    Random_Vocal();
    toolDone();
}

void HallClean_View6::towelWet(Vec2 p, std::span<Sprite* const> dirt, levels::WaterDrops& drops,
                               std::uint8_t step, int goal) {
    Sprite* hit = m_frame.hitSprite();
    const levels::TowelWipe wipe{tool(m_currentTool), hit, nullptr, dirt};
    wipe.follow(p + kTowelGrip);
    // Drops vanish wherever the towel passes, even where no dirt is being worn, and are not
    // counted. The step is measured by cleared spots.
    drops.hideTouched(hit);
    // Only the first workable spot is worked in one event; the rub is gated on the hit sprite.
    wipe.wearSpots(
        {hit, kRubSeconds, {step, kWorkableFrom, 10}, /*firstOnly=*/true},
        [this](int n) { m_frame.hideIndicator(n); },
        [this, dirt, &drops, goal](int n) {
            Sprite* spot = dirt[std::size_t(n - 1)];
            praise(spot->getPosition());
            spot->setPosition(kParked);
            if (m_task.count() < goal) return;
            // The last spot can clear while drops the towel missed are still showing, so the rest
            // are hidden together.
            drops.hideAll();
            AudioEngine::instance().stopAllEffects();
            Random_Vocal();
            toolDone();
        });
}

// The number is copied into t because m_currentTool changes inside the callback. Entering Tools
// again starts the count afresh, so the spots of one tool do not count for the next. For example,
// tool 3 brings tool 4, and tool 6 leads on to the sofa crack.
void HallClean_View6::toolDone() {
    const int t = m_currentTool;
    levels::sendToolAway(tool(t), kTools[t - 1].exit, [this, t] {
        m_task.enter(Task::Tools);
        if (t < kToolCount) {
            m_currentTool = t + 1;
            bringTool(m_currentTool);
            return;
        }
        m_task.enter(Task::SofaPopup);
        makeTriggerReady(m_sofaCrack, kSofaCrackHint);
    });
}

// Undoes what beganTool() and the drag set up, then puts the tool straight back at home. Progress
// is kept, so the player can pick the tool up and go on.
void HallClean_View6::endedTool() {
    Sprite* s = tool(m_currentTool);
    if (!isDragged(s)) return;
    m_frame.hideIndicators();
    if (m_currentTool == ChimneySpray || m_currentTool == SofaSpray) {
        m_sprayParticles[m_currentTool == ChimneySpray ? 0 : 1]->stopSystem();
        // Stopping the animation leaves whichever frame was showing, so the resting picture is put
        // back by hand.
        s->setTexture("V1_WaterSprey_1.png");
        s->stopAllActions();
        AudioEngine::instance().stopAllEffects();
    } else if (m_currentTool == SpiderMachine) {
        s->setFlippedX(false);
        s->stopAllActions();
        s->setRotation(0);
    }
    s->setTag(kNotDragged);
    s->setPosition(kTools[m_currentTool - 1].home);
    // The hit sprite is shared by the steps, so it is moved away from the places where the tool
    // was working.
    m_frame.hitSprite()->setPosition(kParked);
    levels::pulseAbove(s, s->getScale());
}

// ---- Popups ----

void HallClean_View6::beganTriggers(Vec2 p) {
    struct Trigger {
        Sprite* sprite;
        void (HallClean_View6::*open)();
    };
    const Trigger triggers[] = {{m_sofaCrack, &HallClean_View6::SofaPopupOpen},
                                {m_watch, &HallClean_View6::ClockPopupOpen},
                                {m_chimneyCrack, &HallClean_View6::ChimanyPopupOpen},
                                {m_sidePotCrack, &HallClean_View6::PotPopupOpen}};
    for (const Trigger& trigger : triggers) {
        if (!contains(trigger.sprite, p) || !isReady(trigger.sprite)) continue;
        play(levels::sounds::kTap);
        // Makes the trigger unready before its popup opens, so another tap on it does not open the
        // popup again.
        trigger.sprite->setOpacity(kWaiting);
        m_frame.tapHint()->setVisible(false);
        (this->*trigger.open)();
    }
}

// Every opening starts its popup at step 1 with the progress counter at 0: what a popup
// counted never carries into the next one.
void HallClean_View6::SofaPopupOpen() {
    m_task.enter(Task::SofaPopup);
    m_sofa.open();
}

void HallClean_View6::ClockPopupOpen() {
    m_task.enter(Task::ClockPopup);
    m_clock.open();
}

void HallClean_View6::ChimanyPopupOpen() {
    m_task.enter(Task::ChimneyPopup);
    m_chimney.open();
}

void HallClean_View6::PotPopupOpen() {
    m_task.enter(Task::PotPopup);
    m_pot.open();
}

// ---- Decoration ----

void HallClean_View6::enterDecoration() {
    m_task.enter(Task::Decoration);
    m_deco.openSidePanelWithoutLock(1.0f, levels::PanelOpening::Slide);
}

void HallClean_View6::SubPanelcome() {
    m_deco.bringSubPanelIn(m_chosenCategory, m_frame);
}

// Expects a category from 1 to 5, as it is used as an index less one. Category 5 with design 2
// puts V6_UseItms_5_2.png on m_slots[4]. Categories 4 and 5 first hide the toy box or the pots and
// flowers, whose places the new pictures take.
void HallClean_View6::applyDesign(int category, int design) {
    if (category == 4) m_toyBox->setVisible(false);
    if (category == 5) {
        for (Sprite* s : {m_standingFlower, m_leftPot, m_flowerSilhouette, m_rightPot}) {
            s->setVisible(false);
        }
    }
    Sprite* slot = m_slots[std::size_t(category - 1)];
    slot->setVisible(true);
    slot->setTexture(pictureName("V6_UseItms_%d_%d.png", category, design));
    praise(slot->getPosition());
    Random_Vocal();
    // Marks the slot as decorated, which must come before the test below or the last of the five
    // choices would not complete the level. Designs can still be changed afterwards; m_levelDone
    // keeps the ending from running twice.
    slot->setOpacity(kReady);
    if (m_levelDone || !levels::allReady(m_slots)) return;
    m_levelDone = true;
    Tool_Complete_Particle({0, 0}, true);
    m_frame.openSettingPanel();
}
