#pragma once
#include "platform/actions/FadeTo.hpp"

namespace platform {

// Fades to opacity 0 from wherever the node is.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float seconds);

protected:
    FadeOut() = default;
};

}  // namespace platform
