#pragma once
// The audio backend of the window: SDL2_mixer plays the resources' music and effects. A sound
// the resources lack stays silent (logged once per name).
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/audio/AudioEngine.hpp"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

class SdlMixerBackend : public AudioBackend {
public:
    // Opens the audio device; nullptr (with one log line) when there is none, so that the
    // host keeps the recording backend.
    static std::unique_ptr<SdlMixerBackend> open();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    void playMusic(const std::string& name, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(unsigned id, const std::string& name, bool loop, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void shutdown() override;

    // Effects still sounding (tests).
    std::size_t playingEffects() const;

private:
    SdlMixerBackend() = default;
    bool bringUp();  // opens the device when it is closed; false when it cannot
    void closeDevice();
    // The sound's full path, or nothing (logged once) when the resources lack it.
    std::string pathOf(const std::string& name);
    Mix_Chunk* chunkFor(const std::string& name);

    bool m_open = false;
    bool m_ownsSubsystem = false;
    Mix_Music* m_music = nullptr;
    std::string m_musicName;
    float m_musicVolume = 1;
    float m_effectsVolume = 1;
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::map<unsigned, int> m_channelOf;  // effect id -> mixer channel
    std::map<int, unsigned> m_idOn;       // mixer channel -> the effect id it last started
    std::map<unsigned, float> m_gainOf;
    std::set<std::string> m_reported;
};

}  // namespace platform
