/*
 * Declares a touch-driven cooking scene: the overrides began(), moved() and ended() take the
 * input, and the private methods are its single steps. Progress is held in a few plain members,
 * chiefly the current tool number, the blend count and the chosen category. The nodes that the
 * steps show, move and hide are kept as raw pointers beside them.
 */
#pragma once
// Level 13, third scene: a cupcake. Six ingredients into the bowl, the blender blends, the bowl
// fills six moulds, the tray goes into the oven, the cakes bake; the cupcake is decorated from
// three categories, which completes level 13 (stored, cheer, settings panel), and then eaten
// bite by bite after the Done button.
#include <array>

#include "game/levels/colouring_cooking/CookingKit.hpp"
#include "game/levels/common/DecorationPanel.hpp"
#include "game/levels/common/LevelScene.hpp"
#include "platform/Platform.hpp"

// With the defaulted constructor every sprite and particle pointer starts null, the arrays
// included, so no step may touch a node before it has been built.
class CupCakeMaking_View13 : public levels::LevelScene {
public:
    static platform::Scene* createScene();

    CupCakeMaking_View13() = default;
    bool init() override;

    void ViewStart();
    void PanelToolcome();
    void CallHandIndication(int kind);
    void SubPanelcome();
    void TapToEat();
    void Tool_Complete_Particle(platform::Vec2 at, bool levelDone);
    void Random_Vocal();

    // Numbering starts at 1 and runs without gaps, so Blender is 7. tool() depends on this when it
    // turns a value into an array index.
    enum Tool : int { Flour = 1, RisingFlour, Cheese, Jug, Egg, Colour, Blender };
    // Has to equal the last Tool value, because it sizes m_tools: a new tool needs both an
    // enumerator and a higher count.
    static constexpr int kToolCount = 7;
    static constexpr int kMoulds = 6;
    static constexpr int kCategories = 3;

protected:
    void began(const levels::LevelTouch& t) override;
    void moved(const levels::LevelTouch& t) override;
    void ended(const levels::LevelTouch& t) override;

private:
    friend struct CupCakeMaking_View13Access;  // tests

    void buildCakeAndOven();
    void buildBowlAndTools();
    void buildPanels();

    void pickTool(platform::Vec2 p);
    void dragTool(platform::Vec2 p);
    void dropTool();
    void releaseTool();
    void nextTool();
    void pourFlour();
    void pourRisingFlour();
    void tipCheese();
    void pourJug();
    void crackEgg();
    void pourColour();
    void blend(platform::Vec2 p);
    void blended();
    void dragBowl(platform::Vec2 p);
    void pourMoulds();
    void openDoor();
    void dragTray(platform::Vec2 p);
    void bake();
    void decorationSetUp();
    void takeDesign(platform::Touch* touch);
    void done();
    void praiseAtBowl();

    // Maps the 1-based tool number to the 0-based array, so Egg (5) reads m_tools[4]. There is no
    // bounds check: 0 would wrap to a huge index, so callers must pass 1 to 7.
    platform::Sprite* tool(int t) const { return m_tools[std::size_t(t - 1)]; }

    levels::DecorationPanel m_deco;
    cooking::EatTexture m_eat;

    // Starts on a valid tool number, so tool(m_currentTool) is in range from construction on.
    int m_currentTool = Flour;
    int m_blendCount = 0;
    int m_chosenCategory = 0;
    bool m_levelDone = false;

    platform::Sprite* m_hand = nullptr;
    platform::Sprite* m_plate = nullptr;
    platform::Sprite* m_cupcake = nullptr;
    std::array<platform::Sprite*, kCategories> m_slots{};
    platform::Sprite* m_oven = nullptr;
    platform::Sprite* m_ovenButton = nullptr;
    platform::ParticleSystem* m_ovenSmoke = nullptr;
    platform::Sprite* m_door = nullptr;
    platform::Sprite* m_tray = nullptr;
    platform::Sprite* m_glow = nullptr;
    std::array<platform::Sprite*, kMoulds> m_mouldBatter{};
    std::array<platform::Sprite*, kMoulds> m_baked{};
    platform::Sprite* m_bowl = nullptr;
    // Sized by its own literal 6: changing kMoulds resizes the two mould arrays above but not this
    // one.
    std::array<platform::Sprite*, 6> m_layers{};
    platform::Sprite* m_batter = nullptr;
    platform::Sprite* m_stream = nullptr;
    platform::Sprite* m_eggCrack = nullptr;
    platform::Sprite* m_blender = nullptr;
    platform::Sprite* m_colourStand = nullptr;
    // Holds tool t at index t - 1; go through tool() instead of indexing with a Tool value.
    std::array<platform::Sprite*, kToolCount> m_tools{};
    platform::Sprite* m_colourLiquid = nullptr;
    platform::ParticleSystem* m_flourParticle = nullptr;
    platform::Sprite* m_toolSpoon = nullptr;
    platform::Sprite* m_toolSpoonSugar = nullptr;
    platform::Sprite* m_carriedEgg = nullptr;
    std::array<platform::Sprite*, 3> m_cheese{};
    platform::Sprite* m_eggInBox = nullptr;
    platform::ParticleSystem* m_jugWater = nullptr;
    platform::Sprite* m_carriedSpoon = nullptr;
    platform::Sprite* m_carriedSpoonSugar = nullptr;
    platform::ParticleSystem* m_sugarParticle = nullptr;
    platform::Sprite* m_done = nullptr;
    platform::ParticleSystem* m_eatParticle = nullptr;
};
