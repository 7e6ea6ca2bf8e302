/*
 * Plays music and effects through SDL2_mixer, opening the device on demand. Both play calls go
 * through bringUp(), so playback works again after shutdown(); the volumes survive in members and
 * are applied anew. Chunks are loaded once per name and kept until closeDevice(). Three maps tie
 * effect ids, mixer channels and gains together and have to change as one: an id in m_channelOf
 * also has its gain, and its channel's entry in m_idOn names it.
 */
#include "platform/audio/SdlMixerBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.hpp"
#include "platform/render/Resources.hpp"

namespace platform {

namespace {

constexpr int kFrequency = 44100;    // Hz
constexpr int kChannels = 2;         // stereo
constexpr int kChunkSamples = 1024;  // about 23 ms of latency
constexpr int kMixChannels = 32;     // effects that can sound at once

// 0..1 to the mixer's 0..128.
int mixerVolume(float volume) {
    // Written as a negated comparison so that NaN also gives 0.
    if (!(volume > 0)) return 0;
    // With a maximum of 128, 0.5 gives 64 and 0.3 gives 38.4, rounded to 38.
    return int(std::lround(std::min(volume, 1.0f) * float(MIX_MAX_VOLUME)));
}

// A sound card (/dev/snd) or a sound server's socket (PulseAudio, PipeWire) exists.
bool soundReachable() {
    namespace fs = std::filesystem;
    // With an error code, exists() reports a failed check as false and does not throw.
    std::error_code error;
    if (fs::exists("/dev/snd", error)) return true;
    if (std::getenv("PULSE_SERVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (fs::exists(fs::path(runtime) / socket, error)) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open() {
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    // On failure the half-built object is destroyed; m_open is still false, so its destructor
    // closes nothing.
    if (!backend->bringUp()) return nullptr;
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    closeDevice();
}

bool SdlMixerBackend::bringUp() {
    if (m_open) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        // On a machine with no sound card and no sound server, the ALSA library prints its own
        // lines while SDL probes it; the game is silent there anyway, so it is not probed.
        if (!std::getenv("SDL_AUDIODRIVER") && !soundReachable())
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("Audio: no audio device (%s); sounds are only recorded", SDL_GetError());
            return false;
        }
        // Remembers that this object started SDL audio, so that closing does not stop a subsystem
        // someone else started.
        m_ownsSubsystem = true;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSamples) != 0) {
        log("Audio: cannot open the audio device (%s); sounds are only recorded", Mix_GetError());
        // Undoes the steps above, leaving a later bringUp() to start from the beginning.
        Mix_Quit();
        if (m_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_ownsSubsystem = false;
        return false;
    }
    Mix_AllocateChannels(kMixChannels);
    // Carries over a volume that was set while the device was closed.
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    m_open = true;
    return true;
}

void SdlMixerBackend::closeDevice() {
    // Makes a second close harmless, as when the destructor follows shutdown().
    if (!m_open) return;
    // Playback stops first, then music and chunks are freed, and only then the mixer closes, so no
    // sound is freed while in use or after its mixer is gone.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (m_music) Mix_FreeMusic(m_music);
    m_music = nullptr;
    m_musicName.clear();
    for (auto& [name, chunk] : m_chunks) Mix_FreeChunk(chunk);
    m_chunks.clear();
    m_channelOf.clear();
    m_idOn.clear();
    m_gainOf.clear();
    Mix_CloseAudio();
    Mix_Quit();
    if (m_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_ownsSubsystem = false;
    m_open = false;
}

std::string SdlMixerBackend::pathOf(const std::string& name) {
    if (const std::optional<std::string> path = Resources::instance().find(name)) return *path;
    // insert() reports true only for a new name, which keeps the log to one line per sound.
    // chunkFor() and playMusic() share this set.
    if (m_reported.insert(name).second) log("Audio: sound \"%s\" not found; silent", name.c_str());
    return {};
}

Mix_Chunk* SdlMixerBackend::chunkFor(const std::string& name) {
    if (const auto it = m_chunks.find(name); it != m_chunks.end()) return it->second;
    const std::string path = pathOf(name);
    if (path.empty()) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        if (m_reported.insert(name).second) {
            log("Audio: sound \"%s\" cannot be played (%s); silent", name.c_str(), Mix_GetError());
        }
        return nullptr;
    }
    // Only loaded chunks are kept; a name that failed is looked up again at its next play.
    m_chunks[name] = chunk;
    return chunk;
}

void SdlMixerBackend::playMusic(const std::string& name, bool loop) {
    if (!bringUp()) return;
    Mix_HaltMusic();
    // The same name keeps the loaded track, which then restarts from the beginning.
    if (m_music && m_musicName != name) {
        Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
    if (!m_music) {
        const std::string path = pathOf(name);
        if (path.empty()) return;
        m_music = Mix_LoadMUS(path.c_str());
        if (!m_music) {
            if (m_reported.insert(name).second) {
                log("Audio: music \"%s\" cannot be played (%s); silent", name.c_str(),
                    Mix_GetError());
            }
            return;
        }
        m_musicName = name;
    }
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    // For music -1 repeats without end and 1 plays once; for channels, as in playEffect(), the
    // count is of extra repeats, so once is 0.
    Mix_PlayMusic(m_music, loop ? -1 : 1);
}

void SdlMixerBackend::stopMusic() {
    if (m_open) Mix_HaltMusic();
}

void SdlMixerBackend::setMusicVolume(float volume) {
    m_musicVolume = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    if (m_open) Mix_VolumeMusic(mixerVolume(m_musicVolume));
}

void SdlMixerBackend::playEffect(unsigned id, const std::string& name, bool loop, float gain) {
    if (!bringUp()) return;
    Mix_Chunk* chunk = chunkFor(name);
    if (!chunk) return;
    // The first -1 asks the mixer for a free channel.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this one is dropped, as on a phone
    // The channel now belongs to this id; an older id that used it has finished or was cut.
    if (const auto old = m_idOn.find(channel); old != m_idOn.end()) {
        // Without this, a late stopEffect() for the older id would find the channel and disturb
        // the effect now on it.
        m_channelOf.erase(old->second);
        m_gainOf.erase(old->second);
    }
    m_idOn[channel] = id;
    m_channelOf[id] = channel;
    // A gain that is not finite counts as full, whereas a volume that is not finite counts as 0.
    const float safeGain = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
    m_gainOf[id] = safeGain;
    // Set on every play, since a channel keeps the volume of its previous effect. Effects volume
    // 0.5 with gain 0.5 gives 0.25, which is 32 of 128.
    Mix_Volume(channel, mixerVolume(m_effectsVolume * safeGain));
}

void SdlMixerBackend::stopEffect(unsigned id) {
    const auto it = m_channelOf.find(id);
    // Covers ids that were dropped, replaced on their channel, or already stopped.
    if (it == m_channelOf.end()) return;
    const int channel = it->second;
    if (m_open && m_idOn[channel] == id) Mix_HaltChannel(channel);
    m_idOn.erase(channel);
    m_gainOf.erase(id);
    m_channelOf.erase(it);
}

void SdlMixerBackend::stopAllEffects() {
    if (m_open) Mix_HaltChannel(-1);
    m_channelOf.clear();
    m_idOn.clear();
    m_gainOf.clear();
}

void SdlMixerBackend::setEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    if (!m_open) return;
    for (const auto& [id, channel] : m_channelOf) {
        // Finished effects may still be listed; changing their idle channel does no harm, as the
        // next play sets its volume again.
        Mix_Volume(channel, mixerVolume(m_effectsVolume * m_gainOf[id]));
    }
}

void SdlMixerBackend::shutdown() {
    closeDevice();
}

std::size_t SdlMixerBackend::playingEffects() const {
    if (!m_open) return 0;
    // Asked of the mixer and not of the maps, which keep one-shots after they finish.
    return std::size_t(std::max(0, Mix_Playing(-1)));
}

}  // namespace platform
