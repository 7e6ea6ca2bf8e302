// The small instant actions: Show, Hide, FlipX, CallFunc, RemoveSelf.
#include <utility>

#include "platform/actions/CallFunc.hpp"
#include "platform/actions/FlipX.hpp"
#include "platform/actions/Hide.hpp"
#include "platform/actions/RemoveSelf.hpp"
#include "platform/actions/Show.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Sprite.hpp"

namespace platform {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::execute() {
    if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::execute() {
    if (m_target) m_target->setVisible(false);
}

FlipX* FlipX::create(bool flipped) {
    auto* action = new FlipX();
    action->m_flipped = flipped;
    action->autorelease();
    return action;
}

void FlipX::execute() {
    if (!m_target) return;
    if (auto* sprite = dynamic_cast<Sprite*>(m_target)) {
        // Sets the state instead of toggling it, so running the action twice with the same flag
        // changes nothing more.
        sprite->setFlippedX(m_flipped);
    } else {
        log("FlipX: target is not a Sprite; nothing flipped");
    }
}

CallFunc* CallFunc::create(std::function<void()> callback) {
    auto* action = new CallFunc();
    action->m_callback = std::move(callback);
    action->autorelease();
    return action;
}

void CallFunc::execute() {
    // Calling an empty std::function throws, so the check turns a missing callback into a no-op.
    // The callback may stop this action, so nothing after the call relies on its state.
    if (m_callback) m_callback();
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->m_cleanup = cleanup;
    action->autorelease();
    return action;
}

void RemoveSelf::execute() {
    // ActionManager::update holds its own reference to the node during a step, so leaving the
    // parent does not destroy the node in mid-call. m_cleanup is passed on as given to create.
    if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}

}  // namespace platform
