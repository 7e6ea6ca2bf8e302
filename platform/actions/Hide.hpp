#pragma once
#include "platform/actions/ActionInstant.hpp"

namespace platform {

// Makes its node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();

protected:
    Hide() = default;
    void execute() override;
};

}  // namespace platform
