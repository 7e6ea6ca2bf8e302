#pragma once
// The two room tools of both level-14 rooms, one after the other on a ToolChain: the cobweb
// tool ("V1_Spider_Machine.png", hung from its bottom-right corner) wears the cobwebs, then the
// towel wipes the dirt spots. Both wear a target while it is at least 5 opaque and clear it at
// 10, ring the rub sound on the background (so it is also the busy lock for 0.8 s), restart
// their dust with the sound and leave 1000 units to the left.
//
//   m_tools.build(m_frame, gameLayer, levels::kRoomTools, kToolHomes, /*z=*/10);
//   levels::useRoomTools(m_tools, m_frame);            // anchor, hit-sprite scale, stops
//   m_tools.setTargets(1, m_cobwebs);  m_tools.setTargets(2, m_dirt);
//   m_tools.setParticle(1, whiteDust);  m_tools.setParticle(2, towelDust);
//   m_tools.hooks.allDone = [this] { enterSetItems(); };
#include <array>

#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/ToolChain.hpp"

namespace levels {

inline constexpr OpacityWear kRoomToolWear{/*step=*/1, /*minOpacity=*/5, /*clearAt=*/10};

inline constexpr std::array<ToolSpec, 2> kRoomTools{{
    {.picture = "V1_Spider_Machine.png",
     .hitOffset = {-80, 150},
     .toolOffset = {30, -80},
     .wear = kRoomToolWear,
     .gateSeconds = 0.8f,
     .gateClip = sounds::kTowelRub,
     .gate = ToolGate::Background,
     .particle = ToolParticle::WithSound,
     .exit = {-1000, 0}},
    {.picture = "V1_Towel.png",
     .hitOffset = {0, 50},
     .toolOffset = {0, 50},
     .wear = kRoomToolWear,
     .gateSeconds = 0.8f,
     .gateClip = sounds::kTowelRub,
     .gate = ToolGate::Background,
     .particle = ToolParticle::WithSound,
     .exit = {-1000, 0}},
}};

// The towel's hit sprite is 2.5 times "Dummy.png" while it is held.
inline constexpr float kRoomTowelHitScale = 2.5f;

// What the two room tools do beyond their rows: the cobweb tool's anchor, the towel's larger
// hit sprite (back to 1 when it is done), and a tool that stops still and upright when it is
// let go or done. Sets the chain's picked, released and finishing hooks.
void useRoomTools(ToolChain& tools, LevelFrame& frame);

}  // namespace levels
