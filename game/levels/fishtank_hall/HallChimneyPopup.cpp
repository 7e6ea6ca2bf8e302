/*
 * Runs a close-up popup in which the player drags a glue tool and then a paint tool over a crack
 * until enough probe points have been met. A touch on the current icon captures the close-up into
 * an erasable texture lying over the real sprites, and dragging rubs that texture away to show the
 * next state beneath. The same drag moves a hit sprite over the probes, and their count, not the
 * erased area, ends the step. The build must come first, then the opening, then touches; the
 * current step selects icon, held tool and offset throughout.
 */
#include "game/levels/fishtank_hall/HallChimneyPopup.hpp"

#include <cmath>

#include "game/app/Globals.hpp"
#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/ToolMoves.hpp"
#include "game/levels/common/Wear.hpp"

using namespace platform;
using levels::addSprite;
using levels::isDragged;
using levels::kDragged;
using levels::kNotDragged;
using levels::kParked;
using levels::kReady;
using levels::kWaiting;
using levels::pictureName;
using levels::play;

namespace {

constexpr std::uint8_t kUsed = 150;
constexpr Vec2 kCloseUpPosition{313, 549};
constexpr Vec2 kCrackPosition{321, 614};
constexpr Vec2 kProbes[] = {{178, 623}, {204, 635}, {211, 602}, {222, 569}, {246, 578},
                            {265, 557}, {289, 552}, {325, 543}, {344, 566}, {355, 595},
                            {351, 629}, {375, 606}, {402, 604}, {428, 604}, {463, 614},
                            {493, 606}, {449, 609}, {147, 649}, {158, 644}, {136, 674}};
constexpr Vec2 kIconPositions[] = {{204, 411}, {415, 451}};
// With the first offset, a finger at (396, 594) puts the hit sprite at (321, 614), the crack's own
// position.
constexpr Vec2 kToolOffsets[] = {{-75, 20}, {-50, 80}};  // the hit sprite from the finger
constexpr Vec2 kHeldGrip{0, 50};
constexpr float kHitScale = 0.5f;
constexpr float kBrushScale = 0.5f;
constexpr float kGlueSoundSeconds = 2.19f;
constexpr int kTextureZ = 2;  // over the close-up and cracks, under the tools and probes
constexpr int kProbeZ = 30;

}  // namespace

void HallChimneyPopup::build(Layer* level, HallPopupHost host) {
    m_host = std::move(host);
    m_popup.build(level);
    Layer* layer = m_popup.layer();
    m_closeUp = addSprite(layer, "V6_ChimniPop_Popup.png", kCloseUpPosition);
    m_openCrack = addSprite(layer, "V6_ChimniPop_Crack_1.png", kCrackPosition);
    m_gluedCrack = addSprite(layer, "V6_ChimniPop_Crack_2.png", kCrackPosition);
    m_gluedCrack->setVisible(false);
    m_probes.build(layer, kProbes, kProbeZ);
    for (int k = 1; k <= 2; ++k) {
        Sprite* icon = addSprite(layer, pictureName("V6_ChimniPop_PnlTool_%d.png", k),
                                 kIconPositions[k - 1], 3);
        icon->setOpacity(kWaiting);
        m_icons[std::size_t(k - 1)] = icon;
    }
    levels::pulse(m_icons[0], 1.1f);
    for (int k = 1; k <= 2; ++k) {
        Sprite* held = addSprite(layer, pictureName("V6_ChimniPop_UseTool_%d.png", k), kParked, 10);
        held->setVisible(false);
        m_held[std::size_t(k - 1)] = held;
    }
    // The spray is a child of the second held sprite, so it follows that tool without being moved
    // itself.
    auto* paintParticle = ParticleSystem::create("spraying.plist");
    paintParticle->setPosition(20, 85);
    m_held[1]->addChild(paintParticle, 0);
    paintParticle->resetSystem();
    m_hit = addSprite(layer, "Dummy.png", kParked, 10);
    m_hit->setVisible(false);
    // The window in design units, rounded up to whole texels, centred on the layer.
    const Size window(std::ceil(ViewResolutionSize.width), std::ceil(ViewResolutionSize.height));
    layer->setContentSize(window);
    // If the texture cannot be made, capture() returns early and the crack pictures keep their
    // visibility, but the probes can still finish both steps.
    m_canPaint = m_paint.create(layer, window, {window.width / 2, window.height / 2}, kTextureZ);
    if (!m_canPaint) {
        platform::log("hall: the chimney's paint texture could not be made; nothing is painted");
    }
}

void HallChimneyPopup::open() {
    m_step = Glue;
    m_probes.resetCount();
    m_popup.open(*m_host.frame, 0.5f, [this] { icon(Glue)->setOpacity(kReady); });
}

