/*
 * Runs a two-step cleaning close-up: a towel rubs out one stain, then a dryer fades a second one
 * together with dirt sprites that belong to the scene behind. m_step chooses the tool, its home
 * and its ring, and it moves to 2 only when the towel's stain is gone. build() must come before
 * open(), because it creates the sprites and stores the frame that the touch handlers use. A touch
 * tags the current tool as dragged, moves wear the stain it overlaps, and a lift sends an
 * unfinished tool home.
 */
#include "game/levels/pool_garden/HousePopup.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/ToolMoves.hpp"
#include "game/levels/common/Wear.hpp"

using levels::addSprite;
using levels::isDragged;
using levels::play;
using platform::Sprite;
using platform::Vec2;
namespace sounds = levels::sounds;

namespace {

constexpr Vec2 kToolHome[] = {{539, 432}, {535, 413}};
constexpr Vec2 kRingPlace[] = {{316, 635}, {304, 709}};
// Offset from the finger to the dryer's hit point: a touch at (300, 600) puts the dryer at (300,
// 650) and its hit sprite at (250, 680), up and to the left.
constexpr Vec2 kDryerHit{-50, 80};
constexpr float kToolLift = 50;
constexpr float kRingTurnSeconds = 3;
constexpr float kRingGlobalZ = 5;
constexpr float kTowelGate = 0.79f;
// A stain at this opacity or below counts as clean and is set straight to 0.
constexpr std::uint8_t kDone = 10;

// Stops every playing effect, not just the dryer's loop, so call it before starting a sound that
// must be heard.
void stopEffects() {
    platform::AudioEngine::instance().stopAllEffects();
}

}  // namespace

void HousePopup::build(platform::Layer* level, levels::LevelFrame& frame) {
    m_frame = &frame;
    m_popup.build(level);
    platform::Layer* layer = m_popup.layer();
    addSprite(layer, "V8_HousePopup.png", {320, 590});
    m_dryerDirt = addSprite(layer, "V8_HousePop_DryerDirt.png", {293, 676});
    m_towelDirt = addSprite(layer, "V8_HousePop_TowelDirt.png", {326, 615});
    m_popup.addHitSprite(-1);
    const char* pictures[] = {"V1_Towel.png", "V6_SofaPop_UseTool_Dryer.png"};
    for (int n = 1; n <= 2; ++n) {
        // Tools are parked 1000 to the right of their homes, the towel at x 1539, until their step
        // brings them in.
        Sprite* tool = addSprite(layer, pictures[n - 1], kToolHome[n - 1] + Vec2(1000, 0), 10);
        tool->setOpacity(levels::kWaiting);
        m_tools[std::size_t(n - 1)] = tool;
    }
    m_dryerParticle = platform::ParticleSystem::create("DryerParticle.plist");
    m_dryerParticle->setPosition(10, 130);
    // As a child of the dryer, the air stream follows it without being moved separately.
    m_tools[1]->addChild(m_dryerParticle, -1);
    m_dryerParticle->stopSystem();
    m_dust = platform::ParticleSystem::create("DustParticle.plist");
    m_dust->setPosition(levels::kParked);
    layer->addChild(m_dust);
    m_dust->stopSystem();
}

void HousePopup::open(std::function<void()> closed, std::function<void()> next) {
    m_closed = std::move(closed);
    m_next = std::move(next);
    m_step = 1;
    m_popup.open(*m_frame, 0.5f, [this] {
        Sprite* towel = tool(1);
        // Ready at once: it may be taken while it still slides in.
        towel->setOpacity(levels::kReady);
        towel->runAction(platform::MoveTo::create(0.5f, kToolHome[0]));
        levels::pulse(towel, 1.1f);
    });
}

void HousePopup::beganAt(Vec2 pp) {
    Sprite* tool = this->tool(m_step);
    if (!levels::contains(tool, pp) || !levels::isReady(tool)) return;
    play(sounds::kTap);
    tool->setTag(levels::kDragged);
    m_frame->showIndicatorTurning(1, kRingPlace[m_step - 1], kRingTurnSeconds, kRingGlobalZ);
    if (m_step == 2) {
        m_dryerParticle->resetSystem();
        play("hair_dryer.mp3", /*loop=*/true);
    }
}

void HousePopup::movedAt(Vec2 pp) {
    if (!isDragged(tool(m_step))) return;
    if (m_step == 1) {
        towelMoved(pp);
    } else {
        dryerMoved(pp);
    }
}

void HousePopup::towelMoved(Vec2 pp) {
    const Vec2 at{pp.x, pp.y + kToolLift};
    Sprite* hit = m_popup.hitSprite();
    tool(1)->setPosition(at);
    hit->setPosition(at);
    m_dust->setPosition(at);
    // Dust and wear need contact with a stain that still shows; merely carrying the towel around
    // changes nothing.
    if (!levels::overlaps(hit, m_towelDirt) || m_towelDirt->getOpacity() == 0) return;
    m_frame->hideIndicators();
    if (levels::soundGate(hit, kTowelGate, sounds::kTowelRub)) m_dust->resetSystem();
    levels::loseOpacity(m_towelDirt, 1);
    if (m_towelDirt->getOpacity() > kDone) return;
    m_towelDirt->setOpacity(0);
    m_frame->praiseAt(m_towelDirt->getPosition());
    m_frame->randomVocal();
    levels::slidePopupToolAway(tool(1));
    m_step = 2;
    levels::bringPopupToolIn(tool(2), kToolHome[1], 0.5f, sounds::kPanelEntry, 1.0f);
}

void HousePopup::dryerMoved(Vec2 pp) {
    Sprite* hit = m_popup.hitSprite();
    tool(2)->setPosition(pp.x, pp.y + kToolLift);
    hit->setPosition(pp + kDryerHit);
    // m_step stays 2 after the last stain, so the zero test keeps further moves from praising and
    // closing a second time.
    if (!levels::overlaps(hit, m_dryerDirt) || m_dryerDirt->getOpacity() == 0) return;
    m_frame->hideIndicators();
    levels::loseOpacity(m_dryerDirt, 1);
    for (Sprite* dirt : m_sceneDirt) {
        // Entries stay null until setSceneDirt() fills them.
        if (dirt != nullptr) levels::loseOpacity(dirt, 1);
    }
    if (m_dryerDirt->getOpacity() > kDone) return;
    stopEffects();
    m_dryerDirt->setOpacity(0);
    // Cleared along with the stain, whatever opacity they have left, so none remains half faded.
    for (Sprite* dirt : m_sceneDirt) {
        if (dirt != nullptr) dirt->setOpacity(0);
    }
    m_frame->praiseAt(m_dryerDirt->getPosition());
    m_frame->randomVocal();
    m_dryerParticle->stopSystem();
    levels::slidePopupToolAway(tool(2));
    m_popup.closeAfterDimming(*m_frame, m_closed, m_next);
}

void HousePopup::ended() {
    Sprite* tool = this->tool(m_step);
    // When the towel finishes in mid-drag, m_step already points to the dryer, which is not
    // dragged, so lifting the finger does not call the towel back.
    if (!isDragged(tool)) return;
    m_frame->hideIndicators();
    if (m_step == 2) {
        m_dryerParticle->stopSystem();
        stopEffects();
    }
    play(sounds::kPanelExit);
    // The lock outlasts the 0.5 second slide home, so the tool cannot be grabbed on the way.
    m_frame->lockInput(0.6f);
    tool->setTag(levels::kNotDragged);
    tool->runAction(platform::MoveTo::create(0.5f, kToolHome[m_step - 1]));
}
