#pragma once
// A popup layer kept inside the level scene: parked 1500 units above the play area with a
// dimmer ("Transprant.png", opacity 0). Add its own children to layer() after build().
//
//   m_popup.build(this);                                    // level layer, after the game layer
//   m_popup.open(m_frame, /*delay=*/0.5f, [this] { ... });  // trigger tapped
//   if (m_popup.isOpen()) { ... popup branch of the touch handlers ... }
//   m_popup.close(levels::InScenePopup::parkedPosition(), closed, afterwards);
#include <functional>

#include "game/levels/common/LevelFrame.hpp"

namespace levels {

class InScenePopup {
public:
    static constexpr float kParkedRise = 1500;

    // Plain layer on the level layer at the layout scale, parked above the game layer.
    void build(platform::Layer* level, int z = 0);
    // The background runs the delay (busy lock); then "Panel Entry.mp3" and a 0.5 s ease
    // back-in slide onto the game layer's place; on arrival the dimmer fades in over 1 s and
    // the popup counts as open; then `opened`.
    void open(LevelFrame& frame, float delaySeconds, std::function<void()> opened = {});
    // The same slide-in onto `target` (the fish tank's popup stops at the top inset instead).
    void openTo(LevelFrame& frame, float delaySeconds, platform::Vec2 target,
                std::function<void()> opened = {});
    // Closing without the dimmer's fade (the level fades it, or keeps it, itself):
    // "close_popup.mp3" at once and a 0.5 s slide to `parkedAt`, eased back-in or plain; on
    // arrival the popup is closed and `closed` runs.
    void slideOut(platform::Vec2 parkedAt, bool eased, std::function<void()> closed);
    // The dimmer fades out in 0.5 s; "close_popup.mp3" and a 0.5 s ease back-in slide to
    // `parkedAt`; on arrival the popup is closed and `closed` runs; 1 s after the slide began
    // `afterwards` runs.
    void close(platform::Vec2 parkedAt, std::function<void()> closed,
               std::function<void()> afterwards = {});

    // The outdoor levels' close: the dimmer fades out in 1 s (or `dimmerSeconds`) while the
    // background holds a 1 s lock; then "close_popup.mp3" and a 0.5 s ease back-in slide back
    // to where the popup was built; on arrival it is closed and `closed` runs; 0.5 s later
    // `next` runs (the level's next target becomes ready).
    void closeAfterDimming(LevelFrame& frame, std::function<void()> closed,
                           std::function<void()> next = {}, float dimmerSeconds = 1.0f);
    // The popup's own hidden "Dummy.png" hit sprite at (319, 568) in the popup layer.
    platform::Sprite* addHitSprite(int z = 0);

    // Where the popup waits: 1500 units above the game layer's place.
    static platform::Vec2 parkedPosition();

    bool isOpen() const { return m_open; }
    platform::Layer* layer() const { return m_layer; }
    platform::Sprite* dimmer() const { return m_dimmer; }
    platform::Sprite* hitSprite() const { return m_hitSprite; }
    // A touch in the popup layer's units.
    platform::Vec2 popupPoint(platform::Touch* touch) const;

private:
    platform::Layer* m_layer = nullptr;
    platform::Sprite* m_dimmer = nullptr;
    platform::Sprite* m_hitSprite = nullptr;
    bool m_open = false;
};

}  // namespace levels
