#pragma once
// A tool that rests inside an in-scene popup (brought in by ToolMoves' bringPopupToolIn), let
// go off its target: it slides back home under a short lock, pulsing again.
//
//   touch ended:  levels::slidePopupToolBack(m_welder, kWelderHome, m_frame);
//
// A popup's tools as a table, one row a step, worked through the same three calls:
//
//   constexpr levels::PopupToolStep kSteps[] = {{"V1_Towel.png", {526, 554}, {0, 50}, 2.5f}, ...};
//   arrived:      levels::bringPopupToolIn(m_tools[0], kSteps[0]);
//   touch began:  if (levels::pickPopupTool(tool, m_hit, kSteps[step - 1], pp)) ... its effect
//   touch moved:  if (levels::followPopupTool(tool, m_hit, kSteps[step - 1], pp, target)) ...
//   touch ended:  levels::slidePopupToolBack(tool, kSteps[step - 1].home, m_frame);
//   step done:    levels::sendPopupToolAway(tool, kSteps[step - 1], [this] { next step });
#include <functional>

#include "game/levels/common/LevelFrame.hpp"
#include "platform/Platform.hpp"

namespace levels {

// One tool step of an in-scene popup: the tool's picture and home, where the hit sprite and the
// tool sit from the finger, and the hit sprite's scale while the tool is carried.
struct PopupToolStep {
    const char* picture;
    platform::Vec2 home;
    platform::Vec2 hitOffset;
    float hitScale = 1.0f;
    platform::Vec2 lift{0, 50};
    platform::Vec2 away{-1000, 0};  // how far the tool leaves once its step is done
};

// The step's tool slides home in 0.5 s (ease back-out) with "Tool Entry & Exit 1.mp3", becomes
// ready and pulses between 1.1 and 1.0.
void bringPopupToolIn(platform::Node* tool, const PopupToolStep& step);

// The step done: the tool is no longer carried, 254, and after 0.5 s leaves by `away` in
// 0.5 s with "Panel Exit.mp3" (ease back-in); then `gone`.
void sendPopupToolAway(platform::Node* tool, const PopupToolStep& step, std::function<void()> gone);

// Touch began at popup point pp: a ready tool under it is picked up ("Tap Button.mp3", carried,
// still, scale 1) and the hit sprite, when given, takes the step's scale. False when not picked.
bool pickPopupTool(platform::Node* tool, platform::Node* hit, const PopupToolStep& step,
                   platform::Vec2 pp);

// Touch moved: a carried tool goes to pp + lift and its hit sprite to pp + hitOffset. True when
// the tool is carried and the hit sprite meets `target` (or no target is given).
bool followPopupTool(platform::Node* tool, platform::Node* hit, const PopupToolStep& step,
                     platform::Vec2 pp, const platform::Node* target = nullptr);

// The carried tool let go: every round indicator hides, input is locked 0.6 s, and it slides
// home in 0.5 s while pulsing between 1.1 and 1.0. False when it was not carried.
bool slidePopupToolBack(platform::Node* tool, platform::Vec2 home, LevelFrame& frame);

}  // namespace levels
