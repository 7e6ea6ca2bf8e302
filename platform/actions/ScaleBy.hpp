#pragma once
#include "platform/actions/ScaleTo.hpp"

namespace platform {

// Multiplies its node's scales by the factors over the duration.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float seconds, float scale);
    static ScaleBy* create(float seconds, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

protected:
    ScaleBy() = default;

    float m_factorX = 1, m_factorY = 1;
};

}  // namespace platform
