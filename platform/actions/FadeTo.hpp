#pragma once
#include <cstdint>

#include "platform/actions/ActionInterval.hpp"

namespace platform {

// Fades its node from its opacity at the start to a target byte; ends exactly on it (the game
// reads exact opacity values as states).
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float seconds, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(double progress) override;

protected:
    FadeTo() = default;

    std::uint8_t m_start = 255;
    std::uint8_t m_end = 255;
};

}  // namespace platform
