#pragma once
#include "platform/actions/ActionInterval.hpp"

namespace platform {

// Scales its node to (scaleX, scaleY); ends exactly on them.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(double progress) override;

protected:
    ScaleTo() = default;

    float m_startX = 1, m_startY = 1;
    float m_endX = 1, m_endY = 1;
};

}  // namespace platform
