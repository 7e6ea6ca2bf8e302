#pragma once
#include "platform/actions/ActionInterval.hpp"
#include "platform/core/Ref.hpp"

namespace platform {

// Runs an inner action with its progress reshaped by a curve (same duration). A missing inner
// action is replaced by a wait of 0 s.
class ActionEase : public ActionInterval {
public:
    ActionInterval* getInnerAction() const { return m_inner.get(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double progress) override;

protected:
    ActionEase() = default;
    void setInner(ActionInterval* action);
    virtual double ease(double progress) const = 0;

    RefPtr<ActionInterval> m_inner;
};

}  // namespace platform
