#pragma once
// What the hall's four in-scene popups need of the hall: its frame (busy lock, praise vocal),
// its praise step, and the three moments the hall reacts to: the popup's work is done (the
// scene's trigger changes), the popup has slid back out (praise at the trigger), and 0.5 s
// later (the next trigger becomes ready).
#include <functional>

#include "game/levels/common/LevelFrame.hpp"
#include "platform/Platform.hpp"

struct HallPopupHost {
    levels::LevelFrame* frame = nullptr;
    std::function<void(platform::Vec2)> praise;  // "PARTICLE1.mp3" and the praise particle
    std::function<void()> finished;
    std::function<void()> closed;
    std::function<void()> next;
};
