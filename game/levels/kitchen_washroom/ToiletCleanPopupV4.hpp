#pragma once
// The washroom's toilet in close-up, a scene pushed over level 4: the spray wets fourteen
// spots, the sponge wipes them off, the towel dries eight dusty spots, the toilet brush fills
// the bowl with foam, and a tap on the flush swirls the dirty water, the dirt and the foam
// away and brings clean water; then the scene pops itself. It stores nothing.
#include "game/levels/kitchen_washroom/WashroomPopupScene.hpp"

class ToiletCleanPopupV4 : public WashroomPopupScene {
public:
    // The scene that holds one new toilet layer, or nullptr when the layer fails to build.
    static platform::Scene* createScene();

    ToiletCleanPopupV4() = default;
    ~ToiletCleanPopupV4() override = default;
    bool init() override;

    platform::Sprite* toilet() const { return m_toilet; }
    platform::Sprite* foam() const { return m_foam; }
    platform::Sprite* dirtyWater() const { return m_dirtyWater; }
    platform::Sprite* cleanWater() const { return m_cleanWater; }
    platform::Sprite* bowlDirt() const { return m_bowlDirt; }

protected:
    void addObject() override;
    platform::Vec2 objectPlace() const override;
    void toolLeft(int step) override;
    void beganObject(platform::Vec2 gamePoint) override;
    void showBrushIndicators() override;
    void moveBrush(platform::Vec2 point) override;

private:
    void flushReadyCallback();
    void flushCallback();

    platform::Sprite* m_toilet = nullptr;
    platform::Sprite* m_dirtyWater = nullptr;
    platform::Sprite* m_cleanWater = nullptr;
    platform::Sprite* m_bowlDirt = nullptr;
    platform::Sprite* m_foam = nullptr;
    platform::ParticleSystem* m_foamParticle = nullptr;
};
