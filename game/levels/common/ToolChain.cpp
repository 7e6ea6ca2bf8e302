/*
 * Runs a list of tools one at a time from touch events. pickUp takes the current tool, drag moves
 * it and wears the targets it meets, and release sends it home; when the last target is done,
 * finish starts the exit, whose end calls handOver to bring in the following tool. m_current,
 * counted from 1, selects the spec, home, targets and particle together, while m_done counts
 * finished targets of that tool alone. build has to come before start, and a tool without targets
 * does not finish by itself.
 */
#include "game/levels/common/ToolChain.hpp"

#include <cassert>

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/Marks.hpp"
#include "game/levels/common/ToolMoves.hpp"

namespace levels {

using namespace platform;

namespace {
bool allCleared(std::span<Sprite* const> targets) {
    for (const Sprite* target : targets) {
        if (target->getOpacity() != kCleared) return false;
    }
    return true;
}
}  // namespace

// The spans are kept, not copied, so the spec and home tables must outlive the chain. The
// kMaxTools limit matches the fixed arrays that setTargets and setParticle index by t - 1.
void ToolChain::build(LevelFrame& frame, Node* layer, std::span<const ToolSpec> specs,
                      std::span<const Vec2> homes, int z) {
    assert(specs.size() == homes.size() && specs.size() <= std::size_t(kMaxTools));
    m_frame = &frame;
    m_specs = specs;
    m_homes = homes;
    m_tools.clear();
    for (std::size_t i = 0; i < specs.size(); ++i) {
        m_tools.push_back(createTool(layer, specs[i].picture, homes[i], z));
    }
}

void ToolChain::setTargets(int t, std::span<Sprite* const> targets) {
    m_targets[std::size_t(t - 1)] = targets;
}

void ToolChain::setParticle(int t, ParticleSystem* particle) {
    m_particles[std::size_t(t - 1)] = particle;
}

Node* ToolChain::hitSprite() const {
    return m_hit != nullptr ? m_hit : m_frame->hitSprite();
}

bool ToolChain::isHeld() const {
    // The range test comes first because next can move m_current to count() + 1, where currentTool
    // would read past the tools.
    return m_current >= 1 && m_current <= count() && isDragged(currentTool());
}

void ToolChain::start() {
    m_current = 1;
    m_done = 0;
    bringIn();
}

void ToolChain::bringIn() {
    if (m_current < 1 || m_current > count()) return;
    bringToolIn(currentTool(), home(m_current));
}

void ToolChain::next() {
    m_done = 0;
    ++m_current;
    bringIn();
}

void ToolChain::leave() {
    sendToolAway(currentTool(), spec(m_current).exit, [this] { handOver(); });
}

bool ToolChain::pickUp(Vec2 point) {
    if (m_current < 1 || m_current > count()) return false;
    const int t = m_current;
    Sprite* held = tool(t);
    if (!isReady(held) || !contains(held, point)) return false;
    const ToolSpec& s = spec(t);
    pickUpTool(held, hitSprite());
    if (hooks.markTargets) {
        hooks.markTargets(t);
    } else {
        const std::span<Sprite* const> spots = targets(t);
        for (std::size_t i = 0; i < spots.size(); ++i) {
            const bool marked =
                s.marksReadyOnly ? isReady(spots[i]) : spots[i]->getOpacity() != kCleared;
            if (marked) m_frame->showIndicator(int(i + 1), spots[i]->getPosition(), 0);
        }
    }
    // Started after pickUpTool, whose stopAllActions would otherwise end the animation at once.
    if (!s.heldFrames.empty()) {
        auto* frames = Animation::create();
        for (const char* picture : s.heldFrames) frames->addSpriteFrameWithFile(picture);
        frames->setDelayPerUnit(s.frameSeconds);
        held->runAction(RepeatForever::create(Animate::create(frames)));
    }
    if (hooks.picked) hooks.picked(t);
    if (s.loopClip != nullptr) play(s.loopClip, /*loop=*/true);
    return true;
}

void ToolChain::drag(Vec2 point, Vec2 finger) {
    if (!isHeld()) return;
    const int t = m_current;
    const ToolSpec& s = spec(t);
    Node* hit = hitSprite();
    // With kFloorWiper and a point of (400, 300), the hit sprite goes to (350, 240) and the
    // picture to (400, 350).
    hit->setPosition(point + s.hitOffset);
    currentTool()->setPosition(point + s.toolOffset);
    if (ParticleSystem* particle = m_particles[std::size_t(t - 1)]) {
        particle->setPosition(point + s.hitOffset);
    }
    const std::span<Sprite* const> spots = targets(t);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        Sprite* target = spots[i];
        const bool workable = hooks.workable ? hooks.workable(t, target, finger)
                                             : overlaps(hit, target) && canWear(target, s.wear);
        if (!workable) continue;
        const int j = int(i + 1);
        // The count rises only for a target that is done. With 5 targets, one of them cleared by a
        // hook, m_done is 4 when the last one goes, and allCleared ends the tool.
        const bool done = hooks.work ? hooks.work(t, j, target) : wear(t, j, target);
        // The tool is done when every target is: counted by this chain, or cleared to 0
        // whoever cleared it.
        if (done && (++m_done == int(spots.size()) || allCleared(spots))) {
            finish();
            return;
        }
        // The first workable target in table order takes this event's wear, finished or not;
        // unworkable ones are skipped without using the turn.
        if (s.firstOnly) return;
    }
}

