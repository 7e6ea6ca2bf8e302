#pragma once
#include <initializer_list>
#include <vector>

#include "platform/actions/ActionInterval.hpp"
#include "platform/core/Ref.hpp"

namespace platform {

// Runs actions together; lasts as long as the longest. Shorter ones end at their own time;
// those as long as the spawn see its progress unchanged (so an ease around the spawn shapes
// them, overshoot included). Missing (null) actions are skipped.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double progress) override;

protected:
    Spawn() = default;

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<bool> m_ended;
};

}  // namespace platform
