/*
 * Plays the shared button sound through the audio engine, with the same settings each time.
 */
#include "game/screens/TapSound.hpp"

#include "platform/audio/AudioEngine.hpp"

void TapSound() {
    platform::AudioEngine::instance().playEffect("Tap Button.mp3", /*loop=*/false, /*pitch=*/1.0f,
                                                 /*pan=*/0.0f, /*gain=*/1.0f);
}
