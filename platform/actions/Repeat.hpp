#pragma once
#include <cstdint>

#include "platform/actions/ActionInterval.hpp"
#include "platform/core/Ref.hpp"

namespace platform {

// Runs an action a number of times (up to 4294967295) one after the other; the time is kept in
// double precision, so even the last of billions of cycles keeps its place. Cycles of 0 s all
// run at the same instant, at most kMaxCyclesPerUpdate of them in one update.
class Repeat : public ActionInterval {
public:
    static constexpr std::uint64_t kMaxCyclesPerUpdate = 65536;

    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double progress) override;

protected:
    Repeat() = default;

    RefPtr<FiniteTimeAction> m_inner;
    std::uint64_t m_times = 0;
    std::uint64_t m_completed = 0;
    bool m_innerRunning = false;
};

}  // namespace platform
