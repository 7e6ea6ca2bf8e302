#pragma once
// Hidden probes that tell a painting step when enough has been painted: "Dummy.png" sprites at
// fixed places, each counted once when the tool's hit sprite passes over it. A pass tests a run
// of probes in order against the hit sprite; each ready probe it meets goes to 254 and raises
// the count; at the step's threshold the count goes back to 0 and `reached` runs.
//
//   m_probes.build(popupLayer, kDressProbes, /*z=*/10);
//   popup opens:  m_probes.resetCount();
//   touch moved:  m_probes.pass(hit, {1, 37, 20, levels::AfterThreshold::Stop},
//                               [this] { ironingDone(); });
#include <functional>
#include <span>
#include <vector>

#include "platform/Platform.hpp"

namespace levels {

// What the pass does after the threshold: end there, go on counting from 0, or set every
// probe back to ready first and then go on (the next step counts the probes still met).
enum class AfterThreshold { Stop, GoOn, ResetAllAndGoOn };

struct ProbePass {
    int first = 1;  // 1-based, inclusive
    int last = 1;
    int threshold = 1;
    AfterThreshold after = AfterThreshold::Stop;
};

class CoverageProbes {
public:
    // Hidden probes at the places, opacity 255, in `layer` at `z`.
    void build(platform::Node* layer, std::span<const platform::Vec2> places, int z);
    // One pass against the hit sprite's box; returns whether the threshold was met in it.
    bool pass(const platform::Node* hit, const ProbePass& step,
              const std::function<void()>& reached);
    // Every probe ready again.
    void resetAll();
    // Probes met since the last threshold (or reset).
    int counted() const { return m_counted; }
    void resetCount() { m_counted = 0; }

    int count() const { return int(m_probes.size()); }
    platform::Sprite* probe(int n) const { return m_probes[std::size_t(n - 1)]; }

private:
    std::vector<platform::Sprite*> m_probes;
    int m_counted = 0;
};

}  // namespace levels
