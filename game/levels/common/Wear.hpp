#pragma once
// Wear of dirt by move events, and the sound gate. Wear counts move events, not distance:
// call once per touch-moved event for each spot the hit sprite overlaps.
//
//   const levels::OpacityWear kStain{/*step=*/1, /*minOpacity=*/5, /*clearAt=*/10};
//   if (levels::overlaps(hit, stain) && levels::canWear(stain, kStain)) {
//       if (levels::wearOpacity(stain, kStain)) { praise; park; }   // true: cleared now
//   }
//   levels::soundGate(background, 0.8f, "towel rub.mp3");  // plays at most once per 0.8 s
#include <cstdint>

#include "platform/Platform.hpp"

namespace levels {

struct OpacityWear {
    std::uint8_t step = 1;        // opacity lost per move event
    std::uint8_t minOpacity = 1;  // the spot is worked only while at least this opaque
    std::uint8_t clearAt = 10;    // at or below this it is set to 0
};

// The hit sprite's box meets the spot's box (edges included).
bool overlaps(const platform::Node* hit, const platform::Node* spot);
bool canWear(const platform::Node* spot, const OpacityWear& rule);
// One event of wear; returns true when the spot has just been cleared (opacity set to 0).
bool wearOpacity(platform::Node* spot, const OpacityWear& rule);

// Scale wear (puddles): the scale falls by step per event, computed in double precision and
// stored as a float; returns true when it reaches clearAt or less (the scale is then 0).
bool wearScale(platform::Node* spot, double step = 0.01, double clearAt = 0.2);

// Opacity build: a layer gains step per event; above 249 it is set to 255 and counts as done.
bool buildOpacity(platform::Node* layer, std::uint8_t step);

// Growth (roses): the scale rises by a single-precision step per event; once it is at least
// `doneAt` it is set to 1 and the answer is true.
bool growScale(platform::Node* node, float step = 0.01f, float doneAt = 0.95f);

// Opacity lost by `amount`, never below 0 (a byte must not wrap round to 255).
void loseOpacity(platform::Node* node, int amount);

// Particle gate: when the particle runs no action it runs a wait of the given length and
// bursts again; returns whether it did.
bool particleGate(platform::ParticleSystem* particle, float seconds);

// Sound gate: when the gate node runs no action it runs a wait of the given length and the clip
// (if any) plays once; returns whether it fired. Otherwise nothing happens.
bool soundGate(platform::Node* gate, float seconds, const char* clip);

}  // namespace levels
