#pragma once
// Level 13, second scene: tea. Water from the jug and leaves into the pan, the stove on and
// off, the kettle's lid off and the strainer on, the pan poured into the kettle, the kettle
// into two cups, sugar into each, both cups drunk by holding a finger on them; the Next button
// hands over to the cupcake scene. The scene stores nothing.
#include <array>

#include "game/levels/colouring_cooking/CookingKit.hpp"
#include "game/levels/common/LevelScene.hpp"
#include "platform/Platform.hpp"

class TeaMaking_View13 : public levels::LevelScene {
public:
    static platform::Scene* createScene();

    TeaMaking_View13() = default;
    bool init() override;

    void ViewStart();
    void PanelToolcome();
    void CallHandIndication(int kind);
    void Random_Vocal();

    enum Tool : int { Jug = 1, Leaves, Strainer, SugarTool };
    static constexpr int kToolCount = 4;

    // Cup stages, as the cup's opacity.
    static constexpr std::uint8_t kCupEmpty = 255;
    static constexpr std::uint8_t kCupPoured = 254;
    static constexpr std::uint8_t kCupSugared = 253;
    static constexpr std::uint8_t kCupDrunk = 252;

protected:
    void began(const levels::LevelTouch& t) override;
    void moved(const levels::LevelTouch& t) override;
    void ended(const levels::LevelTouch& t) override;

private:
    friend struct TeaMaking_View13Access;  // tests

    void buildStoveAndPan();
    void buildToolsAndKettle();

    void pickTool(platform::Vec2 p);
    void dragTool(platform::Vec2 p);
    void releaseTool();
    void dropJug();
    void dropLeaves();
    void stoveOn();
    void stoveOff();
    void liftLid();
    void dropStrainer();
    void dragPan(platform::Vec2 p);
    void pourPan();
    void dragKettle(platform::Vec2 p);
    void pourKettle(int k);
    void dropSugar(int k);
    void sugarEndTest();
    void drink(int k);
    void drinkTick();
    void stopDrinking();
    int firstCupAt(std::uint8_t stage) const;  // 1 or 2, 0 for none

    platform::Sprite* tool(int t) const { return m_tools[std::size_t(t - 1)]; }
    platform::Sprite* cup(int k) const { return m_cups[std::size_t(k - 1)]; }

    int m_currentTool = Jug;
    int m_drinkingCup = 0;
    bool m_drinking = false;

    platform::Sprite* m_next = nullptr;
    platform::Sprite* m_hand = nullptr;
    platform::Sprite* m_stove = nullptr;
    platform::Sprite* m_offButton = nullptr;
    platform::Sprite* m_onButton = nullptr;
    platform::Sprite* m_pan = nullptr;
    platform::Sprite* m_water = nullptr;
    platform::Sprite* m_leaves = nullptr;
    platform::Sprite* m_tea = nullptr;
    platform::ParticleSystem* m_panSteam = nullptr;
    platform::Sprite* m_panStream = nullptr;
    std::array<platform::Sprite*, kToolCount> m_tools{};
    platform::Sprite* m_toolSpoon = nullptr;
    platform::ParticleSystem* m_jugWater = nullptr;
    platform::ParticleSystem* m_leavesParticle = nullptr;
    platform::Sprite* m_carriedSpoon = nullptr;
    platform::ParticleSystem* m_sugarParticle = nullptr;
    platform::Sprite* m_kettle = nullptr;
    platform::Sprite* m_lid = nullptr;
    platform::Sprite* m_kettleStream = nullptr;
    platform::Sprite* m_kettleStrainer = nullptr;
    platform::Sprite* m_strainerLeaves = nullptr;
    std::array<platform::Sprite*, 2> m_cups{};
    std::array<platform::Sprite*, 2> m_cupTea{};
    std::array<platform::ParticleSystem*, 2> m_cupSteam{};
};
