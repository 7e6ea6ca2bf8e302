#pragma once
// A decoration revealed by a bar: a progress sprite of the design picture that runs from 0 to
// 100 percent in 0.8 s, then the level's praise. A kept reveal stays as the slot's visible
// decoration until the next one of its slot replaces it (the old one goes at once); a passing
// reveal removes itself when it has run (the slot then shows the design itself).
//
//   levels::ProgressReveal m_slotReveal;                   // one per slot that keeps its reveal
//   m_slotReveal.keep(gameLayer, picture, at, z, levels::kGrowRight, [this] { praise(); });
//   levels::ProgressReveal::pass(gameLayer, picture, at, z, levels::kGrowUp, [this] { ... });
//
// The reveal that stays is held by a counted reference, and a passing one by nobody, so no
// pointer is left to a node that has gone.
#include <functional>
#include <string>

#include "platform/Platform.hpp"

namespace levels {

// Midpoint and bar change rate of a bar that grows in one direction.
struct BarGrowth {
    platform::Vec2 midpoint;
    platform::Vec2 rate;
};
inline constexpr BarGrowth kGrowRight{{0, 0}, {1, 0}};  // from the left edge to the right
inline constexpr BarGrowth kGrowUp{{1, 0}, {0, 1}};     // from the bottom edge up

class ProgressReveal {
public:
    static constexpr float kRevealSeconds = 0.8f;

    // Replaces the reveal this holder keeps (removed at once) by a new one that stays.
    void keep(platform::Node* parent, const std::string& picture, platform::Vec2 at, int z,
              BarGrowth growth, std::function<void()> revealed);
    // A reveal that removes itself after `revealed` has run.
    static void pass(platform::Node* parent, const std::string& picture, platform::Vec2 at, int z,
                     BarGrowth growth, std::function<void()> revealed);

    // The reveal kept now (nullptr before the first).
    platform::ProgressTimer* current() const { return m_kept.get(); }

private:
    static platform::ProgressTimer* make(platform::Node* parent, const std::string& picture,
                                         platform::Vec2 at, int z, BarGrowth growth);

    platform::RefPtr<platform::ProgressTimer> m_kept;
};

}  // namespace levels
