#pragma once
// The tools of a level's tool task, one after the other, each a ToolSpec row: every tool waits
// off screen at 254 pulsing; the current one comes in and becomes ready, is picked up (its
// indicators show on what it still has to clean, its loop and held frames start), wears its
// targets on every move event, goes home when let go off target, and after its last target
// leaves sideways (praise vocal first) and hands over to the next one. The level gives the
// targets and, where it deviates, a few hooks:
//
//   m_tools.build(m_frame, gameLayer, kToolSpecs, kToolHomes, /*z=*/5);
//   m_tools.setTargets(1, m_iceBlocks);  m_tools.setParticle(3, m_floorWaterParticle);
//   m_tools.hooks.allDone = [this] { enterDecoration(); };
//   task entry:   m_tools.start();
//   touch began:  m_tools.pickUp(t.game);
//   touch moved:  m_tools.drag(t.game, t.level);
//   touch ended:  m_tools.release();
#include <array>
#include <functional>
#include <span>
#include <vector>

#include "game/levels/common/LevelFrame.hpp"
#include "game/levels/common/ToolSpec.hpp"
#include "platform/Platform.hpp"

namespace levels {

class ToolChain {
public:
    // Where a level deviates; every hook is optional. Tools t and targets j are 1-based.
    struct Hooks {
        // Replaces the test of whether target j can be worked at this event (by default: the
        // hit sprite's box meets the target's and the target's opacity allows the wear).
        std::function<bool(int t, const platform::Sprite* target, platform::Vec2 finger)> workable;
        // Replaces the wear of a workable target (gates, wear, clearing); true when the
        // target now counts as done. ToolChain::wear is the usual one, for the other tools.
        std::function<bool(int t, int j, platform::Sprite* target)> work;
        // Before the usual wear of a target (something worn along with it).
        std::function<void(int t, int j, platform::Sprite* target)> worn;
        // After the usual clearing of a target (praise, opacity 0, parked unless it stays).
        std::function<void(int t, int j, platform::Sprite* target)> cleared;
        // Replaces the indicators shown on pick-up (by default on every target not cleared).
        std::function<void(int t)> markTargets;
        std::function<void(int t)> picked;     // after the pick-up, before the loop clip
        std::function<void(int t)> released;   // let go off target, before it goes home
        std::function<void(int t)> finishing;  // last target done, before the praise vocal
        std::function<void()> allDone;         // the last tool has left
        // Replaces the hand-over once tool t has left (a close-up's own step comes between
        // two tools); the level calls next() when the following tool is to come.
        std::function<void(int t)> left;
    };

    static constexpr int kMaxTools = 8;

    // The tools at their homes + (1000, 0), 254, pulsing, on `layer` at `z`.
    void build(LevelFrame& frame, platform::Node* layer, std::span<const ToolSpec> specs,
               std::span<const platform::Vec2> homes, int z);
    void setTargets(int t, std::span<platform::Sprite* const> targets);
    // The particle that follows the hit sprite and restarts as the tool's row says.
    void setParticle(int t, platform::ParticleSystem* particle);
    // The hit sprite the tools carry (the frame's by default).
    void useHitSprite(platform::Node* hit) { m_hit = hit; }

    // The first tool comes in.
    void start();
    // The current tool comes in (again) from where it waits.
    void bringIn();
    // The following tool becomes the current one and comes in.
    void next();
    // The current tool leaves now, its level having finished it its own way; then the
    // hand-over (or `left`).
    void leave();
    // Tool t becomes the current one at once, without its entry (a test that starts midway).
    void offer(int t) {
        m_current = t;
        m_done = 0;
    }
    // The current tool is ready and under the point: picked up. Returns whether it was.
    bool pickUp(platform::Vec2 point);
    // A move event: the held tool and its hit sprite follow the point (the tool layer's),
    // and its workable targets are worn; `finger` is what a `workable` hook tests.
    void drag(platform::Vec2 point, platform::Vec2 finger = {});
    // The touch ended: a held tool goes back home.
    void release();

    // The usual wear of workable target j of tool t on one move event: the indicator hides,
    // the rub sound's gate and the particle, one step of wear, and the clearing (praise,
    // opacity 0, parked unless it stays) when it wears out; true when it did.
    bool wear(int t, int j, platform::Sprite* target);

    int current() const { return m_current; }
    int count() const { return int(m_specs.size()); }
    // Targets of the current tool done so far.
    int done() const { return m_done; }
    bool isHeld() const;
    platform::Sprite* tool(int t) const { return m_tools[std::size_t(t - 1)]; }
    platform::Sprite* currentTool() const { return tool(m_current); }
    platform::Vec2 home(int t) const { return m_homes[std::size_t(t - 1)]; }
    const ToolSpec& spec(int t) const { return m_specs[std::size_t(t - 1)]; }
    std::span<platform::Sprite* const> targets(int t) const {
        return m_targets[std::size_t(t - 1)];
    }

    Hooks hooks;

private:
    void clearTarget(int t, int j, platform::Sprite* target);
    void finish();
    void handOver();
    platform::Node* hitSprite() const;

    LevelFrame* m_frame = nullptr;
    std::span<const ToolSpec> m_specs;
    std::span<const platform::Vec2> m_homes;
    std::vector<platform::Sprite*> m_tools;
    std::array<std::span<platform::Sprite* const>, kMaxTools> m_targets{};
    std::array<platform::ParticleSystem*, kMaxTools> m_particles{};
    platform::Node* m_hit = nullptr;
    int m_current = 1;
    int m_done = 0;
};

}  // namespace levels
