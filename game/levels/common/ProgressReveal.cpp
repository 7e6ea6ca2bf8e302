/*
 * Fills a picture in with a bar-type progress timer that make() builds at 0 percent, so the
 * picture is still empty when the action starts. reveal() keeps its bar in m_current, and the bar
 * stays in the scene until the next reveal() replaces it. pass() leaves m_current alone, and its
 * bar ends by removing itself.
 */
#include "game/levels/common/ProgressReveal.hpp"

#include <utility>

namespace levels {

using namespace platform;

ProgressTimer* ProgressReveal::make(Node* parent, const std::string& picture, Vec2 at, int z,
                                    Vec2 midpoint, Vec2 rate) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create(picture));
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint(midpoint);
    bar->setBarChangeRate(rate);
    bar->setPercentage(0);
    bar->setPosition(at);
    parent->addChild(bar, z);
    return bar;
}

ProgressTimer* ProgressReveal::reveal(Node* parent, const std::string& picture, Vec2 at, int z,
                                      Vec2 midpoint, Vec2 rate, std::function<void()> shown) {
    // The old bar has to leave the scene before reset() drops the reference to it; on the first
    // reveal there is none.
    if (m_current) m_current->removeFromParent();
    m_current.reset(make(parent, picture, at, z, midpoint, rate));
    m_current->runAction(Sequence::create(ProgressFromTo::create(kSeconds, 0, 100),
                                          CallFunc::create([shown = std::move(shown)] {
                                              if (shown) shown();
                                          })));
    return m_current.get();
}

void ProgressReveal::pass(Node* parent, const std::string& picture, Vec2 at, int z, Vec2 midpoint,
                          Vec2 rate, std::function<void()> shown) {
    ProgressTimer* bar = make(parent, picture, at, z, midpoint, rate);
    // The order matters: shown runs while the full bar is still in the scene, so what the callback
    // puts there appears without a gap.
    bar->runAction(Sequence::create(ProgressFromTo::create(kSeconds, 0, 100),
                                    CallFunc::create([shown = std::move(shown)] {
                                        if (shown) shown();
                                    }),
                                    RemoveSelf::create()));
}

}  // namespace levels
