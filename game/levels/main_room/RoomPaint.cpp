/*
 * Keeps a picture of a surface's old look in a render texture and cuts it away with an erasing
 * brush, so that whatever lies beneath shows through. The texture and the brush are made together,
 * and drawing calls do nothing while there is no texture. A capture must come before its strokes;
 * both hold the running scene at vertical scale 1 while they draw and bring the ad scale back
 * afterwards.
 */
#include "game/levels/main_room/RoomPaint.hpp"

#include <cmath>

#include "game/app/Globals.hpp"

using platform::Vec2;

namespace {

// The running scene back to the ad scale the player's banner asks for; a stored value of 0 or
// below (or none) would hide the scene, so the scale then stays at 1.
void restoreAdScale(platform::Scene* scene) {
    const float stored = platform::SettingsStore::instance().getFloat("AdScale", 1.0f);
    if (scene != nullptr && stored > 0 && stored < 1) scene->setScaleY(stored);
}

}  // namespace

void RoomPaint::build(platform::Node* layer, int z) {
    const platform::Size size = layer->getContentSize();
    platform::RenderTexture* texture =
        platform::RenderTexture::create(int(size.width), int(size.height));
    if (texture == nullptr) return;
    texture->setPosition(size.width / 2, size.height / 2);
    layer->addChild(texture, z);
    m_texture.reset(texture);
    m_brush.reset(platform::Sprite::create(kBrush));
    m_brush->setBlendFunc(platform::BlendFunc::ERASE);
}

void RoomPaint::capture(std::initializer_list<platform::Node*> nodes, platform::Node* layer) {
    if (!m_texture) return;
    platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
    if (scene != nullptr) scene->setScaleY(1);
    // The nodes are drawn through their parent's place, so a layer standing elsewhere would shift
    // the whole picture inside the texture.
    const Vec2 place = layer->getPosition();
    layer->setPosition(0, 0);
    m_texture->beginWithClear(0, 0, 0, 0);
    for (platform::Node* node : nodes) node->visit();
    m_texture->end();
    restoreAdScale(scene);
    layer->setPosition(place);
}

int RoomPaint::stroke(Vec2 from, Vec2 to, Vec2 brushScale, Vec2 offset) {
    if (!m_texture) return 0;
    const float d = from.distance(to);
    // Besides skipping tiny moves, this keeps the divisor below above zero and refuses a NaN
    // distance.
    if (!(d > kMinStroke)) return 0;
    platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
    if (scene != nullptr) scene->setScaleY(1);
    const platform::Size area = m_texture->getContentSize();
    const platform::Size brush = m_brush->getContentSize();
    const float reachX = brush.width * std::fabs(brushScale.x) / 2;
    const float reachY = brush.height * std::fabs(brushScale.y) / 2;
    m_brush->setScaleX(brushScale.x);
    m_brush->setScaleY(brushScale.y);
    const int stamps = int(d);
    int drawn = 0;
    m_texture->begin();
    for (int i = 0; i < stamps; ++i) {
        // A stroke from (0, 0) to (10, 0) has d = 10 and stamps at x = 0 to 9; the end point is
        // left for a following stroke that starts there.
        const Vec2 at = from + (to - from) * (float(i) / d) + offset;
        if (at.x + reachX < 0 || at.x - reachX > area.width || at.y + reachY < 0 ||
            at.y - reachY > area.height) {
            continue;  // wholly outside: nothing to erase
        }
        m_brush->setPosition(at);
        m_brush->visit();
        ++drawn;
    }
    m_texture->end();
    restoreAdScale(scene);
    return drawn;
}

void RoomPaint::clear() {
    if (m_texture) m_texture->clear(0, 0, 0, 0);
}
