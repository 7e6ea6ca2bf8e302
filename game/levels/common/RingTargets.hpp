#pragma once
// Targets aimed at through their round indicator rather than their own picture (the garden's
// shovel, tree remover and crack remover): target n counts as met when the hit sprite's box
// meets the box of round indicator n, the ring the tool put on it when it was picked up,
// whether that ring is shown or already hidden.
#include <functional>
#include <span>

#include "game/levels/common/LevelFrame.hpp"

namespace levels {

// The first n (1-based) whose ring box meets the hit sprite's box while `workable(target n)`
// holds (by default: target n is ready); 0 for none.
int ringTargetAt(const LevelFrame& frame, const platform::Node* hit,
                 std::span<platform::Sprite* const> targets,
                 const std::function<bool(const platform::Sprite*)>& workable = {});

}  // namespace levels
