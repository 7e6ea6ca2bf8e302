#pragma once
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/scene/Scene.hpp"

namespace platform {

// Replaces the running scene through a colour (black by default) over the given seconds:
// the outgoing scene fades out over the first half while it keeps running, the incoming one
// enters on the first frame and shows as the colour fades over the second half. No touch or
// key is delivered meanwhile. The director drives it; the compositor draws getShownScene()
// and then the colour at getFadeAlpha().
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float seconds, Scene* scene);
    static TransitionFade* create(float seconds, Scene* scene, const Color3B& color);
    bool initWithDuration(float seconds, Scene* scene, const Color3B& color);
    Scene* getInScene() const;
    Scene* getOutScene() const { return m_outScene.get(); }
    float getDuration() const;
    const Color3B& getFadeColor() const { return m_fadeColor; }
    float getElapsed() const { return m_elapsed; }
    // Coverage of the colour, 0 (none) to 1 (full), rising over the first half, then falling.
    float getFadeAlpha() const;
    // The outgoing scene during the first half, the incoming one from the middle on.
    Scene* getShownScene() const;

    // Director side: the fade starts over the outgoing scene (none for the first scene) and
    // lets go of it once it is over.
    void begin(Scene* outScene);
    void releaseOutScene() { m_outScene.reset(); }
    void advance(float dt);
    bool isFinished() const;

protected:
    TransitionFade() = default;
    RefPtr<Scene> m_inScene;
    RefPtr<Scene> m_outScene;
    float m_duration = 0;
    float m_elapsed = 0;
    Color3B m_fadeColor = Color3B::BLACK;
};

}  // namespace platform
