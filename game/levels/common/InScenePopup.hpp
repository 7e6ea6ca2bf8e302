#pragma once
// A popup layer kept inside the level scene: parked 1500 units above the game layer's place
// with a dimmer ("Transprant.png", opacity 0). Add its own children to layer() after build().
//
//   m_popup.build(this);                          // level layer, after the game layer
//   routePopup(&m_popup);                         // LevelScene: its touches go to popupBegan...
//   trigger tapped:  m_popup.open(m_frame, {.lockSeconds = 0.5f}, [this] { arrived(); });
//   last step:       m_popup.close([this] { closed(); }, [this] { next(); });  // dimmer first
//              or:   m_popup.slideOut([this] { closed(); });                   // at once
//
// A closed popup always goes back to where it was built, 1500 units above the game layer: a
// plain y of 1500 would leave its lower edge and its dimmer in sight on windows taller than
// 1500 design units.
#include <functional>

#include "game/levels/common/LevelFrame.hpp"

namespace levels {

// Where an open popup stands.
enum class PopupPlace : unsigned char {
    GameLayer,  // on the game layer's place
    TopEdge,    // x of the game layer, y three edge insets up (the kitchen's and washroom's)
};

struct PopupOpening {
    float scheduleSeconds = 0;          // first a one-shot schedule on the level (no lock)...
    const char* scheduleKey = "popup";  // ...under this name
    float lockSeconds = 0.5f;           // then a wait on the background (the busy lock)
    PopupPlace place = PopupPlace::GameLayer;
    bool openAtTap = false;  // the popup's branch takes the touches from the tap on
};

class InScenePopup {
public:
    static constexpr float kParkedRise = 1500;

    // Plain layer on the level layer at the layout scale, parked above the game layer.
    void build(platform::Layer* level, int z = 0);
    // The opening wait (see PopupOpening); then "Panel Entry.mp3" and a 0.5 s ease back-in
    // slide to its place; on arrival the dimmer fades in over 1 s, the popup counts as open,
    // and `arrived` runs (the popup's own first step).
    void open(LevelFrame& frame, const PopupOpening& opening, std::function<void()> arrived = {});
    // The same as open(frame, {.lockSeconds = delaySeconds}, opened).
    void open(LevelFrame& frame, float delaySeconds, std::function<void()> opened = {});
    // The dimmer fades out in 0.5 s; "close_popup.mp3" and a 0.5 s ease back-in slide to its
    // parked place; on arrival the popup is closed and `closed` runs; 1 s after the slide
    // began `afterwards` runs.
    void close(std::function<void()> closed, std::function<void()> afterwards = {});
    // The same, to `parkedAt`.
    void close(platform::Vec2 parkedAt, std::function<void()> closed,
               std::function<void()> afterwards = {});
    // At once "close_popup.mp3" and the 0.5 s ease back-in slide to its parked place; on
    // arrival the popup is closed and `closed` runs.
    void slideOut(std::function<void()> closed);
    // The same slide without the ease (the hall's pot popup).
    void slideOutPlain(std::function<void()> closed);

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
    // Where it stands open.
    static platform::Vec2 openPosition(PopupPlace place);

    bool isOpen() const { return m_open; }
    platform::Layer* layer() const { return m_layer; }
    platform::Sprite* dimmer() const { return m_dimmer; }
    platform::Sprite* hitSprite() const { return m_hitSprite; }
    // A touch in the popup layer's units.
    platform::Vec2 popupPoint(platform::Touch* touch) const;

private:
    void slideIn(PopupPlace place, std::function<void()> arrived);

    platform::Layer* m_layer = nullptr;
    platform::Sprite* m_dimmer = nullptr;
    platform::Sprite* m_hitSprite = nullptr;
    bool m_open = false;
};

}  // namespace levels
