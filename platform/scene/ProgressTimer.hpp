#pragma once
#include "platform/scene/Sprite.hpp"

namespace platform {

// Shows part of a sprite: a bar growing from its midpoint along the change rate's axes, or a
// radial sweep. The visible fraction per bar axis is rate * percentage / 100 + (1 - rate).
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);
    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    void setMidpoint(const Vec2& midpoint) { m_midpoint = midpoint; }
    const Vec2& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Vec2& rate) { m_barChangeRate = rate; }
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    void setPercentage(float percentage);  // clamped to [0, 100]
    float getPercentage() const { return m_percentage; }
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    bool isReverseDirection() const { return m_reverse; }
    Sprite* getSprite() const { return m_sprite.get(); }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ProgressTimer() = default;
    RefPtr<Sprite> m_sprite;
    Type m_type = Type::Radial;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1, 1};
    float m_percentage = 0;
    bool m_reverse = false;
};

}  // namespace platform
