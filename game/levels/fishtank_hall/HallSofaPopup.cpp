/*
 * Runs the sofa repair as three tools in a fixed order: stapler, spray, dryer. m_step names the
 * tool in turn and picks its icon, held picture and hit size; the icon's tag tells whether it is
 * being dragged. Stapling walks through the stitch points one by one, spraying shows water drops
 * over the tear, and drying hides them while the tear and stitches fade. Each finished tool offers
 * the next, and the dryer closes the popup and calls the host's callbacks in turn.
 */
#include "game/levels/fishtank_hall/HallSofaPopup.hpp"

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
using levels::play;

namespace {

constexpr std::uint8_t kUsed = 150;
constexpr Vec2 kCloseUpPosition{313, 475};
constexpr Vec2 kTearPosition{329, 531};
constexpr Vec2 kDropPositions[] = {{286, 627}, {336, 640}, {393, 617}, {437, 581}, {446, 522},
                                   {307, 580}, {369, 555}, {411, 508}, {273, 515}, {334, 521},
                                   {398, 468}, {318, 468}, {262, 573}, {360, 598}, {405, 557}};
struct Stitch {
    Vec2 at;
    float rotation;
};
// The order here is the order of stapling, since m_stitch walks the table from the first entry and
// shows one point at a time.
constexpr Stitch kStitches[] = {
    {{221, 450}, 0},   {{246, 459}, 0},   {{273, 473}, 0},   {{291, 498}, -35}, {{300, 521}, -35},
    {{308, 545}, -35}, {{319, 565}, 0},   {{340, 579}, 0},   {{363, 590}, 0},   {{387, 600}, 0},
    {{408, 599}, 0},   {{288, 624}, 0},   {{308, 640}, 0},   {{335, 641}, 0},   {{359, 641}, 0},
    {{383, 635}, 0},   {{428, 598}, 0},   {{424, 567}, -25}, {{414, 552}, -25}, {{402, 527}, -40},
    {{408, 501}, -55}, {{400, 479}, -65}, {{391, 458}, -65}, {{395, 434}, -85}};
constexpr Vec2 kIconPositions[] = {{170, 339}, {324, 367}, {467, 349}};
constexpr const char* kHeldPictures[] = {"V6_SofaPop_UseTool_Soi.png", "V1_WaterSprey_1.png",
                                         "V6_SofaPop_UseTool_Dryer.png"};
// Indexed by tool: a small probe for the stapler's single points, a wide one for the spray and the
// dryer.
constexpr float kHitScales[] = {0.3f, 2.0f, 2.0f};
constexpr Vec2 kPickGrip{0, 50};
constexpr Vec2 kStapleGrip{0, 65};  // the held tool rides this far above a moving finger
constexpr Vec2 kToolGrip{0, 50};    // the spray and the dryer
constexpr Vec2 kStapleHit{-85, 95};
constexpr Vec2 kWetHit{-70, 100};
constexpr float kStapleSoundSeconds = 0.16f;
constexpr Vec2 kSprayPraise{364, 552};
// Fifteen drops at 16 each take 240 from the tear, short of a full 255, so dry() sets the opacity
// to zero itself at the end.
constexpr std::uint8_t kTearPerDrop = 16;
constexpr std::uint8_t kStitchPerDrop = 10;
constexpr float kIconPulseSeconds = 1.0f;

}  // namespace

