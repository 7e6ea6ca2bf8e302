/*
 * Runs a three-step close-up driven by touch: a spray, then a towel, then a jug. build() makes the
 * sprites and stores the frame, so it has to come before open(), which starts step 1. beganAt()
 * tags the current step's tool as dragged, and while that tag holds, movedAt() passes points to
 * the handler for the step. The handlers move one shared hit sprite that does the touching, and
 * count their work in m_progress, which goes back to 0 when a step is complete. stepDone() changes
 * tools after the first two steps; the jug step closes the popup with the callbacks given to
 * open().
 */
#include "game/levels/pool_garden/TreePopup.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/ToolMoves.hpp"
#include "game/levels/common/TrashTask.hpp"
#include "game/levels/common/Wear.hpp"

using levels::addSprite;
using levels::isDragged;
using levels::play;
using platform::Sprite;
using platform::Vec2;
namespace sounds = levels::sounds;

namespace {

constexpr Vec2 kFlowerPlace[] = {{322, 572}, {222, 511}, {435, 523},
                                 {211, 611}, {319, 677}, {424, 612}};
constexpr Vec2 kDropPlace[] = {
    {296, 516}, {371, 711}, {452, 593}, {410, 661}, {319, 660}, {259, 582}, {383, 617}, {328, 571},
    {262, 469}, {344, 468}, {417, 518}, {317, 725}, {266, 694}, {220, 652}, {192, 581}, {209, 505}};
constexpr Vec2 kToolHome[] = {{562, 412}, {558, 417}, {519, 420}};
constexpr const char* kToolPicture[] = {"V1_WaterSprey_1.png", "V1_Towel.png",
                                        "V2_UseTool_WaterJug.png"};
constexpr Vec2 kPraisePlace{323, 592};
constexpr Vec2 kSprayHit{-70, 130};
constexpr Vec2 kJugHit{-180, -40};
constexpr Vec2 kJugFollow{-50, 0};
constexpr float kToolLift = 50;
constexpr float kSprayHitScale = 2.5f;
// Sixteen drops at 15 take off 240, so dust that starts at 255 would still have 15 left.
// towelMoved() therefore sets the remainder to 0 itself once the last drop is gone.
constexpr int kDustLoss = 15;  // per wiped drop
constexpr float kTowelGate = 0.79f;
constexpr float kFlowerGate = 0.5f;  // one flower at most per this long

void stopEffects() {
    platform::AudioEngine::instance().stopAllEffects();
}

}  // namespace

void TreePopup::build(platform::Layer* level, levels::LevelFrame& frame,
                      std::array<Sprite*, 2> trees) {
    m_frame = &frame;
    // These two sprites are children of the tree, so their positions are in the tree's own
    // coordinates, not the level's. The flower stays hidden until jugMoved() has grown the whole
    // set in the close-up.
    for (std::size_t t = 0; t < 2; ++t) {
        const platform::Size size = trees[t]->getContentSize();
        Sprite* flower =
            addSprite(trees[t], "V8_Tree_Flower.png", {size.width / 2, size.height / 2});
        flower->setVisible(false);
        Sprite* dust = addSprite(trees[t], "V8_Tree_Dust.png", {59, 59});
        dust->setScale(0.4f);
        m_treeFlowers[t] = flower;
        m_treeDust[t] = dust;
    }
    m_popup.build(level);
    platform::Layer* layer = m_popup.layer();
    addSprite(layer, "V8_TreePop_Popup.png", {319, 568});
    m_popup.addHitSprite(-1);
    m_dust = addSprite(layer, "V8_TreePop_Dust.png", {328, 581});
    for (int n = 1; n <= kFlowers; ++n) {
        Sprite* flower = addSprite(layer, "V8_TreePop_SingleFlower.png", kFlowerPlace[n - 1]);
        flower->setVisible(false);
        flower->setRotation(float(platform::randomInt(0, 360)));
        m_flowers[std::size_t(n - 1)] = flower;
    }
    m_drops.build(layer, kDropPlace);
    for (int n = 1; n <= 3; ++n) {
        // Ready from the start: a tool may be taken while it still slides onto its slot.
        m_tools[std::size_t(n - 1)] =
            addSprite(layer, kToolPicture[n - 1], kToolHome[n - 1] + Vec2(1000, 0), 10);
    }
    // The emitters are children of their tools and so travel with them. Both are stopped at once,
    // because a tool must not spray or pour before beganAt() restarts its emitter with
    // resetSystem().
    m_sprayParticle = platform::ParticleSystem::create("spraying.plist");
    m_sprayParticle->setPosition(12, 169);
    m_tools[0]->addChild(m_sprayParticle);
    m_sprayParticle->stopSystem();
    m_jugParticle = platform::ParticleSystem::create("JugWaterFlowPart.plist");
    m_jugParticle->setPosition(13, 48);
    m_tools[2]->addChild(m_jugParticle, -1);
    m_jugParticle->stopSystem();
}

