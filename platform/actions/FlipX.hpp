#pragma once
#include "platform/actions/ActionInstant.hpp"

namespace platform {

// Mirrors a Sprite target horizontally (or back); other nodes are left alone.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);

protected:
    FlipX() = default;
    void execute() override;

    bool m_flipped = false;
};

}  // namespace platform
