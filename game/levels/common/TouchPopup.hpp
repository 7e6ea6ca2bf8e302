#pragma once
// A popup inside a level scene that takes the touches while it is open: a level hands its
// popups to LevelScene::routeTouchPopups, and the scene gives each phase of a touch to the
// first one that is open instead of the level's own handlers.
#include "platform/Platform.hpp"

namespace levels {

class TouchPopup {
public:
    virtual bool isOpen() const = 0;
    virtual void began(platform::Touch* touch) = 0;
    virtual void moved(platform::Touch* touch) = 0;
    virtual void ended() = 0;

protected:
    TouchPopup() = default;
    TouchPopup(const TouchPopup&) = default;
    TouchPopup& operator=(const TouchPopup&) = default;
    ~TouchPopup() = default;
};

}  // namespace levels
