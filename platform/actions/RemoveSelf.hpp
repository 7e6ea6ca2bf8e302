#pragma once
#include "platform/actions/ActionInstant.hpp"

namespace platform {

// Takes its node out of its parent; with cleanup its actions and schedules stop for good.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

protected:
    RemoveSelf() = default;
    void execute() override;

    bool m_cleanup = true;
};

}  // namespace platform
