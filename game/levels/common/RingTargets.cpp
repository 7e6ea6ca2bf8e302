/*
 * Tests the hit sprite against the ring boxes in target order, so where two rings overlap the
 * lower workable number wins.
 */
#include "game/levels/common/RingTargets.hpp"

#include <algorithm>

#include "game/levels/common/LevelNodes.hpp"

namespace levels {

int ringTargetAt(const LevelFrame& frame, const platform::Node* hit,
                 std::span<platform::Sprite* const> targets,
                 const std::function<bool(const platform::Sprite*)>& workable) {
    // Only numbers that have both a target and a ring are tested: 5 targets with 3 indicators stop
    // at 3.
    const int count = std::min(int(targets.size()), frame.indicatorCount());
    for (int n = 1; n <= count; ++n) {
        const platform::Sprite* target = targets[std::size_t(n - 1)];
        const bool canWork = workable ? workable(target) : isReady(target);
        if (canWork && hit->getBoundingBox().intersectsRect(frame.indicator(n)->getBoundingBox())) {
            return n;
        }
    }
    return 0;
}

}  // namespace levels
