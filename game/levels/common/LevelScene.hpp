#pragma once
// The part every level scene repeats around its own task switch, written once: the ignored
// back key and the touch prologue. A level derives from LevelScene instead of Layer, keeps its
// Task enum, a TaskChain and one entry function per task, and switches on the task in the
// three hooks below:
//
//   class KitchenClean_View3 : public levels::LevelScene {
//       void began(const levels::LevelTouch& t) override { switch (m_task) { ... t.game ... } }
//       void moved(const levels::LevelTouch& t) override;   // t.game raised to y >= 100
//       void ended(const levels::LevelTouch& t) override;
//       void popupBegan(const levels::LevelTouch& t) override;  // t.popup, while it is open
//   };
//   init():  m_frame.begin(this); ... routePopup(&m_popup); ... levels::bindLevelInput(this);
//
// The prologue: a touch that begins while the busy lock is held is ignored (and, after
// lockEveryPhase(), its moves and end too); the points are converted once; the begin and
// current points (level layer) are kept for the tap tests of the decoration lists; while the
// routed popup is open every phase goes to the popup hooks instead; then, while one of the
// touch popups is open, every phase goes to the first open one.
#include <initializer_list>
#include <vector>

#include "game/levels/common/LevelFrame.hpp"
#include "game/levels/common/TouchPopup.hpp"
#include "platform/Platform.hpp"

namespace levels {

class InScenePopup;

// One touch, converted once for every handler.
struct LevelTouch {
    platform::Touch* touch = nullptr;
    platform::Vec2 game;   // game layer; in moves raised to y >= 100
    platform::Vec2 tools;  // the level's tool layer (the game layer when it has none); likewise
    platform::Vec2 popup;  // the routed popup's layer, never raised (the game layer's if none)
    platform::Vec2 level;  // level layer
};

class LevelScene : public platform::Layer {
public:
    // The back key does nothing in a level.
    void onKeyReleased(platform::KeyCode key, platform::Event* event) final;
    // The touch prologue; always claims the touch.
    virtual bool onTouchBegan(platform::Touch* touch, platform::Event* event);
    virtual void onTouchMoved(platform::Touch* touch, platform::Event* event);
    virtual void onTouchEnded(platform::Touch* touch, platform::Event* event);

protected:
    // The level's own handlers: each switches on the level's task.
    virtual void began(const LevelTouch& touch) = 0;
    virtual void moved(const LevelTouch& touch) = 0;
    virtual void ended(const LevelTouch& touch) = 0;
    // While the routed popup is open (nothing by default).
    virtual void popupBegan(const LevelTouch& touch);
    virtual void popupMoved(const LevelTouch& touch);
    virtual void popupEnded(const LevelTouch& touch);

    // The in-scene popup whose open flag sends the touches to the popup hooks.
    void routePopup(const InScenePopup* popup) { m_routedPopup = popup; }
    // Popups that take every phase of a touch while open, asked in this order.
    void routeTouchPopups(std::initializer_list<TouchPopup*> popups) { m_touchPopups = popups; }
    // A second layer, placed like the game layer, that does not pan (the washroom's tools).
    void useToolLayer(platform::Node* layer) { m_toolLayer = layer; }
    // The busy lock also swallows moves and ends (the washroom).
    void lockEveryPhase() { m_lockEveryPhase = true; }
    // A touch that begins under the busy lock still sets where the touch began (the fish tank
    // and the hall): a tap held across the end of a lock is measured from its own start.
    void keepBeginPointWhileBusy() { m_beginPointWhileBusy = true; }

    LevelFrame m_frame;
    platform::Vec2 m_beginPoint;    // where the touch began, level layer
    platform::Vec2 m_currentPoint;  // where the finger is now (or was lifted), level layer

private:
    LevelTouch convert(platform::Touch* touch, bool raised) const;
    bool popupOpen() const;
    TouchPopup* openTouchPopup() const;

    const InScenePopup* m_routedPopup = nullptr;
    std::vector<TouchPopup*> m_touchPopups;
    platform::Node* m_toolLayer = nullptr;
    bool m_lockEveryPhase = false;
    bool m_beginPointWhileBusy = false;
};

}  // namespace levels
