#pragma once
// The button sound of the whole game: "Tap Button.mp3" once (not looped, pitch 1, pan 0,
// gain 1). It does not look at isSoundOn; the effects volume mutes it.
void TapSound();
