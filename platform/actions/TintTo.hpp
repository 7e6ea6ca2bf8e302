#pragma once
#include <cstdint>

#include "platform/actions/ActionInterval.hpp"
#include "platform/core/Color.hpp"

namespace platform {

// Tints its node to a colour; ends exactly on it.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float seconds, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void startWithTarget(Node* target) override;
    void update(double progress) override;

protected:
    TintTo() = default;

    Color3B m_start;
    Color3B m_end;
};

}  // namespace platform
