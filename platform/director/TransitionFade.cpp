/*
 * Keeps the clock and the two scenes of a fade: begin stores the outgoing scene and zeroes the
 * clock, advance moves it on, and the colour's alpha, the shown scene and the end are all derived
 * from the elapsed time.
 */
#include "platform/director/TransitionFade.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"

namespace platform {

namespace {

// Slack for the sum of 1/60 s steps, so that a 1 s fade ends on its 60th frame.
constexpr float kTimeSlack = 1e-4f;

}  // namespace

TransitionFade* TransitionFade::create(float seconds, Scene* scene) {
    return create(seconds, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float seconds, Scene* scene, const Color3B& color) {
    TransitionFade* fade = new TransitionFade();
    if (!fade->initWithDuration(seconds, scene, color)) {
        delete fade;
        return nullptr;
    }
    fade->autorelease();
    return fade;
}

bool TransitionFade::initWithDuration(float seconds, Scene* scene, const Color3B& color) {
    if (!scene) {
        log("TransitionFade: no scene to fade to");
        return false;
    }
    if (!Scene::init()) return false;
    m_inScene.reset(scene);
    // Negative, infinite and NaN durations become 0, which makes the fade finished at once with an
    // alpha of 0.
    m_duration = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    m_fadeColor = color;
    return true;
}

Scene* TransitionFade::getInScene() const {
    return m_inScene.get();
}
float TransitionFade::getDuration() const {
    return m_duration;
}

float TransitionFade::getFadeAlpha() const {
    if (m_duration <= 0) return 0;
    const float half = m_duration / 2;
    // For a 1 s fade, 0.25 s gives 0.25 / 0.5 = 0.5, 0.5 s gives 1 and 0.75 s gives 0.5; past the
    // end the value turns negative and is clamped to 0.
    const float alpha = m_elapsed < half ? m_elapsed / half : (m_duration - m_elapsed) / half;
    return std::clamp(alpha, 0.0f, 1.0f);
}

Scene* TransitionFade::getShownScene() const {
    return m_elapsed + kTimeSlack < m_duration / 2 ? m_outScene.get() : m_inScene.get();
}

void TransitionFade::begin(Scene* outScene) {
    m_outScene.reset(outScene);
    m_elapsed = 0;
}

void TransitionFade::advance(float dt) {
    m_elapsed += dt;
}

bool TransitionFade::isFinished() const {
    return m_elapsed + kTimeSlack >= m_duration;
}

}  // namespace platform
