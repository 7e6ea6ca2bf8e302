#pragma once
// A cleaning tool as data: its picture, where it and its hit sprite ride relative to the
// finger, how it wears its targets, its sound gate and particle, what it loops while held and
// where it goes when its task is done. ToolCatalogue.hpp holds the tools several levels share;
// a level copies one and changes the few fields it needs.
#include <span>

#include "game/levels/common/Wear.hpp"
#include "platform/core/Geometry.hpp"

namespace levels {

// The node whose running wait gates the rub sound.
enum class ToolGate : unsigned char {
    HitSprite,   // the usual gate
    Background,  // the background: the rub then also holds the busy lock for its length
};

// How the tool's particle (ToolChain::setParticle) restarts while targets are worked.
enum class ToolParticle : unsigned char {
    None,
    WithSound,  // restarts when the rub sound's gate opens
    OwnGate,    // restarts when the particle itself runs no wait; then waits particleSeconds
};

struct ToolSpec {
    const char* picture = nullptr;
    platform::Vec2 hitOffset;   // hit sprite relative to the finger
    platform::Vec2 toolOffset;  // tool relative to the finger
    OpacityWear wear{/*step=*/1, /*minOpacity=*/10, /*clearAt=*/10};
    bool firstOnly = false;       // only the first workable target (in order) per move event
    bool scaleWear = false;       // the target's scale falls instead of its opacity (puddles)
    bool staysInPlace = false;    // a cleared target stays where it is instead of being parked
    bool marksReadyOnly = false;  // indicators only on targets not yet touched
    float gateSeconds = 0;        // rub sound gate's wait; 0: no rub sound
    const char* gateClip = nullptr;
    ToolGate gate = ToolGate::HitSprite;
    ToolParticle particle = ToolParticle::None;
    float particleSeconds = 0;
    const char* loopClip = nullptr;                // looped while the tool is held
    std::span<const char* const> heldFrames = {};  // frame animation while held (first: at rest)
    float frameSeconds = 0.2f;
    bool stopsEffectsWhenDone = false;  // every effect stops when its last target is cleared
    platform::Vec2 exit{1500, 0};       // where the finished tool goes, from where it is
};

}  // namespace levels
