#pragma once
#include "platform/actions/ActionEase.hpp"

namespace platform {

// Springs out of the start and into the end, oscillating with a period (fraction of the
// duration; 0.3 unless given).
class EaseElasticInOut : public ActionEase {
public:
    static EaseElasticInOut* create(ActionInterval* action, float period = 0.3f);

protected:
    EaseElasticInOut() = default;
    double ease(double progress) const override;

    double m_period = 0.3;
};

}  // namespace platform
