#pragma once
// A decoration revealed by a growing bar instead of appearing at once: a bar-type progress
// sprite of the design's picture runs from 0 to 100 percent in 0.8 s. A new design replaces
// the reveal shown before (it is taken out of the scene, finished or not). A passing reveal
// removes itself when it has run (the slot then shows the design itself); nobody keeps it. The
// reveal that stays is held by a counted reference, so no pointer outlives its node.
//
//   m_pathReveal.reveal(gameLayer, picture, {313, 282}, /*z=*/0, {1, 0}, {0, 1},  // upward
//                       [this] { praise; });
#include <functional>
#include <string>

#include "platform/Platform.hpp"

namespace levels {

class ProgressReveal {
public:
    static constexpr float kSeconds = 0.8f;

    // `midpoint` and `rate` give the direction the bar grows: (1, 0) with (0, 1) grows upward,
    // (0, 0) with (1, 0) from left to right.
    platform::ProgressTimer* reveal(platform::Node* parent, const std::string& picture,
                                    platform::Vec2 at, int z, platform::Vec2 midpoint,
                                    platform::Vec2 rate, std::function<void()> shown = {});
    // A reveal that takes itself out of the scene after `shown` has run.
    static void pass(platform::Node* parent, const std::string& picture, platform::Vec2 at, int z,
                     platform::Vec2 midpoint, platform::Vec2 rate,
                     std::function<void()> shown = {});
    platform::ProgressTimer* current() const { return m_current.get(); }

private:
    static platform::ProgressTimer* make(platform::Node* parent, const std::string& picture,
                                         platform::Vec2 at, int z, platform::Vec2 midpoint,
                                         platform::Vec2 rate);

    platform::RefPtr<platform::ProgressTimer> m_current;
};

}  // namespace levels
