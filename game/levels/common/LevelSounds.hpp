#pragma once
// Sound clips the shared level pieces play, by file name, and the one call that plays an
// effect: levels::play(levels::sounds::kTap), levels::play("spray.mp3", /*loop=*/true).
namespace levels {

// Plays an effect at full pitch, centre pan and full gain; its id.
unsigned play(const char* clip, bool loop = false);

}  // namespace levels

namespace levels::sounds {

constexpr const char* kTap = "Tap Button.mp3";
constexpr const char* kPraise = "PARTICLE1.mp3";
constexpr const char* kToolEntry = "Tool Entry & Exit 1.mp3";
constexpr const char* kPanelEntry = "Panel Entry.mp3";
constexpr const char* kPanelExit = "Panel Exit.mp3";
constexpr const char* kIntoDustbin = "put in dust bin.mp3";
constexpr const char* kClosePopup = "close_popup.mp3";
constexpr const char* kCheer = "cheer.mp3";
constexpr const char* kTowelRub = "towel rub.mp3";

}  // namespace levels::sounds
