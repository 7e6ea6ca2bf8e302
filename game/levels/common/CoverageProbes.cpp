/*
 * Measures how much a moving tool has covered, keeping the progress in the opacity of each probe.
 * The tally carries over from one pass to the next, so many short touch moves can add up to one
 * threshold.
 */
#include "game/levels/common/CoverageProbes.hpp"

#include <algorithm>

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/Wear.hpp"

namespace levels {

void CoverageProbes::build(platform::Node* layer, std::span<const platform::Vec2> places, int z) {
    for (const platform::Vec2 place : places) {
        platform::Sprite* probe = platform::Sprite::create("Dummy.png");
        probe->setPosition(place);
        probe->setVisible(false);
        layer->addChild(probe, z);
        m_probes.push_back(probe);
    }
}

bool CoverageProbes::pass(const platform::Node* hit, const ProbePass& step,
                          const std::function<void()>& reached) {
    bool met = false;
    // Clamped to the probes built: a step 1 to 37 over 30 probes ends at 30.
    const int last = std::min(step.last, count());
    for (int n = std::max(step.first, 1); n <= last; ++n) {
        platform::Sprite* probe = this->probe(n);
        if (probe->getOpacity() != kReady || !overlaps(hit, probe)) continue;
        probe->setOpacity(kWaiting);
        if (++m_counted != step.threshold) continue;
        met = true;
        // Zeroed before the callback, which therefore sees a fresh count.
        m_counted = 0;
        if (step.after == AfterThreshold::ResetAllAndGoOn) resetAll();
        if (reached) reached();
        if (step.after == AfterThreshold::Stop) break;
    }
    return met;
}

void CoverageProbes::resetAll() {
    for (platform::Sprite* probe : m_probes) probe->setOpacity(kReady);
}

}  // namespace levels