// Swaps the sprites under the texture once it holds the old look. For glue, the texture shows the
// open crack and the glued one is made visible beneath it; for paint, it shows the glued crack and
// both cracks are hidden, so erasing bares the plain close-up. Hiding or showing them before the
// capture would put the wrong state into the texture.
void HallChimneyPopup::capture() {
    if (!m_canPaint) return;
    if (m_step == Glue) {
        Node* const nodes[] = {m_gluedCrack, m_closeUp, m_openCrack};
        m_paint.capture(m_popup.layer(), nodes);
        m_gluedCrack->setVisible(true);
    } else {
        Node* const nodes[] = {m_closeUp, m_openCrack, m_gluedCrack};
        m_paint.capture(m_popup.layer(), nodes);
        m_openCrack->setVisible(false);
        m_gluedCrack->setVisible(false);
    }
}

void HallChimneyPopup::began(Vec2 pp) {
    const int k = m_step;
    Sprite* tool = icon(k);
    if (!levels::contains(tool, pp) || !levels::isReady(tool)) return;
    play(levels::sounds::kTap);
    tool->setTag(kDragged);
    m_hit->setScale(1.0f);
    m_hit->setScale(kHitScale);
    if (k == Paint) play("spray.mp3", /*loop=*/true);
    // One capture serves the whole step: lifting the finger and taking the tool again must not
    // refill the parts already erased. stepDone() clears the flag for the next step.
    if (!m_captured) {
        m_captured = true;
        capture();
    }
    m_paint.startStroke(pp);
    tool->setVisible(false);
    Sprite* held = m_held[std::size_t(k - 1)];
    held->setPosition(pp + kHeldGrip);
    held->setVisible(true);
}

void HallChimneyPopup::moved(Vec2 pp) {
    const int k = m_step;
    if (!isDragged(icon(k))) return;
    m_held[std::size_t(k - 1)]->setPosition(pp + kHeldGrip);
    // The hit sprite and the erasing brush share this offset, so probes are met where the texture
    // is being rubbed away.
    const Vec2 offset = kToolOffsets[k - 1];
    m_hit->setPosition(pp + offset);
    m_paint.strokeTo(pp, levels::BrushStamp{
                             .offset = offset, .scale = {kBrushScale, kBrushScale}, .erase = true});
    // The glue sounds at the first new probe of an event, before that probe counts: a sound
    // started by the step's last probe is cut at once by the end of the step.
    if (k == Glue && meetsReadyProbe()) {
        levels::soundGate(m_hit, kGlueSoundSeconds, "GlueSound.mp3");
    }
    // This stays last because stepDone() may run inside it, clearing the texture and moving m_step
    // on, which would leave k and offset out of date.
    m_probes.pass(m_hit, {1, kProbeCount, kProbesToFinish, levels::AfterThreshold::ResetAllAndGoOn},
                  [this] { stepDone(); });
}

bool HallChimneyPopup::meetsReadyProbe() const {
    for (int n = 1; n <= m_probes.count(); ++n) {
        const Sprite* probe = m_probes.probe(n);
        if (levels::isReady(probe) && levels::overlaps(m_hit, probe)) return true;
    }
    return false;
}

// Ends the step in the middle of a drag. Clearing the texture uncovers the finished state whole,
// including spots the brush missed. The icon's tag is reset here, so the later ended() returns
// early; that is why the looping spray sound and the held tool are dealt with here as well.
void HallChimneyPopup::stepDone() {
    const int k = m_step;
    m_captured = false;
    m_paint.clear();
    AudioEngine::instance().stopAllEffects();
    Sprite* tool = icon(k);
    tool->setTag(kNotDragged);
    // Stopping the pulse can leave the icon at a scale between its extremes, hence the reset to 1.
    tool->stopAllActions();
    tool->setScale(1.0f);
    tool->setOpacity(kUsed);
    tool->setVisible(true);
    m_held[std::size_t(k - 1)]->setPosition(kParked);
    m_held[std::size_t(k - 1)]->setVisible(false);
    m_host.praise(kCrackPosition);
    m_host.frame->randomVocal();
    if (k == Glue) {
        m_step = Paint;
        levels::pulse(icon(Paint), 1.1f, 1.0f);
        icon(Paint)->setOpacity(kReady);
        return;
    }
    // Reached after the paint step alone. The finished callback runs at once, while closed and
    // next are handed to the popup's closing; each of the three may be empty, unlike praise and
    // frame, which are used unchecked.
    if (m_host.finished) m_host.finished();
    m_popup.closeAfterDimming(
        *m_host.frame,
        [this] {
            if (m_host.closed) m_host.closed();
        },
        [this] {
            if (m_host.next) m_host.next();
        });
}

// Puts the tool back without ending the step: the texture, the capture flag and the probes are
// left as they are, so the next drag carries on from there.
void HallChimneyPopup::ended() {
    const int k = m_step;
    Sprite* tool = icon(k);
    if (!isDragged(tool)) return;
    tool->setTag(kNotDragged);
    if (k == Paint) AudioEngine::instance().stopAllEffects();
    m_held[std::size_t(k - 1)]->setVisible(false);
    m_held[std::size_t(k - 1)]->setPosition(kParked);
    tool->setVisible(true);
}
