/*
 * Runs a room level as a chain of stages: straighten the chandelier, bin the trash, work through
 * the cleaning tools, decorate the slots, then assemble a piano and play it. Building creates the
 * sprites up front, hidden, parked or off screen, and m_task decides which stage receives a touch.
 * A stage starts the next through a callback or a delayed action on m_background. Sprite opacity
 * doubles as state: kReady means an object may react, kWaiting that it may not yet or no longer.
 * The level is stored as complete at the first piano key press, not when the piano is assembled.
 */
#include "game/levels/rooms/RoomClean_View2.hpp"

#include <algorithm>

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelLayout.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/Marks.hpp"
#include "game/levels/common/SilhouetteItems.hpp"
#include "game/levels/common/Sprites.hpp"
#include "game/levels/common/ToolCatalogue.hpp"
#include "game/levels/common/Wear.hpp"

using namespace platform;
using levels::addRow;
using levels::addSprite;
using levels::kCleared;
using levels::kDragged;
using levels::kNotDragged;
using levels::kParked;
using levels::kReady;
using levels::kWaiting;
using levels::pictureName;
using levels::play;

namespace {

constexpr Vec2 kDustbinHome{493, 113};
// Indexed by piece number minus one, both for the pieces and for their round indicators, so it
// needs at least kTrashCount entries.
constexpr Vec2 kTrashHomes[] = {{74, 482},  {71, 260},  {278, 313}, {529, 357},
                                {496, 476}, {392, 504}, {230, 587}};
constexpr Vec2 kBinCopyPositions[] = {{76, 115}, {69, 114}, {62, 125}, {78, 134},
                                      {77, 134}, {82, 136}, {83, 112}};
constexpr int kTrashZ = 1;

constexpr Vec2 kToolHomes[] = {{393, 491}, {453, 532}, {406, 536}, {375, 488},
                               {424, 505}, {387, 468}, {354, 429}};
// The tools, in the order they are offered.
constexpr levels::ToolSpec kLoudIceTool = [] {
    // Copies the shared ice tool and switches one flag on, so other levels using kIceTool keep
    // their own behaviour.
    levels::ToolSpec t = levels::tools::kIceTool;
    t.stopsEffectsWhenDone = true;
    return t;
}();
// Paired by index with kToolHomes, so moving or inserting a tool here means the same change there
// and in the tool numbers used by setTargets.
constexpr levels::ToolSpec kToolSpecs[] = {
    {.picture = "V2_UseTool_Kuhadi.png",
     .hitOffset = {-65, 65},
     .toolOffset = {50, -30},
     .gateSeconds = 0.78f,
     .gateClip = "IceCrackSound.mp3",
     .stopsEffectsWhenDone = true},
    kLoudIceTool,
    levels::tools::kFloorWiper,
    levels::tools::kVacuum,
    levels::tools::kTowel,
    {.picture = "V2_UseTool_WaterJug.png",
     .hitOffset = {-150, 25},
     .toolOffset = {0, 50},
     .loopClip = "FountainSound.mp3",
     .stopsEffectsWhenDone = true},
    levels::tools::kWallTool,
};
// Ties the table to the count in the class: adding a tool without raising kToolCount stops the
// build.
static_assert(std::size(kToolSpecs) == RoomClean_View2::kToolCount);
constexpr int kToolZ = 5;

constexpr Vec2 kSlotPositions[] = {{323, 582}, {321, 652}, {330, 247}, {321, 1087}, {331, 753}};
// Indexed by category, like kSlotPositions. Category 5 at -1 draws behind the other slots, and
// categories 1 and 2 at 1 draw in front.
constexpr int kSlotZ[] = {1, 1, 0, 0, -1};
constexpr Vec2 kFloorDirtPositions[] = {{414, 238}, {319, 343}, {371, 532}};
constexpr Vec2 kFlowerDustPositions[] = {{481, 690}, {171, 685}};
constexpr Vec2 kPillowDustPositions[] = {{559, 745}, {57, 836}, {58, 670}};
constexpr Vec2 kPuddlePositions[] = {{505, 110}, {326, 436}, {160, 82}, {190, 236}};
// Coat j belongs to ice block j: the axe hooks use the block's number to find the coat, so both
// tables must keep the same order and length.
constexpr Vec2 kCoatPositions[] = {{167, 588}, {476, 588}};
constexpr Vec2 kIceBlockPositions[] = {{161, 570}, {478, 567}};
constexpr Vec2 kFloorIcePositions[] = {{458, 243}, {112, 345}, {546, 386}, {538, 511}, {121, 505}};
constexpr Vec2 kWallCrackPositions[] = {{482, 855}, {155, 839}, {64, 951},  {585, 553},
                                        {571, 865}, {65, 620},  {575, 667}, {75, 776}};
constexpr Vec2 kChandelierPosition{336, 1013};
constexpr float kChandelierTilt = -35;

// The piano waits 1000 to the right of its place at the same height, so its entry is a purely
// horizontal slide from 1306 to 306.
constexpr Vec2 kPianoStart{1306, 406};
constexpr Vec2 kPianoPlace{306, 406};
constexpr Vec2 kSilhouettePositions[] = {{321, 298}, {557, 382}, {217, 315},
                                         {192, 542}, {363, 635}, {369, 615}};
// The full piano is at 20 and is added first, so silhouettes at 19 show behind it and those at 20
// in front.
constexpr int kSilhouetteZ[] = {19, 19, 20, 20, 19, 20};
constexpr Vec2 kPieceHomes[] = {{90, 175}, {167, 48}, {539, 61}, {261, 170}, {472, 178}, {346, 35}};
// Piece 1, for example, waits at (90, 1675) and drops to (90, 175).
constexpr float kPieceRise = 1500;  // the pieces wait this far above their homes
constexpr int kPieceZ = 20;
constexpr int kDraggedPieceZ = 25;
constexpr Vec2 kBorderPosition{320, 265};
constexpr int kKeyZ = 21;
// Shared by both rows: white key 3 sits at x = 40 + 80 * 2 = 200 and black key 3 at 79 + 80 * 2 =
// 239, about midway between white keys 3 and 4.
constexpr float kKeySpacing = 80;
constexpr Vec2 kFirstWhiteKey{40, 242};
constexpr Vec2 kFirstBlackKey{79, 387};  // black keys hang down from here (anchor (0.5, 1))
constexpr float kFlashY = 838;

constexpr Vec2 kArrowHintPosition{493, 235};
constexpr Vec2 kTapHintPosition{371, 919};
constexpr float kFlyingCopyRise = 200;  // a flying decoration starts this far above the tap

}  // namespace

