#include "game/levels/common/InScenePopup.hpp"

#include <utility>

#include "game/levels/common/LevelLayout.hpp"
#include "game/levels/common/LevelSounds.hpp"

namespace levels {

using namespace platform;

Vec2 InScenePopup::parkedPosition() {
    return gameLayerOrigin() + Vec2(0, kParkedRise);
}

void InScenePopup::build(Layer* level, int z) {
    m_layer = Layer::create();
    m_layer->setScale(layoutScale());
    m_layer->setPosition(parkedPosition());
    level->addChild(m_layer, z);
    m_dimmer = Sprite::create("Transprant.png");
    m_dimmer->setPosition(kSceneCentre);
    m_dimmer->setOpacity(0);
    m_layer->addChild(m_dimmer);
}

void InScenePopup::open(LevelFrame& frame, float delaySeconds, std::function<void()> opened) {
    openTo(frame, delaySeconds, gameLayerOrigin(), std::move(opened));
}

void InScenePopup::openTo(LevelFrame& frame, float delaySeconds, Vec2 target,
                          std::function<void()> opened) {
    Layer* layer = m_layer;
    Sprite* dimmer = m_dimmer;
    frame.background()->runAction(Sequence::create(
        DelayTime::create(delaySeconds), CallFunc::create([this, layer, dimmer, target, opened] {
            AudioEngine::instance().playEffect(sounds::kPanelEntry);
            layer->runAction(Sequence::create(EaseBackIn::create(MoveTo::create(0.5f, target)),
                                              CallFunc::create([this, dimmer, opened] {
                                                  dimmer->runAction(FadeTo::create(1.0f, 255));
                                                  m_open = true;
                                                  if (opened) opened();
                                              })));
        })));
}

void InScenePopup::close(Vec2 parkedAt, std::function<void()> closed,
                         std::function<void()> afterwards) {
    Layer* layer = m_layer;
    m_dimmer->runAction(Sequence::create(
        FadeTo::create(0.5f, 0), CallFunc::create([this, layer, parkedAt, closed] {
            AudioEngine::instance().playEffect(sounds::kClosePopup);
            layer->runAction(Sequence::create(EaseBackIn::create(MoveTo::create(0.5f, parkedAt)),
                                              CallFunc::create([this, closed] {
                                                  m_open = false;
                                                  if (closed) closed();
                                              })));
        }),
        DelayTime::create(1.0f), CallFunc::create([afterwards] {
            if (afterwards) afterwards();
        })));
}

void InScenePopup::slideOut(Vec2 parkedAt, bool eased, std::function<void()> closed) {
    AudioEngine::instance().playEffect(sounds::kClosePopup);
    ActionInterval* slide = MoveTo::create(0.5f, parkedAt);
    if (eased) slide = EaseBackIn::create(slide);
    m_layer->runAction(Sequence::create(slide, CallFunc::create([this, closed] {
                                            m_open = false;
                                            if (closed) closed();
                                        })));
}

void InScenePopup::closeAfterDimming(LevelFrame& frame, std::function<void()> closed,
                                     std::function<void()> next, float dimmerSeconds) {
    Layer* layer = m_layer;
    m_dimmer->runAction(FadeTo::create(dimmerSeconds, 0));
    frame.background()->runAction(
        Sequence::create(DelayTime::create(1.0f), CallFunc::create([this, layer, closed, next] {
                             AudioEngine::instance().playEffect(sounds::kClosePopup);
                             layer->runAction(Sequence::create(
                                 EaseBackIn::create(MoveTo::create(0.5f, parkedPosition())),
                                 CallFunc::create([this, closed] {
                                     m_open = false;
                                     if (closed) closed();
                                 }),
                                 DelayTime::create(0.5f), CallFunc::create([next] {
                                     if (next) next();
                                 })));
                         })));
}

Sprite* InScenePopup::addHitSprite(int z) {
    m_hitSprite = Sprite::create("Dummy.png");
    m_hitSprite->setPosition(319, 568);
    m_hitSprite->setVisible(false);
    m_layer->addChild(m_hitSprite, z);
    return m_hitSprite;
}

Vec2 InScenePopup::popupPoint(Touch* touch) const {
    return m_layer->convertTouchToNodeSpace(touch);
}

}  // namespace levels
