/*
 * Keeps the game's view of what is playing, traces each command and forwards it to the backend if
 * one is set. State is updated whether or not a backend exists, so queries such as
 * isBackgroundMusicPlaying() answer from the bookkeeping and not from the device. The engine
 * object itself is empty; its methods share one AudioState. A play call clears the ended flag,
 * which lets end() do its work again.
 */
#include "platform/audio/AudioEngine.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/Trace.hpp"

namespace platform {

namespace {

struct PlayingEffect {
    std::string name;
    bool loop = false;
};

struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    std::string music;
    bool musicLoop = false;
    // Follows the play and stop calls only; a track played without loop leaves it true after its
    // last note.
    bool musicPlaying = false;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    // Starts at 1 because stopEffect() takes 0 to mean no effect.
    unsigned nextEffectId = 1;
    // Effects started and not yet stopped, by id (a one-shot stays until stopped or stop-all;
    // the facade does not know when it has finished).
    std::map<unsigned, PlayingEffect> effects;
    bool ended = false;
};

AudioState& state() {
    static AudioState s;
    return s;
}

// Volumes and gains are 0 to 1; anything else (NaN included) is brought into range.
float clampUnit(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The previous backend is destroyed here. Music and volumes set earlier are not sent on to the
    // new one, so the backend belongs before them.
    state().backend = std::move(backend);
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    AudioState& s = state();
    s.ended = false;
    s.music = name;
    s.musicLoop = loop;
    s.musicPlaying = true;
    trace().music("play", name, loop);
    if (s.backend) s.backend->playMusic(name, loop);
}

void AudioEngine::stopBackgroundMusic() {
    AudioState& s = state();
    trace().music("stop", s.music, s.musicLoop);
    s.musicPlaying = false;
    if (s.backend) s.backend->stopMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return state().musicPlaying;
}

const std::string& AudioEngine::backgroundMusic() const {
    return state().music;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    AudioState& s = state();
    s.musicVolume = clampUnit(volume);
    trace().volume("music", s.musicVolume);
    if (s.backend) s.backend->setMusicVolume(s.musicVolume);
}

float AudioEngine::getBackgroundMusicVolume() const {
    return state().musicVolume;
}

unsigned AudioEngine::playEffect(const std::string& name, bool loop, float /*pitch*/, float /*pan*/,
                                 float gain) {
    AudioState& s = state();
    s.ended = false;
    const unsigned id = s.nextEffectId++;
    s.effects[id] = {name, loop};
    trace().effect("play", name, loop, id);
    // Pitch and pan are ignored; gain reaches the backend but is neither stored nor traced.
    if (s.backend) s.backend->playEffect(id, name, loop, clampUnit(gain));
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    if (id == 0) return;
    AudioState& s = state();
    // Stays empty for an id that is unknown or already stopped; the stop is still traced, without
    // a name, and still forwarded.
    PlayingEffect effect;
    if (auto it = s.effects.find(id); it != s.effects.end()) {
        effect = it->second;
        s.effects.erase(it);
    }
    trace().effect("stop", effect.name, effect.loop, id);
    if (s.backend) s.backend->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    AudioState& s = state();
    s.effects.clear();
    trace().effect("stopall", "", false, 0);
    if (s.backend) s.backend->stopAllEffects();
}

bool AudioEngine::isLoopingEffectPlaying() const {
    for (const auto& [id, effect] : state().effects) {
        if (effect.loop) return true;
    }
    return false;
}

void AudioEngine::setEffectsVolume(float volume) {
    AudioState& s = state();
    s.effectsVolume = clampUnit(volume);
    trace().volume("effects", s.effectsVolume);
    if (s.backend) s.backend->setEffectsVolume(s.effectsVolume);
}

float AudioEngine::getEffectsVolume() const {
    return state().effectsVolume;
}

void AudioEngine::end() {
    AudioState& s = state();
    if (s.ended) return;
    // Set before the stops below, which leave it alone; a second end() then returns at once and
    // shuts nothing down twice.
    s.ended = true;
    // What is still sounding stops, and the trace says so.
    if (s.musicPlaying) stopBackgroundMusic();
    // Finished one-shots are still in the map, so they also lead to a "stopall" line.
    if (!s.effects.empty()) stopAllEffects();
    if (s.backend) s.backend->shutdown();
}

void AudioEngine::reset() {
    AudioState& s = state();
    // Replacing the state destroys the backend without calling its shutdown(), so a backend has to
    // release its device in its destructor.
    s = AudioState{};
}

}  // namespace platform
