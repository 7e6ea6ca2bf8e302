#pragma once
#include "platform/actions/Action.hpp"

namespace platform {

// An action with a known length in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    // Times closer than this (seconds, far below one 1/60 s frame) count as equal, so that
    // rounding in summed frame times never costs an extra frame.
    static constexpr double kTimeEpsilon = 1e-6;

    double getDuration() const { return m_duration; }
    void setDuration(double seconds) { m_duration = seconds > 0 ? seconds : 0; }

protected:
    FiniteTimeAction() = default;
    double m_duration = 0;
};

}  // namespace platform
