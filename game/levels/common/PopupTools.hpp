#pragma once
// Tools that rest inside an in-scene popup: each waits 1000 units right of its slot at 254,
// slides in within the popup, is carried, and when let go off its target slides back home
// under a short lock, pulsing again.
//
//   m_welder = levels::createTool(popupLayer, "V9_H_CrackPop_Welding.png", kWelderHome, 0);
//   levels::slidePopupToolIn(m_welder, kWelderHome);        // popup step begins
//   touch ended:  levels::slidePopupToolBack(m_welder, kWelderHome, m_frame);
#include <functional>

#include "game/levels/common/LevelFrame.hpp"
#include "platform/Platform.hpp"

namespace levels {

// "Tool Entry & Exit 1.mp3"; a 0.5 s ease back-out slide home, then ready and pulsing between
// 1.1 and 1.0; then `arrived`.
void slidePopupToolIn(platform::Node* tool, platform::Vec2 home,
                      std::function<void()> arrived = {});
// The carried tool let go: every round indicator hides, input is locked 0.6 s, and it slides
// home in 0.5 s while pulsing between 1.1 and 1.0. False when it was not carried.
bool slidePopupToolBack(platform::Node* tool, platform::Vec2 home, LevelFrame& frame);

}  // namespace levels
