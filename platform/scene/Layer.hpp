#pragma once
// A plain layer: the size of the visible frame, placed by its origin (anchor ignored).
#include "platform/input/KeyCode.hpp"
#include "platform/scene/Node.hpp"

namespace platform {

class Event;

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    // Overridden by screens and levels; bound to keyboard listeners they register themselves.
    virtual void onKeyPressed(KeyCode key, Event* event);
    virtual void onKeyReleased(KeyCode key, Event* event);

protected:
    Layer();
};

}  // namespace platform
