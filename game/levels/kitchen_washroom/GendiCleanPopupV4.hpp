#pragma once
// The washroom's wash basin in close-up, a scene pushed over level 4: the spray wets eleven
// spots, the sponge wipes them off, the towel dries eight dusty spots, and a tap on the drain
// lets the standing water run out; then the scene pops itself. It stores nothing.
#include "game/levels/kitchen_washroom/WashroomPopupScene.hpp"

class GendiCleanPopupV4 : public WashroomPopupScene {
public:
    // The scene that holds one new basin layer, or nullptr when the layer fails to build.
    static platform::Scene* createScene();

    GendiCleanPopupV4() = default;
    ~GendiCleanPopupV4() override = default;
    bool init() override;

    // The drain answers a touch in this rectangle (game-layer units, not scaled).
    static constexpr platform::Rect kDrainArea{287, 692, 86, 96};

    platform::Sprite* basin() const { return m_basin; }
    platform::Sprite* water() const { return m_water; }

protected:
    void addObject() override;
    platform::Vec2 objectPlace() const override;
    void toolLeft(int step) override;
    void beganObject(platform::Vec2 gamePoint) override;

private:
    void drainCallback();
    void drainedCallback();

    platform::Sprite* m_basin = nullptr;
    platform::Sprite* m_water = nullptr;
};
