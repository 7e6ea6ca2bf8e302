#pragma once
#include "platform/actions/FadeTo.hpp"

namespace platform {

// Fades to full opacity (255) from wherever the node is.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float seconds);

protected:
    FadeIn() = default;
};

}  // namespace platform
