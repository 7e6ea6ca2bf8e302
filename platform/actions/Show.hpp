#pragma once
#include "platform/actions/ActionInstant.hpp"

namespace platform {

// Makes its node visible.
class Show : public ActionInstant {
public:
    static Show* create();

protected:
    Show() = default;
    void execute() override;
};

}  // namespace platform