void TreePopup::open(std::function<void()> closed, std::function<void()> next) {
    m_closed = std::move(closed);
    m_next = std::move(next);
    m_step = 1;
    m_popup.open(*m_frame, 0.5f, [this] {
        levels::bringPopupToolIn(m_tools[0], kToolHome[0], 0, sounds::kToolEntry, 0.5f);
    });
}

// Looks at the current step's tool alone, so a tool belonging to another step cannot be picked up.
// The kDragged tag set here is what lets movedAt() and ended() act on this touch.
void TreePopup::beganAt(Vec2 pp) {
    Sprite* tool = this->tool(m_step);
    if (!levels::contains(tool, pp) || !levels::isReady(tool)) return;
    play(sounds::kTap);
    tool->setTag(levels::kDragged);
    Sprite* hit = m_popup.hitSprite();
    // The hit sprite is shared by the three steps, so its size is reset on each pick-up; otherwise
    // the towel and the jug would inherit the spray's 2.5 scale.
    hit->setScale(1.0f);
    if (m_step == 1) {
        hit->setScale(kSprayHitScale);
        m_sprayParticle->resetSystem();
        play("spray.mp3", /*loop=*/true);
        // Three pictures at 0.2 s give a 0.6 s cycle that repeats until ended() stops the tool's
        // actions.
        auto* frames = platform::Animation::create();
        for (int f = 1; f <= 3; ++f)
            frames->addSpriteFrameWithFile(levels::pictureName("V1_WaterSprey_%d.png", f));
        frames->setDelayPerUnit(0.2f);
        tool->runAction(platform::RepeatForever::create(platform::Animate::create(frames)));
    } else if (m_step == 3) {
        m_jugParticle->resetSystem();
        play("FountainSound.mp3", /*loop=*/true);
    }
}

void TreePopup::movedAt(Vec2 pp) {
    if (!isDragged(tool(m_step))) return;
    switch (m_step) {
        case 1:
            sprayMoved(pp);
            break;
        case 2:
            towelMoved(pp);
            break;
        default:
            jugMoved(pp);
            break;
    }
}

void TreePopup::sprayMoved(Vec2 pp) {
    m_popup.hitSprite()->setPosition(pp + kSprayHit);
    tool(1)->setPosition(pp.x, pp.y + kToolLift);
    m_progress += m_drops.showTouched(m_popup.hitSprite());
    // Moves that complete nothing stop here; the rest of the method runs once, when the count
    // reaches 16. The looped sound and the emitter have to be stopped here, because stepDone()
    // advances m_step and ended() will then look at the towel instead of the spray.
    if (m_progress < kDrops) return;
    m_drops.showAll();
    stopEffects();
    m_progress = 0;
    m_frame->praiseAt(kPraisePlace);
    m_frame->randomVocal();
    m_sprayParticle->stopSystem();
    stepDone();
}

