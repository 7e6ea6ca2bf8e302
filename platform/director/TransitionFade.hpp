#pragma once
#include "platform/core/Color.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {

// Replaces the running scene through a colour (black by default) over the given seconds:
// the outgoing scene fades out over the first half while it keeps running, the incoming one
// enters on the first frame and shows as the colour fades over the second half. No touch or
// key is delivered meanwhile.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float seconds, Scene* scene);
    static TransitionFade* create(float seconds, Scene* scene, const Color3B& color);
    Scene* getInScene() const;
    float getDuration() const;
};

}  // namespace platform
