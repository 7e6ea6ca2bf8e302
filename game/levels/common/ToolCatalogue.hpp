#pragma once
// The cleaning tools several levels share, as data. A level takes a row as it is, or copies it
// and changes what differs:
//
//   constexpr levels::ToolSpec kTools[] = {levels::tools::kFloorWiper, levels::tools::kIceTool,
//                                          levels::tools::kTowel};
//   constexpr levels::ToolSpec kLoudIceTool = [] {
//       levels::ToolSpec t = levels::tools::kIceTool;
//       t.stopsEffectsWhenDone = true;
//       return t;
//   }();
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/ToolSpec.hpp"

namespace levels::tools {

// The vacuum cleaner's nozzle, pumping while it is held.
inline constexpr const char* kVacuumFrames[] = {
    "V2_FloorDustTool_1_1.png", "V2_FloorDustTool_1_2.png", "V2_FloorDustTool_1_3.png",
    "V2_FloorDustTool_1_4.png", "V2_FloorDustTool_1_4.png", "V2_FloorDustTool_1_3.png",
    "V2_FloorDustTool_1_2.png", "V2_FloorDustTool_1_1.png"};

// Dries puddles: their scale falls, one puddle per event; they stay where they were.
inline constexpr ToolSpec kFloorWiper{.picture = "V2_UseTool_WaterTool.png",
                                      .hitOffset = {-50, -60},
                                      .toolOffset = {0, 50},
                                      .wear = {1, /*minOpacity=*/255, 10},
                                      .firstOnly = true,
                                      .scaleWear = true,
                                      .staysInPlace = true,
                                      .gateSeconds = 0.42f,
                                      .gateClip = "Web_Clean.mp3",
                                      .particle = ToolParticle::OwnGate,
                                      .particleSeconds = 0.1f};

// Chips ice and snow, one patch per event.
inline constexpr ToolSpec kIceTool{.picture = "V2_UseTool_IceTool.png",
                                   .hitOffset = {-100, -50},
                                   .toolOffset = {50, 90},
                                   .firstOnly = true,
                                   .gateSeconds = 0.78f,
                                   .gateClip = "IceCrackSound.mp3"};

// Rubs dust away; its dust particle puffs with the rub sound.
inline constexpr ToolSpec kTowel{.picture = "V1_Towel.png",
                                 .hitOffset = {0, 50},
                                 .toolOffset = {0, 50},
                                 .gateSeconds = 0.8f,
                                 .gateClip = sounds::kTowelRub,
                                 .particle = ToolParticle::WithSound,
                                 .stopsEffectsWhenDone = true};

// Paints wall cracks over; the paint lands above the finger.
inline constexpr ToolSpec kWallTool{.picture = "V2_WallDirtTool.png",
                                    .hitOffset = {0, 125},
                                    .toolOffset = {0, 50},
                                    .gateSeconds = 0.6f,
                                    .gateClip = "SpreadColor.mp3",
                                    .stopsEffectsWhenDone = true};

// Sucks floor dirt up, one patch per event, humming and pumping while held.
inline constexpr ToolSpec kVacuum{.picture = "V2_FloorDustTool_1_1.png",
                                  .hitOffset = {-100, -50},
                                  .toolOffset = {0, 50},
                                  .firstOnly = true,
                                  .particle = ToolParticle::OwnGate,
                                  .particleSeconds = 0.8f,
                                  .loopClip = "wacumeClenerSound.mp3",
                                  .heldFrames = kVacuumFrames,
                                  .stopsEffectsWhenDone = true};

// A towel over dust spots that stay where they were (the kitchen and its fridge): the towel,
// its hit sprite and its dust ride 50 above the finger; the dust puffs at most every 0.8 s.
inline constexpr ToolSpec kDustTowel{.picture = "V1_Towel.png",
                                     .hitOffset = {0, 50},
                                     .toolOffset = {0, 50},
                                     .staysInPlace = true,
                                     .gateSeconds = 0.8f,
                                     .gateClip = sounds::kTowelRub,
                                     .particle = ToolParticle::OwnGate,
                                     .particleSeconds = 0.8f,
                                     .exit = {1000, 0}};

}  // namespace levels::tools
