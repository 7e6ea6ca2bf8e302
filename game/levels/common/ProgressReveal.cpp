#include "game/levels/common/ProgressReveal.hpp"

#include <utility>

namespace levels {

using namespace platform;

ProgressTimer* ProgressReveal::make(Node* parent, const std::string& picture, Vec2 at, int z,
                                    BarGrowth growth) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create(picture));
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint(growth.midpoint);
    bar->setBarChangeRate(growth.rate);
    bar->setPercentage(0);
    bar->setPosition(at);
    parent->addChild(bar, z);
    return bar;
}

void ProgressReveal::keep(Node* parent, const std::string& picture, Vec2 at, int z,
                          BarGrowth growth, std::function<void()> revealed) {
    if (m_kept) m_kept->removeFromParent();
    ProgressTimer* bar = make(parent, picture, at, z, growth);
    m_kept.reset(bar);
    bar->runAction(Sequence::create(ProgressFromTo::create(kRevealSeconds, 0, 100),
                                    CallFunc::create([revealed = std::move(revealed)] {
                                        if (revealed) revealed();
                                    })));
}

void ProgressReveal::pass(Node* parent, const std::string& picture, Vec2 at, int z,
                          BarGrowth growth, std::function<void()> revealed) {
    ProgressTimer* bar = make(parent, picture, at, z, growth);
    bar->runAction(Sequence::create(ProgressFromTo::create(kRevealSeconds, 0, 100),
                                    CallFunc::create([revealed = std::move(revealed)] {
                                        if (revealed) revealed();
                                    }),
                                    RemoveSelf::create()));
}

}  // namespace levels