Scene* RoomClean_View2::createScene() {
    return levels::wrapLevelInScene<RoomClean_View2>();
}

bool RoomClean_View2::init() {
    if (!Layer::init()) return false;
    // movedPiece and endedPiece index m_pieces with m_draggedPiece - 1 before checking the tag, so
    // this must be a valid 1-based number even before the first pick-up.
    m_draggedPiece = 1;

    m_frame.begin(this);
    // Has to come before the decoration set-up below, which is handed the slots created here, and
    // before the main button callback can use m_background as its timer.
    buildRoom();
    buildTrashAndTools();
    m_deco.build(m_frame.gameLayer(),
                 levels::DecorationLook{"MainToolButton_2.png", "V2_MainPanelThumb_%d.png",
                                        "V2_SubThumb_1_%d.png", "V2_SubThumb_%d_%d.png",
                                        /*buttonZ=*/15, /*sidePanelZ=*/15, /*categoryZ=*/15,
                                        /*subPanelZ=*/15});
    m_deco.watchSlots(m_slots);
    m_deco.onDesignTaken = [this](int c, int n, float listY) { designTaken(c, n, listY); };
    // Once every slot is decorated, the main tool button brings the piano in.
    m_deco.onMainToolButton = [this] {
        // The button has two roles: with a slot still undecorated it reopens the side panel, and
        // afterwards it starts the piano stage half a second later.
        if (!m_deco.allDecorated()) {
            m_deco.reopenSidePanel();
            return;
        }
        m_background->runAction(
            Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { enterPiano(); })));
    };
    buildPiano();

    m_frame.addHitSprite();
    m_frame.addRoundIndicators();
    for (int k = 1; k <= kTrashCount; ++k) m_frame.indicator(k)->setPosition(kTrashHomes[k - 1]);
    m_frame.addArrowHint(kArrowHintPosition);
    m_frame.addTapHint(kTapHintPosition);
    m_frame.addPraiseParticle();

    levels::scheduleViewStart(this);
    m_frame.addBlackStrip();
    levels::bindLevelInput(this);
    return true;
}

