/*
 * Slides a popup layer over the level and back to its parked place, with a dimmer that fades in
 * after arrival. The layer is parked out of the way, not hidden, and m_open records whether the
 * popup counts as open. Progress is reported through callbacks run by actions on the popup layer,
 * its dimmer or the frame's background, so this object must outlive them. build must come before
 * the other steps, which use the layer and the dimmer unchecked.
 */
#include "game/levels/common/InScenePopup.hpp"

#include <utility>

#include "game/app/Globals.hpp"
#include "game/levels/common/LevelLayout.hpp"
#include "game/levels/common/LevelSounds.hpp"

namespace levels {

using namespace platform;

namespace {
constexpr float kSlideSeconds = 0.5f;
constexpr float kDimmerInSeconds = 1.0f;
constexpr float kDimmerOutSeconds = 0.5f;
constexpr float kAfterwardsSeconds = 1.0f;  // from the start of the slide out
}  // namespace

Vec2 InScenePopup::parkedPosition() {
    return gameLayerOrigin() + Vec2(0, kParkedRise);
}

Vec2 InScenePopup::openPosition(PopupPlace place) {
    if (place == PopupPlace::TopEdge) return {GameLayerPositionX, 3 * LongdeviceScaleYDiff};
    return gameLayerOrigin();
}

void InScenePopup::build(Layer* level, int z) {
    m_layer = Layer::create();
    m_layer->setScale(layoutScale());
    m_layer->setPosition(parkedPosition());
    level->addChild(m_layer, z);
    m_dimmer = Sprite::create("Transprant.png");
    m_dimmer->setPosition(kSceneCentre);
    // Being a child of the popup layer, the dimmer travels with it; at opacity 0 it stays unseen
    // until the slide has ended.
    m_dimmer->setOpacity(0);
    m_layer->addChild(m_dimmer);
}

void InScenePopup::slideIn(PopupPlace place, std::function<void()> arrived) {
    play(sounds::kPanelEntry);
    m_layer->runAction(
        Sequence::create(EaseBackIn::create(MoveTo::create(kSlideSeconds, openPosition(place))),
                         CallFunc::create([this, arrived = std::move(arrived)] {
                             // `arrived` runs as the dimmer starts to fade in, not 1 s later when
                             // it is full. The flag is set first, so the callback already finds
                             // the popup open.
                             m_dimmer->runAction(FadeTo::create(kDimmerInSeconds, 255));
                             m_open = true;
                             if (arrived) arrived();
                         })));
}

void InScenePopup::open(LevelFrame& frame, const PopupOpening& opening,
                        std::function<void()> arrived) {
    // Otherwise the flag stays false through the wait and the slide, until the layer has arrived.
    if (opening.openAtTap) m_open = true;
    Sprite* background = frame.background();
    const PopupPlace place = opening.place;
    const float lock = opening.lockSeconds;
    // The two waits add up: with scheduleSeconds 0.5 and lockSeconds 2, the slide starts at 2.5 s
    // and `arrived` runs at 3 s.
    auto waitThenSlide = [this, background, place, lock, arrived = std::move(arrived)] {
        background->runAction(Sequence::create(
            DelayTime::create(lock),
            CallFunc::create([this, place, arrived] { slideIn(place, arrived); })));
    };
    if (opening.scheduleSeconds > 0) {
        frame.level()->scheduleOnce([waitThenSlide](float) { waitThenSlide(); },
                                    opening.scheduleSeconds, opening.scheduleKey);
    } else {
        waitThenSlide();
    }
}

void InScenePopup::open(LevelFrame& frame, float delaySeconds, std::function<void()> opened) {
    open(frame, PopupOpening{.lockSeconds = delaySeconds}, std::move(opened));
}

void InScenePopup::close(std::function<void()> closed, std::function<void()> afterwards) {
    close(parkedPosition(), std::move(closed), std::move(afterwards));
}

void InScenePopup::close(Vec2 parkedAt, std::function<void()> closed,
                         std::function<void()> afterwards) {
    Layer* layer = m_layer;
    // Counted from the call, the dimmer is clear at 0.5 s, `closed` runs at 1 s when the layer is
    // parked, and `afterwards` at 1.5 s. The last is timed by the dimmer's own sequence and does
    // not wait for the slide.
    m_dimmer->runAction(Sequence::create(
        FadeTo::create(kDimmerOutSeconds, 0), CallFunc::create([this, layer, parkedAt, closed] {
            play(sounds::kClosePopup);
            layer->runAction(
                Sequence::create(EaseBackIn::create(MoveTo::create(kSlideSeconds, parkedAt)),
                                 CallFunc::create([this, closed] {
                                     m_open = false;
                                     if (closed) closed();
                                 })));
        }),
        DelayTime::create(kAfterwardsSeconds), CallFunc::create([afterwards] {
            if (afterwards) afterwards();
        })));
}

void InScenePopup::slideOutPlain(std::function<void()> closed) {
    play(sounds::kClosePopup);
    // Moves at an even speed. Neither this nor slideOut touches the dimmer, so a caller that has
    // let it fade in must clear it separately.
    m_layer->runAction(Sequence::create(MoveTo::create(kSlideSeconds, parkedPosition()),
                                        CallFunc::create([this, closed = std::move(closed)] {
                                            m_open = false;
                                            if (closed) closed();
                                        })));
}

void InScenePopup::slideOut(std::function<void()> closed) {
    play(sounds::kClosePopup);
    m_layer->runAction(
        Sequence::create(EaseBackIn::create(MoveTo::create(kSlideSeconds, parkedPosition())),
                         CallFunc::create([this, closed = std::move(closed)] {
                             m_open = false;
                             if (closed) closed();
                         })));
}

void InScenePopup::closeAfterDimming(LevelFrame& frame, std::function<void()> closed,
                                     std::function<void()> next, float dimmerSeconds) {
    Layer* layer = m_layer;
    // The fade and the slide run on separate clocks: the slide starts at 1 s whatever
    // dimmerSeconds is, so a longer fade goes on during it. `closed` follows at 1.5 s and `next`
    // at 2 s.
    m_dimmer->runAction(FadeTo::create(dimmerSeconds, 0));
    frame.background()->runAction(
        Sequence::create(DelayTime::create(1.0f), CallFunc::create([this, layer, closed, next] {
                             play(sounds::kClosePopup);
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
    // Only its position and box are of use, so it is never drawn. As a child of the popup layer it
    // shares the coordinates that popupPoint returns.
    m_hitSprite->setVisible(false);
    m_layer->addChild(m_hitSprite, z);
    return m_hitSprite;
}

Vec2 InScenePopup::popupPoint(Touch* touch) const {
    // Takes the layer's scale and present position into account, so the same touch gives different
    // points while the popup is sliding.
    return m_layer->convertTouchToNodeSpace(touch);
}

}  // namespace levels
