#pragma once
// The washroom's tub in close-up, a scene pushed over level 4: the spray wets eight spots, the
// cleaner wipes them off, six wiggling germs are tapped away, the towel dries four dusty
// spots, and a tap on the faucet fills the tub; then the scene pops itself. It stores nothing.
#include <array>

#include "game/levels/kitchen_washroom/WashroomPopupScene.hpp"

class TubCleanPopupV4 : public WashroomPopupScene {
public:
    // The scene that holds one new tub layer, or nullptr when the layer fails to build.
    static platform::Scene* createScene();

    TubCleanPopupV4() = default;
    ~TubCleanPopupV4() override = default;
    bool init() override;

    static constexpr int kGermCount = 6;
    // The faucet answers a touch in this square (game-layer units, not scaled).
    static constexpr platform::Rect kFaucetArea{513, 681, 80, 80};

    platform::Sprite* germ(int k) const { return m_germs[std::size_t(k - 1)]; }
    platform::Sprite* tub() const { return m_tub; }
    platform::Sprite* tubWater() const { return m_tubWater; }
    platform::ParticleSystem* faucetStream() const { return m_faucetStream; }

protected:
    void addObject() override;
    void addCreatures() override;
    platform::Vec2 objectPlace() const override;
    void toolLeft(int step) override;
    void beganObject(platform::Vec2 gamePoint) override;

private:
    void startWiggle(int k);
    void wiggle(int k);
    void germCallback();
    void tapGerm(int k);
    void faucetCallback();
    void fillCallback();

    platform::Sprite* m_tub = nullptr;
    platform::Sprite* m_tubWater = nullptr;
    platform::Sprite* m_faucet = nullptr;
    platform::ParticleSystem* m_faucetStream = nullptr;
    std::array<platform::Sprite*, kGermCount> m_germs{};
};