void RoomClean_View2::buildRoom() {
    Node* game = m_frame.gameLayer();
    m_background = m_frame.addBackground("V2_Deco_Background.png");
    for (int c = 1; c <= kSlotCount; ++c) {
        Sprite* slot = addSprite(game, pictureName("V2_UseItms_%d_1.png", c), kSlotPositions[c - 1],
                                 kSlotZ[c - 1]);
        // Marks the slot as not yet decorated; designTaken changes it to kReady.
        slot->setOpacity(kWaiting);
        m_slots[std::size_t(c - 1)] = slot;
    }
    addRow(m_floorDirt, game, "V2_FloorDirt_%d.png", kFloorDirtPositions, 0);
    addRow(m_flowerDust, game, "V2_FlowerDust.png", kFlowerDustPositions, 1);
    addRow(m_pillowDust, game, "V2_PillowDust.png", kPillowDustPositions, 1);
    m_pillowDust[2]->setScale(0.8f);
    addRow(m_puddles, game, "V2_FloorWater_%d.png", kPuddlePositions, 0);
    // Coats and ice blocks share the same z, so adding the coats first makes the ice draw over
    // them.
    addRow(m_coats, game, "V2_Flower_Coat.png", kCoatPositions, 1);
    addRow(m_iceBlocks, game, "V2_HathodiIce_%d.png", kIceBlockPositions, 1);
    addRow(m_floorIce, game, "V2_FloorIce_%d.png", kFloorIcePositions, 1);
    addRow(m_wallCracks, game, "V2_WallCrack_%d.png", kWallCrackPositions, 1);
    m_chandelier = addSprite(game, "V2_Jumar_2.png", kChandelierPosition);
    m_chandelier->setOpacity(kWaiting);
    // With the anchor at the top middle, kChandelierPosition is the point it hangs from, and the
    // rotation swings it around that point instead of its centre.
    m_chandelier->setAnchorPoint({0.5f, 1.0f});
    m_chandelier->setRotation(kChandelierTilt);
}

