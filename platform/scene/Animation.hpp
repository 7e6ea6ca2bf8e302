/*
 * Plain storage for a frame animation: counted references to the textures in playing order, one
 * delay that applies to each frame, a loop count and a restore flag. Nothing here advances time.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/render/Texture2D.hpp"

namespace platform {

// Frames of a frame animation (pictures by name) with the time each is shown.
class Animation : public Ref {
public:
    static Animation* create();
    bool init() { return true; }
    void addSpriteFrameWithFile(const std::string& pictureName);
    void setDelayPerUnit(float seconds) { m_delayPerUnit = seconds; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    void setLoops(unsigned loops) { m_loops = loops; }
    unsigned getLoops() const { return m_loops; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginal = restore; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginal; }
    const std::vector<RefPtr<Texture2D>>& frames() const { return m_frames; }
    // Covers all loops, not one pass: 4 frames at 0.1 s with 3 loops give 1.2 s.
    float getDuration() const { return m_delayPerUnit * float(m_frames.size()) * float(m_loops); }

private:
    std::vector<RefPtr<Texture2D>> m_frames;
    float m_delayPerUnit = 0;
    unsigned m_loops = 1;
    bool m_restoreOriginal = false;
};

}  // namespace platform
