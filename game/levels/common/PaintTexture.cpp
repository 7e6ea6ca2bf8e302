/*
 * Paints or erases along a finger path by drawing one brush sprite repeatedly into a render
 * texture. create must succeed first; until then the drawing calls do nothing. startStroke sets
 * the path's start and each strokeTo continues from the last point, while stampAt and capture
 * leave the path alone.
 */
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
    // The erase blend uses only the stamp's alpha, so the tint has no effect while erasing.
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

// A move from (0, 0) to (5.5, 0) asks for 5 stamps, at x 0 to 4 before the offset. The end point
// gets none, as the next move starts there.
int PaintTexture::strokeTo(Vec2 p, const BrushStamp& brush) {
    const float distance = m_last.distance(p);
    m_current = p;
    int count = 0;
    // The threshold also keeps the distance that drawStamps divides by above zero. A move of
    // exactly 2 units paints nothing.
    if (distance > kMinStrokeStep && m_texture != nullptr) {
        count = drawStamps(m_last, p, distance, int(distance), brush);
    }
    m_last = m_current;
    return count;
}

int PaintTexture::drawStamps(Vec2 from, Vec2 to, float distance, int count,
                             const BrushStamp& brush) {
    // One sprite moved from stamp to stamp: each is drawn once and never joins the scene.
    platform::RefPtr<platform::Sprite> stamp(makeStamp(brush));
    // How far a stamp reaches from its centre (any turn included): one wholly outside the
    // texture changes nothing and is not drawn, so a wild move costs no more than one across.
    const platform::Size picture = stamp->getContentSize();
    const float reachX = std::fabs(brush.scale.x) * picture.width / 2;
    const float reachY = std::fabs(brush.scale.y) * picture.height / 2;
    // A turned stamp can reach as far as its half diagonal in any direction: half sizes 30 and 40
    // give 50.
    const float reach = brush.randomTurn ? std::hypot(reachX, reachY) : 0;
    const platform::Size area = m_texture->getContentSize();
    const float left = -(brush.randomTurn ? reach : reachX);
    const float bottom = -(brush.randomTurn ? reach : reachY);
    // Left is negative, so subtracting it widens the area: width 640 and reach 10 allow centres
    // from -10 to 650.
    const float right = area.width - left;
    const float top = area.height - bottom;
    int drawn = 0;
    m_texture->begin();
    for (int i = 0; i < count; ++i) {
        const Vec2 at = from + (to - from) * (float(i) / distance) + brush.offset;
        // Skipped stamps are left out of the returned count, so a long move wholly outside the
        // texture returns 0.
        if (at.x < left || at.x > right || at.y < bottom || at.y > top) continue;
        stamp->setPosition(at);
        turnAtRandom(stamp.get(), brush);
        stamp->visit();
        ++drawn;
    }
    m_texture->end();
    return drawn;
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
    // Lives until the function returns, so the scale change covers all the drawing below.
    AdScaleLift lift;
    // The layer's offset would shift the nodes within the texture, so it is saved, zeroed for the
    // drawing and put back after.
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