void RoomClean_View2::buildTrashAndTools() {
    Node* game = m_frame.gameLayer();
    m_trash.addPieces(game, "V2_DustbinItm_%d.png", kTrashHomes, kTrashZ);
    m_tools.build(m_frame, game, kToolSpecs, kToolHomes, kToolZ);
    m_tools.tool(Axe)->setAnchorPoint({1.0f, 0.0f});
    m_jugParticle = ParticleSystem::create("JugWaterFlowPart.plist");
    // The position is in the jug's own coordinates because the particle is its child; the water
    // therefore follows the jug while it is dragged.
    m_jugParticle->setPosition(13, 48);
    m_tools.tool(WaterJug)->addChild(m_jugParticle, -1);
    // Particle systems emit as soon as they are created, so each one here is stopped until its
    // tool needs it.
    m_jugParticle->stopSystem();
    m_dustParticle = ParticleSystem::create("DustParticle.plist");
    m_dustParticle->setPosition(kParked);
    m_dustParticle->setScale(levels::panelScale());
    game->addChild(m_dustParticle, kToolZ);
    m_dustParticle->stopSystem();
    m_floorWaterParticle = ParticleSystem::create("FloorWaterPart.plist");
    m_floorWaterParticle->setPosition(kParked);
    game->addChild(m_floorWaterParticle, kToolZ);
    m_floorWaterParticle->stopSystem();

    // Tells each tool which marks it works on. The target's place in its row gives the 1-based j
    // that the hooks below receive.
    m_tools.setTargets(Axe, m_iceBlocks);
    m_tools.setTargets(IceTool, m_floorIce);
    m_tools.setTargets(FloorWiper, m_puddles);
    m_tools.setTargets(VacuumCleaner, m_floorDirt);
    m_tools.setTargets(Towel, m_pillowDust);
    m_tools.setTargets(WaterJug, m_flowerDust);
    m_tools.setTargets(WallTool, m_wallCracks);
    m_tools.setParticle(FloorWiper, m_floorWaterParticle);
    // The vacuum and the towel can share one dust particle because the tools are used one after
    // the other.
    m_tools.setParticle(VacuumCleaner, m_dustParticle);
    m_tools.setParticle(Towel, m_dustParticle);
    // The coat on an ice block wears and goes with it.
    m_tools.hooks.worn = [this](int t, int j, Sprite*) {
        if (t != Axe) return;
        Sprite* coat = m_coats[std::size_t(j - 1)];
        // The clamp matters because opacity is an unsigned byte: at 0, the subtraction gives -1,
        // which would be stored as 255 and make the worn coat fully opaque again.
        coat->setOpacity(std::uint8_t(std::max(0, int(coat->getOpacity()) - 1)));
    };
    // Once an ice block is gone its coat is moved off with it, even if wearing has not brought the
    // coat down to zero.
    m_tools.hooks.cleared = [this](int t, int j, Sprite*) {
        if (t != Axe) return;
        Sprite* coat = m_coats[std::size_t(j - 1)];
        coat->setPosition(kParked);
        coat->setOpacity(kCleared);
    };
    // The water runs for as long as the jug is held, whether or not it is over a target, so it is
    // driven by these hooks and not by setParticle.
    m_tools.hooks.picked = [this](int t) {
        if (t == WaterJug) m_jugParticle->resetSystem();
    };
    m_tools.hooks.released = [this](int t) {
        if (t == WaterJug) m_jugParticle->stopSystem();
    };
    m_tools.hooks.allDone = [this] { enterDecoration(); };

    m_trash.addDustbin(game, kDustbinHome, kBinCopyPositions);
    // countTo lets the code past only with the last piece. The tools then wait for the dustbin's
    // leave callback, so the two stages do not overlap.
    m_trash.onBinned = [this](int) {
        if (!m_task.countTo(kTrashCount)) return;
        Random_Vocal();
        m_trash.leave(
            nullptr, [this] { enterTools(); }, /*hideCopies=*/true);
    };
}

void RoomClean_View2::buildPiano() {
    Node* game = m_frame.gameLayer();
    m_fullPiano = addSprite(game, "V2_Full_Piano.png", kPianoStart, 20);
    for (int k = 1; k <= kPieceCount; ++k) {
        Sprite* shadow = addSprite(game, pictureName("V2_PianoUseItm_%d.png", k),
                                   kSilhouettePositions[k - 1], kSilhouetteZ[k - 1]);
        // Stays hidden until its piece is picked up; beganPiece shows it and endedPiece hides it
        // again if the piece misses.
        shadow->setVisible(false);
        levels::blinkDark(shadow, 0.5f, /*light=*/50);
        m_silhouettes[std::size_t(k - 1)] = shadow;
    }
    for (int k = 1; k <= kPieceCount; ++k) {
        Sprite* piece = addSprite(game, pictureName("V2_PianoPnlTool_%d.png", k),
                                  kPieceHomes[k - 1] + Vec2(0, kPieceRise), kPieceZ);
        // Keeps a piece from being picked up before it has dropped to its home, where enterPiano
        // marks it kReady.
        piece->setOpacity(kWaiting);
        m_pieces[std::size_t(k - 1)] = piece;
    }
    m_pianoBorder = addSprite(game, "V1_Piano_Border.png", kBorderPosition, 20);
    m_pianoBorder->setOpacity(0);
    for (int k = 1; k <= kWhiteKeyCount; ++k) {
        Sprite* key = addSprite(game, "V1_Piano_WhiteSwitch.png",
                                kFirstWhiteKey + Vec2(kKeySpacing * float(k - 1), 0), kKeyZ);
        // Invisible and also dead to touch: beganKeys demands kReady, which the key reaches when
        // the fade in showKeys ends.
        key->setOpacity(0);
        m_whiteKeys[std::size_t(k - 1)] = key;
    }
    for (int k = 1; k <= kBlackKeyCount; ++k) {
        Sprite* key = addSprite(game, "V1_Piano_BlackSwitch.png",
                                kFirstBlackKey + Vec2(kKeySpacing * float(k - 1), 0), kKeyZ);
        key->setOpacity(0);
        key->setAnchorPoint({0.5f, 1.0f});
        m_blackKeys[std::size_t(k - 1)] = key;
    }
}

