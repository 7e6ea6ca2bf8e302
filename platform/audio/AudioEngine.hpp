#pragma once
// The audio facade: looped background music and its volume; effects with ids (from 1, never
// reused), stopped by id or all, and their volume. Volumes are 0 to 1. The backend is chosen by
// the host: recording (tests, headless) or SDL2_mixer (the window).
#include <memory>
#include <string>

namespace platform {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& name, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void playEffect(unsigned id, const std::string& name, bool loop, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    // After shutdown() a later play call must bring the backend up again.
    virtual void shutdown() = 0;
};

class AudioEngine {
public:
    static AudioEngine& instance();
    void setBackend(std::unique_ptr<AudioBackend> backend);  // nullptr: recording only

    void playBackgroundMusic(const std::string& name, bool loop = true);
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    const std::string& backgroundMusic() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const;
    unsigned playEffect(const std::string& name, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned id);  // 0 does nothing
    void stopAllEffects();
    // An effect started with the loop flag is still playing (one-shot effects are not
    // followed to their end, so only a loop is known to be sounding).
    bool isLoopingEffectPlaying() const;
    void setEffectsVolume(float volume);
    float getEffectsVolume() const;
    // Ends the engine; harmless to call twice. A later call starts it again.
    void end();
    void reset();  // tests: ids start at 1 again, no backend, volumes 1
};

}  // namespace platform
