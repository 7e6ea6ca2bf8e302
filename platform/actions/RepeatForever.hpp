#pragma once
#include "platform/actions/ActionInterval.hpp"
#include "platform/core/Ref.hpp"

namespace platform {

// Runs an action again and again; never done. The time left over at the end of one cycle goes
// into the next. An action of 0 s runs once a tick.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(double) override {}
    ActionInterval* getInnerAction() const { return m_inner.get(); }

protected:
    RepeatForever() = default;

    RefPtr<ActionInterval> m_inner;
};

}  // namespace platform
