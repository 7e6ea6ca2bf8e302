#pragma once
// Volumes of the game: the music is always quiet when on (0.03, not 0.3, not 1).
namespace audio_levels {
inline constexpr float kMusicOn = 0.03f;
inline constexpr float kEffectsOn = 1.0f;
inline constexpr float kOff = 0.0f;
}  // namespace audio_levels
