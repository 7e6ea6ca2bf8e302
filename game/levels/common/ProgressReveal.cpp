#include "game/levels/common/ProgressReveal.hpp"

namespace levels {

using namespace platform;

ProgressTimer* ProgressReveal::reveal(Node* parent, const std::string& picture, Vec2 at, int z,
                                      Vec2 midpoint, Vec2 rate, std::function<void()> shown) {
    if (m_current != nullptr) m_current->removeFromParent();
    m_current = ProgressTimer::create(Sprite::create(picture));
    m_current->setType(ProgressTimer::Type::Bar);
    m_current->setMidpoint(midpoint);
    m_current->setBarChangeRate(rate);
    m_current->setPercentage(0);
    m_current->setPosition(at);
    parent->addChild(m_current, z);
    m_current->runAction(
        Sequence::create(ProgressFromTo::create(kSeconds, 0, 100), CallFunc::create([shown] {
                             if (shown) shown();
                         })));
    return m_current;
}

}  // namespace levels
