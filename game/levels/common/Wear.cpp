/*
 * Small rules that change a node by one step per call and report when it is finished. Progress
 * lives in the node's own opacity or scale, and on finishing the value jumps to its end state. The
 * two gates use a running wait on a node as their timer, so nothing has to be reset.
 */
#include "game/levels/common/Wear.hpp"

namespace levels {

bool overlaps(const platform::Node* hit, const platform::Node* spot) {
    return hit->getBoundingBox().intersectsRect(spot->getBoundingBox());
}

bool canWear(const platform::Node* spot, const OpacityWear& rule) {
    // The second test matters for a minOpacity of 0, where a cleared spot would otherwise stay
    // workable.
    return spot->getOpacity() >= rule.minOpacity && spot->getOpacity() > 0;
}

bool wearOpacity(platform::Node* spot, const OpacityWear& rule) {
    // Worked out as int, since the result may be negative: 3 - 5 gives -2 and clears the spot
    // instead of wrapping round.
    const int worn = int(spot->getOpacity()) - int(rule.step);
    if (worn <= int(rule.clearAt)) {
        spot->setOpacity(0);
        return true;
    }
    spot->setOpacity(std::uint8_t(worn));
    return false;
}

bool wearScale(platform::Node* spot, double step, double clearAt) {
    const float worn = float(double(spot->getScale()) - step);
    if (double(worn) <= clearAt) {
        spot->setScale(0.0f);
        return true;
    }
    spot->setScale(worn);
    return false;
}

bool buildOpacity(platform::Node* layer, std::uint8_t step) {
    const int built = int(layer->getOpacity()) + int(step);
    // With step 5, 244 becomes 249 and goes on, while 245 becomes 250 and is finished at 255.
    if (built > 249) {
        layer->setOpacity(255);
        return true;
    }
    layer->setOpacity(std::uint8_t(built));
    return false;
}

bool growScale(platform::Node* node, float step, float doneAt) {
    const float grown = node->getScale() + step;
    if (grown >= doneAt) {
        node->setScale(1.0f);
        return true;
    }
    node->setScale(grown);
    return false;
}

void loseOpacity(platform::Node* node, int amount) {
    const int left = int(node->getOpacity()) - amount;
    // The upper bound serves a negative amount, which adds opacity.
    node->setOpacity(std::uint8_t(left < 0 ? 0 : (left > 255 ? 255 : left)));
}

bool particleGate(platform::ParticleSystem* particle, float seconds) {
    if (particle == nullptr || particle->getNumberOfRunningActions() > 0) return false;
    particle->runAction(platform::DelayTime::create(seconds));
    particle->resetSystem();
    return true;
}

bool soundGate(platform::Node* gate, float seconds, const char* clip) {
    // Any action on the node keeps the gate shut, not just this wait, and callers sharing a node
    // share its wait.
    if (gate->getNumberOfRunningActions() > 0) return false;
    gate->runAction(platform::DelayTime::create(seconds));
    if (clip != nullptr) platform::AudioEngine::instance().playEffect(clip);
    return true;
}

}  // namespace levels
