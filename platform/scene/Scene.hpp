#pragma once
#include "platform/scene/Node.hpp"

namespace platform {

// Root of a screen's node tree; the size of the visible frame, anchored at its centre so that
// scaling it (the ad scale) squeezes the picture about the middle.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    // Class name of the scene's first child layer (for traces), demangled.
    std::string layerClassName() const;

protected:
    Scene() = default;
};

}  // namespace platform
