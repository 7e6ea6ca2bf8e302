#pragma once
#include <string>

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

protected:
    ParticleSystem() = default;
    std::string m_fileName;
    bool m_active = true;
    bool m_autoRemove = false;
    PositionType m_positionType = PositionType::Free;
    float m_duration = -1;
    float m_emissionRate = 10;
    unsigned m_totalParticles = 50;
};

}  // namespace platform