bool ToolChain::wear(int t, int j, Sprite* target) {
    const ToolSpec& s = spec(t);
    ParticleSystem* particle = m_particles[std::size_t(t - 1)];
    m_frame->hideIndicator(j);
    if (s.gateSeconds > 0) {
        Node* gate = s.gate == ToolGate::Background ? m_frame->background() : hitSprite();
        const bool rang = soundGate(gate, s.gateSeconds, s.gateClip);
        if (rang && particle != nullptr && s.particle == ToolParticle::WithSound) {
            particle->resetSystem();
        }
    }
    // Timed on the particle with no clip, apart from the sound: kFloorWiper asks for 0.1 s here
    // and 0.42 s for its clip.
    if (particle != nullptr && s.particle == ToolParticle::OwnGate &&
        soundGate(particle, s.particleSeconds, nullptr)) {
        particle->resetSystem();
    }
    if (hooks.worn) hooks.worn(t, j, target);
    const bool cleared = s.scaleWear ? wearScale(target) : wearOpacity(target, s.wear);
    if (cleared) clearTarget(t, j, target);
    return cleared;
}

void ToolChain::clearTarget(int t, int j, Sprite* target) {
    // The position is read here, before parking changes it.
    m_frame->praiseAt(target->getPosition());
    // Needed for scale wear too, because allCleared and the default indicators judge a target by
    // its opacity.
    target->setOpacity(kCleared);
    if (!spec(t).staysInPlace) target->setPosition(kParked);
    if (hooks.cleared) hooks.cleared(t, j, target);
}

void ToolChain::release() {
    if (!isHeld()) return;
    const int t = m_current;
    const ToolSpec& s = spec(t);
    Sprite* held = currentTool();
    m_frame->hideIndicators();
    // The frames stop before releaseTool starts the pulse, which stopAllActions would also end;
    // the first frame replaces whichever one was showing.
    if (!s.heldFrames.empty()) {
        held->stopAllActions();
        held->setTexture(s.heldFrames.front());
    }
    if (s.loopClip != nullptr) AudioEngine::instance().stopAllEffects();
    if (hooks.released) hooks.released(t);
    releaseTool(held, home(t), hitSprite());
}

void ToolChain::finish() {
    const int t = m_current;
    if (spec(t).stopsEffectsWhenDone) AudioEngine::instance().stopAllEffects();
    if (hooks.finishing) hooks.finishing(t);
    m_frame->randomVocal();
    leave();
}

void ToolChain::handOver() {
    m_done = 0;
    // A left hook takes over fully: neither next nor allDone runs here, and m_current still names
    // the tool that left.
    if (hooks.left) {
        hooks.left(m_current);
        return;
    }
    if (m_current >= count()) {
        if (hooks.allDone) hooks.allDone();
        return;
    }
    next();
}

}  // namespace levels
