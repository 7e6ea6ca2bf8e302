#pragma once
// An audio backend that plays nothing and remembers every call, in order (tests, headless).
#include <string>
#include <vector>

#include "platform/audio/AudioEngine.hpp"

namespace platform {

class RecordingAudioBackend : public AudioBackend {
public:
    struct Call {
        std::string op;  // playMusic, stopMusic, musicVolume, playEffect, stopEffect, stopAll,
                         // effectsVolume, shutdown
        std::string name;
        bool loop = false;
        unsigned id = 0;
        float value = 0;  // volume or gain
        bool operator==(const Call&) const = default;
    };

    // Calls are appended to calls (which the test keeps) as well as to this backend's own list.
    explicit RecordingAudioBackend(std::vector<Call>* calls = nullptr) : m_shared(calls) {}

    void playMusic(const std::string& name, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(unsigned id, const std::string& name, bool loop, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void shutdown() override;

    const std::vector<Call>& calls() const { return m_calls; }

private:
    void record(Call call);

    std::vector<Call> m_calls;
    std::vector<Call>* m_shared = nullptr;
};

}  // namespace platform
