#pragma once
#include <cstddef>

#include "platform/actions/ActionInterval.hpp"
#include "platform/core/Ref.hpp"

namespace platform {

class Animation;
class Sprite;
class Texture2D;

// Shows the frames of an animation on a Sprite target, each for the animation's delay per
// unit, as many loops as the animation asks; puts the sprite's own picture back at the end
// when the animation says so. On any other node it does nothing.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double progress) override;
    Animation* getAnimation() const { return m_animation.get(); }

protected:
    Animate() = default;

    RefPtr<Animation> m_animation;
    Sprite* m_sprite = nullptr;
    RefPtr<Texture2D> m_original;
    std::size_t m_shown = 0;  // frames shown so far in this run (across loops)
};

}  // namespace platform
