#pragma once
// The two room tools a level hands over one after the other: the cobweb tool
// ("V1_Spider_Machine.png", drawn from its bottom-right corner) that wears cobwebs away, then
// the towel ("V1_Towel.png") that wipes dirt spots. Each waits 1000 units right of its home
// slot at 254, pulsing; enters, is picked, wears its targets move event by move event with the
// rub sound gated on the background (which is also the busy lock), and leaves 1000 units to
// the left once every target is cleared.
//
//   m_tools.build(gameLayer, kToolHomes, /*z=*/10, /*particleZ=*/15);
//   m_tools.setTargets(RoomToolPair::kCobweb, m_cobwebs);
//   trash done:    m_tools.bringIn();
//   touch began:   m_tools.pick(gp, m_frame);
//   touch moved:   if (m_tools.drag(gp, m_frame, cleared)) { praise vocal; m_tools.leave(next); }
//   touch ended:   m_tools.release(m_frame);
#include <array>
#include <functional>
#include <vector>

#include "game/levels/common/LevelFrame.hpp"
#include "game/levels/common/Wear.hpp"
#include "platform/Platform.hpp"

namespace levels {

class RoomToolPair {
public:
    static constexpr int kCobweb = 1;
    static constexpr int kTowel = 2;
    // Worked while at least 5 opaque, one step per event, cleared at 10 or less.
    static constexpr OpacityWear kWear{/*step=*/1, /*minOpacity=*/5, /*clearAt=*/10};
    static constexpr float kRubGateSeconds = 0.8f;

    // Both tools (waiting, pulsing) and their dust particles (parked, stopped).
    void build(platform::Node* gameLayer, const std::array<platform::Vec2, 2>& homes, int z,
               int particleZ);
    // The targets tool `tool` wears, in test order (1-based indicator numbers follow it).
    void setTargets(int tool, std::vector<platform::Sprite*> targets);

    // The current tool (the cobweb tool, then the towel once the cobweb tool has left).
    int current() const { return m_current; }
    platform::Sprite* tool(int n) const { return m_tools[std::size_t(n - 1)]; }
    platform::ParticleSystem* particle(int n) const { return m_particles[std::size_t(n - 1)]; }
    platform::Vec2 home(int n) const { return m_homes[std::size_t(n - 1)]; }

    // Tool entry: "Tool Entry & Exit 1.mp3", a 1 s ease back-in-out move home, then ready.
    void bringIn();
    // A ready current tool under the game-layer point: picked, and round indicator k shown at
    // once on every target k not yet cleared. Returns whether it was.
    bool pick(platform::Vec2 gp, LevelFrame& frame);
    // One move event at the (raised) game-layer point: the tool, its hit sprite and particle
    // follow; each target under the hit sprite is worn (`cleared(k)` after target k is cleared
    // and parked, with its praise). True when this event cleared the last target; the tool has
    // then stopped, the hit sprite is back at scale 1, and the level sends it away.
    bool drag(platform::Vec2 gp, LevelFrame& frame, const std::function<void(int)>& cleared);
    // The carried tool let go: indicators hidden, home at once, pulsing 0.9 to 1.0.
    void release(LevelFrame& frame);
    // After the last target: 0.5 s, "Panel Exit.mp3", 1000 units left; the cobweb tool hands
    // over to the towel; then `gone`.
    void leave(std::function<void()> gone);

private:
    std::array<platform::Sprite*, 2> m_tools{};
    std::array<platform::ParticleSystem*, 2> m_particles{};
    std::array<platform::Vec2, 2> m_homes{};
    std::array<std::vector<platform::Sprite*>, 2> m_targets;
    int m_current = kCobweb;
};

}  // namespace levels