void TreePopup::towelMoved(Vec2 pp) {
    Sprite* hit = m_popup.hitSprite();
    hit->setPosition(pp.x, pp.y + kToolLift);
    tool(2)->setPosition(pp.x, pp.y + kToolLift);
    const int wiped = m_drops.hideTouched(hit);
    // Without a newly wiped drop there is no rubbing sound and no dust to remove, however long the
    // towel moves over bare places.
    if (wiped == 0) return;
    levels::soundGate(hit, kTowelGate, sounds::kTowelRub);
    // One move can wipe several drops, so the loss is applied once per drop: three drops take 3 x
    // 15 = 45 from the close-up's dust and from the dust on both garden trees.
    for (int d = 0; d < wiped; ++d) {
        levels::loseOpacity(m_dust, kDustLoss);
        for (Sprite* dust : m_treeDust) levels::loseOpacity(dust, kDustLoss);
    }
    m_progress += wiped;
    if (m_progress < kDrops) return;
    m_dust->setOpacity(0);
    for (Sprite* dust : m_treeDust) dust->setOpacity(0);
    m_drops.hideAll();
    stopEffects();
    m_progress = 0;
    m_frame->praiseAt(kPraisePlace);
    m_frame->randomVocal();
    stepDone();
}

void TreePopup::jugMoved(Vec2 pp) {
    using namespace platform;
    Sprite* hit = m_popup.hitSprite();
    hit->setPosition(pp + kJugHit);
    tool(3)->setPosition(pp + kJugFollow);
    for (Sprite* flower : m_flowers) {
        // The delay action started on the hit sprite below serves as the timer: while it runs, no
        // flower is accepted. As it starts inside the loop, it also blocks the remaining flowers
        // of the same move, so one move grows at most one. Growing all six takes at least 5 x 0.5
        // = 2.5 s from first to last.
        if (!levels::overlaps(hit, flower) || !levels::isReady(flower) ||
            hit->getNumberOfRunningActions() > 0) {
            continue;
        }
        hit->runAction(DelayTime::create(kFlowerGate));
        // Takes the flower out of the ready state, so it is counted once even if the jug stays
        // over it.
        flower->setOpacity(levels::kWaiting);
        flower->setVisible(true);
        flower->setScale(0);
        flower->runAction(Spawn::create(EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)),
                                        RotateBy::create(0.5f, 360)));
        ++m_progress;
    }
    if (m_progress != kFlowers) return;
    for (Sprite* flower : m_treeFlowers) flower->setVisible(true);
    m_progress = 0;
    stopEffects();
    m_frame->praiseAt(kPraisePlace);
    m_frame->randomVocal();
    levels::sendToolOffRight(tool(3),
                             [this] { m_popup.closeAfterDimming(*m_frame, m_closed, m_next); });
}

// The old tool is sent away before m_step changes, since tool(m_step) names it. Afterwards the
// same index picks the next tool and its home. Called from steps 1 and 2, never from step 3, which
// has no tool after it.
void TreePopup::stepDone() {
    levels::slidePopupToolAway(tool(m_step));
    ++m_step;
    levels::bringPopupToolIn(tool(m_step), kToolHome[m_step - 1], 0.5f, sounds::kPanelEntry, 1.0f);
}

void TreePopup::ended() {
    Sprite* tool = this->tool(m_step);
    if (!isDragged(tool)) return;
    if (m_step == 1) {
        tool->stopAllActions();
        tool->setTexture("V1_WaterSprey_1.png");
        stopEffects();
        m_sprayParticle->stopSystem();
    } else if (m_step == 3) {
        stopEffects();
        m_jugParticle->stopSystem();
    }
    tool->setTag(levels::kNotDragged);
    // The lock of 0.6 s outlasts the 0.5 s slide home, so the tool cannot be grabbed on its way
    // back.
    m_frame->lockInput(0.6f);
    play(sounds::kToolEntry);
    tool->runAction(platform::MoveTo::create(0.5f, kToolHome[m_step - 1]));
}
