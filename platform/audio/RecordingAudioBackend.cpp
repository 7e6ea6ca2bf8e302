/*
 * Turns each backend call into a Call record and plays nothing. Fields that an operation does not
 * use stay empty, false or 0, so whole records can be compared with ==.
 */
#include "platform/audio/RecordingAudioBackend.hpp"

namespace platform {

void RecordingAudioBackend::record(Call call) {
    // Copied to the shared list first, because the next line moves the record away. The shared
    // vector has to outlive this backend.
    if (m_shared) m_shared->push_back(call);
    m_calls.push_back(std::move(call));
}

void RecordingAudioBackend::playMusic(const std::string& name, bool loop) {
    record({"playMusic", name, loop, 0, 0});
}

void RecordingAudioBackend::stopMusic() {
    record({"stopMusic", {}, false, 0, 0});
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    record({"musicVolume", {}, false, 0, volume});
}

void RecordingAudioBackend::playEffect(unsigned id, const std::string& name, bool loop,
                                       float gain) {
    record({"playEffect", name, loop, id, gain});
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    record({"stopEffect", {}, false, id, 0});
}

void RecordingAudioBackend::stopAllEffects() {
    record({"stopAll", {}, false, 0, 0});
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    record({"effectsVolume", {}, false, 0, volume});
}

void RecordingAudioBackend::shutdown() {
    record({"shutdown", {}, false, 0, 0});
}

}  // namespace platform