void HallSofaPopup::build(Layer* level, HallPopupHost host) {
    m_host = std::move(host);
    m_popup.build(level);
    Layer* layer = m_popup.layer();
    addSprite(layer, "V6_SofaPop_Popup.png", kCloseUpPosition);
    m_tear = addSprite(layer, "V6_SofaPop_Crack_1.png", kTearPosition);
    m_drops.build(layer, kDropPositions, "Sv_WaterDrop.png", /*z=*/4);
    for (int n = 1; n <= kStitchCount; ++n) {
        Sprite* stitch = addSprite(layer, "SofaCrack_Huck.png", kStitches[n - 1].at);
        stitch->setRotation(kStitches[n - 1].rotation);
        stitch->setVisible(false);
        // The grey blink runs without end, even while the point is hidden, until staple() stops
        // it.
        stitch->runAction(RepeatForever::create(Sequence::create(
            TintTo::create(0.5f, 50, 50, 50), TintTo::create(0.5f, 150, 150, 150))));
        m_stitches[std::size_t(n - 1)] = stitch;
    }
    for (int k = 1; k <= 3; ++k) {
        Sprite* icon = addSprite(layer, levels::pictureName("V6_SofaPop_PnlTool_%d.png", k),
                                 kIconPositions[k - 1], 3);
        icon->setOpacity(kWaiting);
        m_icons[std::size_t(k - 1)] = icon;
    }
    for (int k = 1; k <= 3; ++k) {
        Sprite* held = addSprite(layer, kHeldPictures[k - 1], kParked, 10);
        held->setVisible(false);
        m_held[std::size_t(k - 1)] = held;
    }
    // The scale also applies to the spray particles, because they are added as a child of this
    // sprite and move with it.
    m_held[1]->setScale(0.6f);
    auto* sprayParticle = ParticleSystem::create("spraying.plist");
    sprayParticle->setPosition(12, 169);
    m_held[1]->addChild(sprayParticle, 0);
    sprayParticle->resetSystem();
    auto* dryerParticle = ParticleSystem::create("DryerParticle.plist");
    dryerParticle->setPosition(10, 130);
    m_held[2]->addChild(dryerParticle, -1);
    dryerParticle->resetSystem();
    // The badge is a child of the stapler icon, so its position is measured inside that icon.
    m_badge = addSprite(m_icons[0], "V6_SofaPop_PnlTool_1_1.png", {75, 30});
    // A jump with no displacement gives three hops on the spot in one second, followed by a two
    // second rest.
    m_badge->runAction(RepeatForever::create(
        Sequence::create(JumpBy::create(1.0f, {0, 0}, 10, 3), DelayTime::create(2.0f))));
    // An invisible probe: the tools test their hits with this sprite, placed at an offset from the
    // finger, and not with the held picture.
    m_hit = addSprite(layer, "Dummy.png", kParked, 10);
    m_hit->setVisible(false);
}

void HallSofaPopup::open() {
    m_step = Stapler;
    m_stitch = 1;
    m_progress = 0;
    m_popup.open(*m_host.frame, 0.5f, [this] { icon(Stapler)->setOpacity(kReady); });
}

void HallSofaPopup::offer(int k) {
    levels::pulse(icon(k), 1.1f, kIconPulseSeconds);
    icon(k)->setOpacity(kReady);
}

void HallSofaPopup::began(Vec2 pp) {
    const int k = m_step;
    Sprite* tool = icon(k);
    // A tool can be picked only when its turn has come and its icon has been made ready; touches
    // on the other icons do nothing.
    if (!levels::contains(tool, pp) || !levels::isReady(tool)) return;
    play(levels::sounds::kTap);
    tool->setTag(kDragged);
    m_hit->setScale(1.0f);
    m_hit->setScale(kHitScales[k - 1]);
    Sprite* held = m_held[std::size_t(k - 1)];
    switch (k) {
        case Stapler:
            m_badge->setVisible(false);
            // Shows the point reached so far, so a stapler that was let go resumes at the same
            // stitch.
            if (m_stitch >= 1 && m_stitch <= kStitchCount) stitchPoint(m_stitch)->setVisible(true);
            break;
        case Spray: {
            play("spray.mp3", /*loop=*/true);
            // Without this, each new pick would add another endless animation on top of the
            // earlier one.
            held->stopAllActions();
            auto* frames = Animation::create();
            for (int f = 1; f <= 3; ++f) {
                frames->addSpriteFrameWithFile(levels::pictureName("V1_WaterSprey_%d.png", f));
            }
            frames->setDelayPerUnit(0.2f);
            held->runAction(RepeatForever::create(Animate::create(frames)));
            break;
        }
        default:
            play("hair_dryer.mp3", /*loop=*/true);
            break;
    }
    // The stapler's icon stays in view and loses only its badge, while the other two icons vanish
    // as long as their tool is carried.
    if (k != Stapler) tool->setVisible(false);
    held->setPosition(pp + kPickGrip);
    held->setVisible(true);
}

void HallSofaPopup::moved(Vec2 pp) {
    const int k = m_step;
    if (!isDragged(icon(k))) return;
    // Every tool first gets the stapler's grip; spray() and dry() then place theirs again with the
    // lower one.
    m_held[std::size_t(k - 1)]->setPosition(pp + kStapleGrip);
    switch (k) {
        case Stapler:
            staple(pp);
            break;
        case Spray:
            spray(pp);
            break;
        default:
            dry(pp);
            break;
    }
}