void RoomClean_View2::ViewStart() {
    // Opens the level to touch. Until this runs, began ignores touches in the Start stage and the
    // chandelier is not marked kReady.
    m_task.enter(Task::Chandelier);
    m_frame.tapHint()->setVisible(true);
    m_chandelier->setOpacity(kReady);
}

void RoomClean_View2::Random_Vocal() {
    m_frame.randomVocal();
}

// ---- Chandelier and trash ----

void RoomClean_View2::beganChandelier(Vec2 p) {
    if (m_chandelier->getOpacity() != kReady || !m_chandelier->getBoundingBox().containsPoint(p)) {
        return;
    }
    m_frame.tapHint()->setVisible(false);
    // Taking the mark away at once makes a second tap during the swing do nothing, so the trash
    // stage is entered a single time.
    m_chandelier->setOpacity(kWaiting);
    play("Washing mashine door open.mp3");
    m_chandelier->runAction(RotateTo::create(0.5f, 0));
    // Runs on m_background as a plain timer. At 0.3 s it fires before the 0.5 s swing ends, so the
    // praise and the trash stage begin while the chandelier is still settling.
    m_background->runAction(Sequence::create(DelayTime::create(0.3f),
                                             CallFunc::create([this] { straightenChandelier(); })));
}

void RoomClean_View2::straightenChandelier() {
    m_frame.praiseAt(m_chandelier->getPosition());
    Random_Vocal();
    enterTrash();
}

void RoomClean_View2::enterTrash() {
    m_task.enter(Task::Trash);
    for (int k = 1; k <= kTrashCount; ++k) m_frame.showIndicator(k, kTrashHomes[k - 1], 1.0f);
    m_trash.comeIn(nullptr);
}

// ---- Tools ----

void RoomClean_View2::enterTools() {
    m_task.enter(Task::Tools);
    m_tools.start();
}

// ---- Decoration ----

void RoomClean_View2::enterDecoration() {
    m_task.enter(Task::Decoration);
    m_deco.openSidePanel(m_frame, levels::PanelOpening::Grow);
}

void RoomClean_View2::SubPanelcome() {
    m_deco.bringSubPanelIn(m_deco.chosenCategory(), m_frame);
}

void RoomClean_View2::designTaken(int c, int n, float listY) {
    Sprite* slot = m_slots[std::size_t(c - 1)];
    const std::string picture = pictureName("V2_UseItms_%d_%d.png", c, n);
    // Captures the slot and the picture name by value because it may run after designTaken has
    // returned, when the flying copy arrives.
    auto land = [this, slot, picture] {
        slot->setTexture(picture);
        slot->setVisible(true);
        m_frame.praiseAt(slot->getPosition());
        Random_Vocal();
    };
    // Categories 3 and up change in place immediately; for 1 and 2 a copy flies from the list to
    // the slot, and the slot takes the new picture on landing.
    if (c >= 3) {
        land();
    } else {
        m_deco.flyDesignCopy(picture, listY, kFlyingCopyRise, slot->getPosition(), land);
    }
    // Set as soon as the design is taken, so a category 1 or 2 slot is already marked while its
    // copy is still in the air.
    slot->setOpacity(kReady);
}

// ---- Piano ----

void RoomClean_View2::enterPiano() {
    // The stage changes before anything has arrived, which is harmless to touch handling because
    // the pieces are still kWaiting and the keys still transparent.
    m_task.enter(Task::Piano);
    play(levels::sounds::kPanelEntry);
    m_fullPiano->runAction(Sequence::create(
        EaseBackOut::create(MoveTo::create(0.5f, kPianoPlace)), CallFunc::create([this] {
            for (int k = 1; k <= kPieceCount; ++k) {
                Sprite* piece = m_pieces[std::size_t(k - 1)];
                // Staggers the drops: piece k starts 0.2 * k seconds after the piano stops and
                // takes 0.5 s. Piece 6 is ready 0.5 + 1.2 + 0.5 = 2.2 s after the stage begins.
                piece->runAction(
                    Sequence::create(DelayTime::create(0.2f * float(k)),
                                     CallFunc::create([] { play(levels::sounds::kToolEntry); }),
                                     EaseBackOut::create(MoveTo::create(0.5f, kPieceHomes[k - 1])),
                                     CallFunc::create([piece] { piece->setOpacity(kReady); })));
            }
        })));
}

