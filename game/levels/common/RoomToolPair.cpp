/*
 * Runs two tools in turn through one set of functions, with m_current choosing the tool, its look,
 * its targets and its home. Control goes from bringIn to pick, drag and release, repeated as often
 * as the child lets go, then to leave once drag has answered true. The dragged tag decides whether
 * drag and release do anything. build has to come first, because the touch calls use the nodes it
 * stores. Tool and target numbers start at 1, the arrays at 0.
 */
#include "game/levels/common/RoomToolPair.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelLayout.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/ToolMoves.hpp"

namespace levels {

using platform::Vec2;

namespace {

struct ToolLook {
    const char* picture;
    const char* particle;
    Vec2 anchor;
    Vec2 toolGrip;  // where the tool sits, from the finger
    Vec2 hitGrip;   // where the hit sprite sits, from the finger
    float hitScale;
};

constexpr ToolLook kLooks[] = {
    {"V1_Spider_Machine.png", "WhiteDustParticle.plist", {1, 0}, {30, -80}, {-80, 150}, 1.0f},
    {"V1_Towel.png", "DustParticle.plist", {0.5f, 0.5f}, {0, 50}, {0, 50}, 2.5f},
};
constexpr Vec2 kWaitShift{1000, 0};
constexpr Vec2 kLeaveShift{-1000, 0};

const ToolLook& lookOf(int n) {
    return kLooks[n - 1];
}

}  // namespace

void RoomToolPair::build(platform::Node* gameLayer, const std::array<Vec2, 2>& homes, int z,
                         int particleZ) {
    m_homes = homes;
    for (int n = 1; n <= 2; ++n) {
        platform::Sprite* tool =
            createTool(gameLayer, lookOf(n).picture, homes[std::size_t(n - 1)], z, kWaitShift.x);
        tool->setAnchorPoint(lookOf(n).anchor);
        m_tools[std::size_t(n - 1)] = tool;
    }
    for (int n = 1; n <= 2; ++n) {
        platform::ParticleSystem* dust = platform::ParticleSystem::create(lookOf(n).particle);
        dust->setPosition(kParked);
        dust->stopSystem();
        gameLayer->addChild(dust, particleZ);
        m_particles[std::size_t(n - 1)] = dust;
    }
}

void RoomToolPair::setTargets(int tool, std::vector<platform::Sprite*> targets) {
    m_targets[std::size_t(tool - 1)] = std::move(targets);
}

void RoomToolPair::bringIn() {
    bringToolIn(tool(m_current), home(m_current));
}

bool RoomToolPair::pick(Vec2 gp, LevelFrame& frame) {
    platform::Sprite* carried = tool(m_current);
    if (!contains(carried, gp) || !isReady(carried)) return false;
    pickUpTool(carried, frame.hitSprite());
    frame.hitSprite()->setScale(lookOf(m_current).hitScale);
    const auto& targets = m_targets[std::size_t(m_current - 1)];
    for (std::size_t k = 0; k < targets.size(); ++k) {
        // A tool let go halfway and picked again marks only the targets still left.
        if (targets[k]->getOpacity() != kCleared)
            frame.showIndicator(int(k + 1), targets[k]->getPosition(), 0);
    }
    return true;
}

bool RoomToolPair::drag(Vec2 gp, LevelFrame& frame, const std::function<void(int)>& cleared) {
    platform::Sprite* carried = tool(m_current);
    if (!isDragged(carried)) return false;
    const ToolLook& look = lookOf(m_current);
    platform::Node* hit = frame.hitSprite();
    carried->setPosition(gp + look.toolGrip);
    hit->setPosition(gp + look.hitGrip);
    platform::ParticleSystem* dust = particle(m_current);
    dust->setPosition(gp + look.hitGrip);
    const auto& targets = m_targets[std::size_t(m_current - 1)];
    bool clearedNow = false;
    for (std::size_t k = 0; k < targets.size(); ++k) {
        platform::Sprite* target = targets[k];
        if (!overlaps(hit, target) || target->getOpacity() < kWear.minOpacity) continue;
        if (soundGate(frame.background(), kRubGateSeconds, sounds::kTowelRub)) dust->resetSystem();
        frame.hideIndicator(int(k + 1));
        // Wear runs whatever the sound gate answered: a target at 11 drops by 1 to 10 and is
        // cleared in this event.
        if (!wearOpacity(target, kWear)) continue;
        clearedNow = true;
        // Praise appears at the target's place in the room, so it has to come before the parking.
        frame.praiseAt(target->getPosition());
        target->setPosition(kParked);
        // The callback must not call setTargets for this tool, because the loop is walking that
        // very list.
        if (cleared) cleared(int(k + 1));
    }
    // The whole list is checked only after an event that cleared something, so a tool with no
    // targets never finishes here.
    if (!clearedNow) return false;
    for (const platform::Sprite* target : targets) {
        if (target->getOpacity() != kCleared) return false;
    }
    hit->setScale(1.0f);
    carried->stopAllActions();
    carried->setRotation(0);
    // Without the dragged tag a later release() does nothing, so the finished tool stays where it
    // is until leave().
    carried->setTag(kNotDragged);
    carried->setOpacity(kWaiting);
    return true;
}

void RoomToolPair::release(LevelFrame& frame) {
    platform::Sprite* carried = tool(m_current);
    if (!isDragged(carried)) return;
    frame.hideIndicators();
    // Stopping comes before releaseTool, which starts the pulse at home; the other way round would
    // stop that pulse too.
    carried->stopAllActions();
    carried->setRotation(0);
    releaseTool(carried, home(m_current), frame.hitSprite());
}

void RoomToolPair::leave(std::function<void()> gone) {
    const int leaving = m_current;
    // m_current moves on before gone runs, so gone can call bringIn() and get the towel; after the
    // towel it stays at 2. The callback holds this, so the object has to outlive the exit.
    sendToolAway(tool(leaving), kLeaveShift, [this, leaving, gone] {
        if (leaving == kCobweb) m_current = kTowel;
        if (gone) gone();
    });
}

}  // namespace levels
