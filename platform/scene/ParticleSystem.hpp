#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/BlendFunc.hpp"
#include "platform/render/Texture2D.hpp"
#include "platform/scene/Node.hpp"

namespace platform {

// A particle emitter read from a property-list file (a small default emitter when the file is
// missing or broken), simulated per frame from the shared random engine.
class ParticleSystem : public Node {
public:
    enum class PositionType { Free, Relative, Grouped };
    static ParticleSystem* create(const std::string& plistName);
    bool initWithFile(const std::string& plistName);
    void resetSystem();  // starts emitting again from the beginning
    void stopSystem();   // stops emitting; live particles finish
    bool isActive() const { return m_active; }
    void setPositionType(PositionType type) { m_positionType = type; }
    PositionType getPositionType() const { return m_positionType; }
    void setAutoRemoveOnFinish(bool autoRemove) { m_autoRemove = autoRemove; }
    void setDuration(float seconds) { m_duration = seconds; }  // -1: forever
    float getDuration() const { return m_duration; }
    void setEmissionRate(float perSecond) { m_emissionRate = perSecond; }
    float getEmissionRate() const { return m_emissionRate; }
    void setTotalParticles(unsigned count) { m_totalParticles = count; }
    unsigned getTotalParticles() const { return m_totalParticles; }
    unsigned getParticleCount() const;
    const std::string& getFileName() const { return m_fileName; }
    void update(float dt) override;
    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // What the file (or the default emitter) asks for; values with their spread (+/-).
    struct Emitter {
        float life = 1, lifeVar = 0.25f;  // seconds
        float speed = 60, speedVar = 20;  // design units per second
        float angle = 90, angleVar = 30;  // degrees counter-clockwise from +x
        Vec2 gravity{0, -40};             // units per second squared
        Vec2 sourceVar{8, 8};             // emission point spread
        Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
        Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
        float startSize = 16, startSizeVar = 4, endSize = 4, endSizeVar = 0;  // units
        std::string textureName = "Sv_Brush.png";
        BlendFunc blend = BlendFunc::ADDITIVE;
    };
    const Emitter& getEmitter() const { return m_emitter; }
    // True when the file was read; false when the default emitter stands in.
    bool isFromFile() const { return m_fromFile; }

protected:
    ParticleSystem() = default;
    struct Particle {
        Vec2 position;  // world (free) or node space
        Vec2 velocity;
        Color4F color, colorDelta;  // per second
        float size = 0, sizeDelta = 0;
        float life = 0;
    };
    bool readFile(const std::string& path);
    void emitOne();

    Emitter m_emitter;
    bool m_fromFile = false;
    std::vector<Particle> m_particles;
    RefPtr<Texture2D> m_texture;
    float m_elapsed = 0;
    float m_emitCounter = 0;
    std::string m_fileName;
    bool m_active = true;
    bool m_autoRemove = false;
    PositionType m_positionType = PositionType::Free;
    float m_duration = -1;
    float m_emissionRate = 10;
    unsigned m_totalParticles = 50;
};

}  // namespace platform