void HallSofaPopup::staple(Vec2 pp) {
    // With the finger at (300, 400) the probe sits at (215, 495), up and to the left of it.
    m_hit->setPosition(pp + kStapleHit);
    Sprite* point = stitchPoint(m_stitch);
    // Only the shown point is tested, and the next one shows only once this one is stapled.
    const bool stapled = levels::overlaps(m_hit, point) && levels::isReady(point);
    if (stapled) {
        point->setOpacity(kWaiting);
        // Ending the blink first lets the white colour stay.
        point->stopAllActions();
        point->setColor(Color3B::WHITE);
        point->setVisible(true);
    }
    // This stands before the early return, so it runs on each move of the stapler, whether or not
    // a point was hit.
    levels::soundGate(m_hit, kStapleSoundSeconds, "SofaSteplar.mp3");
    if (!stapled) return;
    if (++m_stitch <= kStitchCount) {
        stitchPoint(m_stitch)->setVisible(true);
        return;
    }
    // ended() will look at the spray's icon once m_step changes, so the stapler has to be released
    // and parked here while the finger is still down.
    icon(Stapler)->setTag(kNotDragged);
    icon(Stapler)->setOpacity(kUsed);
    m_badge->stopAllActions();
    m_badge->setVisible(true);
    m_held[0]->setPosition(kParked);
    m_host.praise(kTearPosition);
    m_host.frame->randomVocal();
    m_stitch = 0;
    m_progress = 0;
    m_step = Spray;
    offer(Spray);
}

void HallSofaPopup::spray(Vec2 pp) {
    m_hit->setPosition(pp + kWetHit);
    m_held[1]->setPosition(pp + kToolGrip);
    // Progress grows by the number of drops this move has brought out, so one move may count
    // several.
    m_progress += m_drops.showTouched(m_hit);
    if (m_progress < kSprayShows) return;
    // The goal may be reached with some drops still hidden; showing them all gives the dryer the
    // full set to wipe.
    m_drops.showAll();
    AudioEngine::instance().stopAllEffects();
    m_host.praise(kSprayPraise);
    m_host.frame->randomVocal();
    // This also sets m_progress back to zero, which the dryer needs because it counts its wiped
    // drops in the same field.
    finishTool(Spray);
    m_step = Dryer;
    offer(Dryer);
}

void HallSofaPopup::dry(Vec2 pp) {
    m_hit->setPosition(pp + kWetHit);
    m_held[2]->setPosition(pp + kToolGrip);
    const int wiped = m_drops.hideTouched(m_hit);
    if (wiped == 0) return;
    // The fade follows the number of drops wiped: two in one move cost the tear 32 and each stitch
    // 20.
    levels::loseOpacity(m_tear, int(kTearPerDrop) * wiped);
    for (Sprite* stitch : m_stitches) levels::loseOpacity(stitch, int(kStitchPerDrop) * wiped);
    m_progress += wiped;
    if (m_progress < kDropCount) return;
    // The host hears of the finished work before the popup starts to close, so the scene can
    // change behind it.
    if (m_host.finished) m_host.finished();
    m_tear->setOpacity(0);
    for (Sprite* stitch : m_stitches) stitch->setOpacity(0);
    AudioEngine::instance().stopAllEffects();
    m_host.praise(kCloseUpPosition);
    m_host.frame->randomVocal();
    finishTool(Dryer);
    m_popup.dimmer()->runAction(FadeTo::create(0.5f, 0));
    // The wait equals the dimmer's 0.5 s fade, so the slide starts once the dimming is gone;
    // closed follows the slide, and next comes 0.5 s after that.
    m_host.frame->background()->runAction(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                             m_popup.slideOut([this] {
                                 if (m_host.closed) m_host.closed();
                                 m_popup.layer()->runAction(Sequence::create(
                                     DelayTime::create(0.5f), CallFunc::create([this] {
                                         if (m_host.next) m_host.next();
                                     })));
                             });
                         })));
}

void HallSofaPopup::finishTool(int k) {
    Sprite* tool = icon(k);
    // Stops the pulse started by offer() before the icon takes its used look.
    tool->stopAllActions();
    tool->setTag(kNotDragged);
    tool->setOpacity(kUsed);
    tool->setVisible(true);
    m_held[std::size_t(k - 1)]->setPosition(kParked);
    m_progress = 0;
}

void HallSofaPopup::ended() {
    const int k = m_step;
    Sprite* tool = icon(k);
    // A tool that finished during this touch has already been released, so lifting the finger then
    // changes nothing.
    if (!isDragged(tool)) return;
    tool->setTag(kNotDragged);
    if (k == Stapler) {
        if (m_stitch >= 1 && m_stitch <= kStitchCount) stitchPoint(m_stitch)->setVisible(false);
        m_badge->setVisible(true);
    }
    // Ends the looping spray or dryer sound. m_progress is left alone, so the work done so far
    // still counts at the next pick.
    AudioEngine::instance().stopAllEffects();
    m_held[std::size_t(k - 1)]->setPosition(kParked);
    tool->setVisible(true);
}