void RoomClean_View2::beganPiece(Vec2 p) {
    for (int k = 1; k <= kPieceCount; ++k) {
        Sprite* piece = m_pieces[std::size_t(k - 1)];
        // Pieces still on their way or already fitted are kWaiting and are skipped. Where two
        // boxes overlap, the lower number wins, as the loop returns at the first match.
        if (piece->getOpacity() != kReady || !piece->getBoundingBox().containsPoint(p)) continue;
        play(levels::sounds::kTap);
        m_draggedPiece = k;
        piece->setTag(kDragged);
        m_silhouettes[std::size_t(k - 1)]->setVisible(true);
        piece->setLocalZOrder(kDraggedPieceZ);
        return;
    }
}

void RoomClean_View2::movedPiece(Vec2 p) {
    Sprite* piece = m_pieces[std::size_t(m_draggedPiece - 1)];
    // The tag is what makes a drag live. It is missing before a pick-up and after a piece has
    // snapped in, so further moves of the same touch are ignored.
    if (piece->getTag() != kDragged) return;
    Sprite* hit = m_frame.hitSprite();
    // The piece rides 50 above the finger so it stays in view, and the hit sprite goes with it
    // because that sprite, not the piece's own box, decides the match.
    piece->setPosition(p + Vec2(0, 50));
    hit->setPosition(p + Vec2(0, 50));
    Sprite* shadow = m_silhouettes[std::size_t(m_draggedPiece - 1)];
    if (!levels::overlaps(hit, shadow)) return;
    // A piece snaps in during the drag, without waiting for the finger to lift. Clearing the tag
    // also stops endedPiece from flying the parked piece back home.
    piece->setTag(kNotDragged);
    piece->setOpacity(kWaiting);
    piece->setPosition(kParked);
    // Ends the dark blinking started in buildPiano. It may stop at any shade, so the colour is set
    // back to white for the silhouette to stand as the fitted piece.
    shadow->stopAllActions();
    shadow->setColor(Color3B::WHITE);
    shadow->runAction(Sequence::create(ScaleTo::create(0.3f, 1.05f), ScaleTo::create(0.3f, 1.0f)));
    m_frame.praiseAt(shadow->getPosition());
    // Holds until the last piece is in; the keys then follow after one second, leaving time for
    // the silhouette's bounce and the praise.
    if (!m_task.countTo(kPieceCount)) return;
    Random_Vocal();
    m_background->runAction(
        Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] { showKeys(); })));
}

// Fades the border and both key rows in together. Since the fade ends on kReady, it also unlocks
// the keys after half a second without any further step.
void RoomClean_View2::showKeys() {
    m_pianoBorder->runAction(FadeTo::create(0.5f, kReady));
    for (Sprite* key : m_whiteKeys) key->runAction(FadeTo::create(0.5f, kReady));
    for (Sprite* key : m_blackKeys) key->runAction(FadeTo::create(0.5f, kReady));
}

void RoomClean_View2::endedPiece() {
    Sprite* piece = m_pieces[std::size_t(m_draggedPiece - 1)];
    if (piece->getTag() != kDragged) return;
    piece->setTag(kNotDragged);
    // Matches the 0.5 s flight home, so the piece cannot be grabbed again midway. The full 360
    // degree turn leaves it at its starting angle.
    m_frame.lockInput(0.5f);
    m_silhouettes[std::size_t(m_draggedPiece - 1)]->setVisible(false);
    piece->setLocalZOrder(kPieceZ);
    play(levels::sounds::kToolEntry);
    piece->runAction(Spawn::create(RotateBy::create(0.5f, 360),
                                   MoveTo::create(0.5f, kPieceHomes[m_draggedPiece - 1])));
}

