#pragma once
#include <functional>

#include "platform/actions/ActionInstant.hpp"

namespace platform {

// Calls a function. The callback may stop its node's actions, remove the node or start new
// actions on it: the action manager keeps the node and this action alive around the call, and
// what the callback starts runs from the next tick on.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);

protected:
    CallFunc() = default;
    void execute() override;

    std::function<void()> m_callback;
};

}  // namespace platform
