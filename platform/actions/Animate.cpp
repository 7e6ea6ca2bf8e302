/*
 * Turns the progress of a run into a frame number and puts that frame's texture on a sprite. The
 * length is fixed at creation, the sprite and its current texture are picked up at the start, and
 * stopping may put that texture back. Without an animation or a Sprite target, updates return
 * early.
 */
#include "platform/actions/Animate.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/scene/Animation.hpp"
#include "platform/scene/Sprite.hpp"

namespace platform {

Animate* Animate::create(Animation* animation) {
    auto* action = new Animate();
    if (!animation) log("Animate: no animation given; the action does nothing");
    action->m_animation.reset(animation);
    if (animation) {
        // For example, 4 frames at 0.1 s for 2 loops last 0.8 s.
        action->setDuration(double(animation->getDelayPerUnit()) *
                            double(animation->frames().size()) * double(animation->getLoops()));
    }
    action->autorelease();
    return action;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_shown = 0;
    m_sprite = dynamic_cast<Sprite*>(target);
    if (target && !m_sprite) log("Animate: target is not a Sprite; the action does nothing");
    m_original.reset(m_sprite ? m_sprite->getTexture() : nullptr);
}

void Animate::update(double progress) {
    if (!m_sprite || !m_target || !m_animation) return;
    const auto& frames = m_animation->frames();
    if (frames.empty()) return;
    // Frame k (counted over all loops) shows from k / total to (k + 1) / total of the run.
    const std::size_t total = frames.size() * std::max(1u, m_animation->getLoops());
    const double clamped = std::clamp(progress, 0.0, 1.0);
    // With 4 frames and 2 loops, progress 0.3 gives floor(2.4) + 1 = 3, so index 2 shows. Progress
    // 1 gives 9, which the next line caps at 8, the last frame.
    std::size_t due = static_cast<std::size_t>(std::floor(clamped * double(total))) + 1;
    if (due > total) due = total;
    // due is at least 1, so the 0 set at the start lets the first update through.
    if (due == m_shown) return;
    m_shown = due;
    m_sprite->setTexture(frames[(due - 1) % frames.size()].get());
}

void Animate::stop() {
    if (m_sprite && m_target && m_animation && m_animation->getRestoreOriginalFrame()) {
        m_sprite->setTexture(m_original.get());
    }
    m_sprite = nullptr;
    m_original.reset();
    ActionInterval::stop();
}

}  // namespace platform
