#pragma once
// A tool that rests inside an in-scene popup (brought in by ToolMoves' bringPopupToolIn), let
// go off its target: it slides back home under a short lock, pulsing again.
//
//   touch ended:  levels::slidePopupToolBack(m_welder, kWelderHome, m_frame);
#include "game/levels/common/LevelFrame.hpp"
#include "platform/Platform.hpp"

namespace levels {

// The carried tool let go: every round indicator hides, input is locked 0.6 s, and it slides
// home in 0.5 s while pulsing between 1.1 and 1.0. False when it was not carried.
bool slidePopupToolBack(platform::Node* tool, platform::Vec2 home, LevelFrame& frame);

}  // namespace levels
