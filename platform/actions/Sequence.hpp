#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "platform/actions/ActionInterval.hpp"
#include "platform/core/Ref.hpp"

namespace platform {

// Runs actions one after the other. Time is kept for the whole sequence, so the time left over
// when one step ends goes into the next (no frame is lost per step), and instant steps run in
// the same tick as the step before them ends. Missing (null) steps are skipped.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    // Time never runs back over a step that has ended (an ease that dips below a step's start
    // only pulls the current step back).
    void update(double progress) override;

protected:
    Sequence() = default;

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<double> m_ends;  // seconds from the start at which each step ends
    std::size_t m_current = 0;
    bool m_currentStarted = false;
};

}  // namespace platform
