#include "game/levels/common/PaintTexture.hpp"

#include <cmath>

#include "game/levels/common/AdScaleLift.hpp"

namespace levels {

using platform::Vec2;

namespace {

platform::Sprite* makeStamp(const BrushStamp& brush) {
    platform::Sprite* stamp = platform::Sprite::create(brush.picture);
    stamp->setScale(brush.scale.x, brush.scale.y);
    stamp->setColor(brush.tint);
    if (brush.erase) stamp->setBlendFunc(platform::BlendFunc::ERASE);
    return stamp;
}

void turnAtRandom(platform::Sprite* stamp, const BrushStamp& brush) {
    if (brush.randomTurn) stamp->setRotation(float(platform::randomInt(0, 360)));
}

}  // namespace

bool PaintTexture::create(platform::Node* parent, platform::Size size, Vec2 at, int z) {
    m_texture = platform::RenderTexture::create(int(size.width), int(size.height));
    if (m_texture == nullptr) return false;
    m_texture->setPosition(at);
    parent->addChild(m_texture, z);
    return true;
}

void PaintTexture::startStroke(Vec2 p) {
    m_last = p;
    m_current = p;
}

int PaintTexture::strokeTo(Vec2 p, const BrushStamp& brush) {
    const float distance = m_last.distance(p);
    m_current = p;
    int count = 0;
    if (distance > kMinStrokeStep && m_texture != nullptr) {
        count = int(distance);
        drawStamps(m_last, p, distance, count, brush);
    }
    m_last = m_current;
    return count;
}

void PaintTexture::drawStamps(Vec2 from, Vec2 to, float distance, int count,
                              const BrushStamp& brush) {
    // One sprite moved from stamp to stamp: each is drawn once and never joins the scene.
    platform::RefPtr<platform::Sprite> stamp(makeStamp(brush));
    m_texture->begin();
    for (int i = 0; i < count; ++i) {
        stamp->setPosition(from + (to - from) * (float(i) / distance) + brush.offset);
        turnAtRandom(stamp.get(), brush);
        stamp->visit();
    }
    m_texture->end();
}

void PaintTexture::stampAt(Vec2 p, const BrushStamp& brush) {
    if (m_texture == nullptr) return;
    platform::RefPtr<platform::Sprite> stamp(makeStamp(brush));
    stamp->setPosition(p + brush.offset);
    turnAtRandom(stamp.get(), brush);
    m_texture->begin();
    stamp->visit();
    m_texture->end();
}

void PaintTexture::capture(platform::Node* layer, std::span<platform::Node* const> nodes) {
    if (m_texture == nullptr) return;
    AdScaleLift lift;
    const Vec2 home = layer != nullptr ? layer->getPosition() : Vec2();
    if (layer != nullptr) layer->setPosition(0, 0);
    m_texture->beginWithClear(0, 0, 0, 0);
    for (platform::Node* node : nodes) {
        if (node != nullptr) node->visit();
    }
    m_texture->end();
    if (layer != nullptr) layer->setPosition(home);
}

void PaintTexture::clear() {
    if (m_texture != nullptr) m_texture->clear(0, 0, 0, 0);
}

}  // namespace levels