void RoomClean_View2::storeCompletionOnce() {
    // Called at every key press, so the flag keeps completion from being stored again while the
    // player goes on playing.
    if (m_levelDone) return;
    m_frame.storeCompletion();
    m_levelDone = true;
    m_frame.openSettingPanel();
}

bool RoomClean_View2::beganKeys(Vec2 p) {
    // Black keys are tested first because they hang down over the white ones; a touch on the
    // overlap must sound the black key the player sees on top.
    for (int k = 1; k <= kBlackKeyCount; ++k) {
        Sprite* key = m_blackKeys[std::size_t(k - 1)];
        if (key->getOpacity() == kReady && key->getBoundingBox().containsPoint(p)) {
            pressKey(key, k, /*black=*/true);
            return true;
        }
    }
    for (int k = 1; k <= kWhiteKeyCount; ++k) {
        Sprite* key = m_whiteKeys[std::size_t(k - 1)];
        if (key->getOpacity() == kReady && key->getBoundingBox().containsPoint(p)) {
            pressKey(key, k, /*black=*/false);
            return false;
        }
    }
    return false;
}

void RoomClean_View2::pressKey(Sprite* key, int k, bool black) {
    storeCompletionOnce();
    // The black keys bring the settings panel back at every press.
    if (black) m_frame.openSettingPanel();
    // Shorter than the key animations, so quick repeats are possible. Overlapping animations still
    // settle, because they end on fixed values: scale 1.0 or plain white.
    m_frame.lockInput(black ? 0.15f : 0.2f);
    if (black) {
        key->runAction(Sequence::create(ScaleTo::create(0.2f, 0.95f), ScaleTo::create(0.2f, 1.0f)));
    } else {
        key->runAction(
            Sequence::create(TintTo::create(0.3f, 0, 0, 0), TintTo::create(0.3f, 255, 255, 255)));
    }
    // Black and white keys with the same number k play the same clip, as the name depends on k
    // alone.
    play(pictureName("PianoSwitch_%d.mp3", k).c_str());
    Sprite* flash = Sprite::create(pictureName("V1_Piano_SwitchEffect_%d.png", randomInt(1, 4)));
    // The flash takes its x from the key and a fixed height. White key 3 at x = 200 flashes at
    // 190, while a black key flashes exactly above itself.
    flash->setPosition(key->getPositionX() - (black ? 0.0f : 10.0f), kFlashY);
    m_frame.gameLayer()->addChild(flash, 20);
    // The flash removes itself once faded, so repeated playing does not pile up sprites in the
    // game layer.
    flash->runAction(
        Sequence::create(FadeTo::create(black ? 0.25f : 0.4f, 0), RemoveSelf::create()));
}

// ---- Touch routing ----
// Each stage tests only its own objects; their availability marks keep every other object of
// the room from reacting anyway.

void RoomClean_View2::began(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Chandelier:
            beganChandelier(t.game);
            break;
        case Task::Trash:
            m_trash.pickUp(t.game, m_frame);
            break;
        case Task::Tools:
            m_tools.pickUp(t.game);
            break;
        case Task::Decoration:
            m_deco.began(t.game, m_frame);
            break;
        case Task::Piano:
            // Both tests can run on one touch without clashing: the keys stay transparent until
            // the last piece is fitted, and by then no piece is kReady.
            beganPiece(t.game);
            beganKeys(t.game);  // a black key ends the touch's handling; nothing follows here
            break;
        case Task::Start:
            break;
    }
}

// Decoration has no case here: it acts on touch began and ended, and ended passes it the begin and
// current points.
void RoomClean_View2::moved(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Trash:
            m_trash.drag(t.game, m_frame);
            break;
        case Task::Tools:
            m_tools.drag(t.game);
            break;
        case Task::Piano:
            movedPiece(t.game);
            break;
        default:
            break;
    }
}

void RoomClean_View2::ended(const levels::LevelTouch& t) {
    switch (m_task) {
        case Task::Trash:
            m_trash.release(m_frame);
            break;
        case Task::Tools:
            m_tools.release();
            break;
        case Task::Decoration:
            m_deco.ended(t.touch, m_beginPoint, m_currentPoint, m_frame);
            break;
        case Task::Piano:
            endedPiece();
            break;
        default:
            break;
    }
}
