/*
 * Declares a level scene that keeps its progress in a few integers and its nodes in raw pointers
 * and fixed arrays. Three build methods are declared for setting the nodes up, and the touch
 * overrides sit beside pick, drag and release steps for the tools and the bottles. Tools, bottles,
 * stars and colours are numbered from one, while the arrays count from zero, so the small
 * accessors do the shift in one place.
 */
#pragma once
// Level 13, first scene: three star cakes. Sugar, an egg, flour and milk go into the bowl, the
// mixer mixes the batter, the bowl pours it into the baking machine, the baked stars are iced
// from three bottles, decorated, eaten bite by bite, and the Next button hands over to the tea
// scene. The scene stores nothing.
#include <array>

#include "game/levels/colouring_cooking/CookingKit.hpp"
#include "game/levels/common/DecorationPanel.hpp"
#include "game/levels/common/LevelScene.hpp"
#include "platform/Platform.hpp"

class CookingStar_View13 : public levels::LevelScene {
public:
    static platform::Scene* createScene();

    CookingStar_View13() = default;
    bool init() override;

    void ViewStart();
    void PanelToolcome();
    void CallHandIndication(int kind);
    void PlatWithStarCome();
    void SubPanelcome();
    void TapToEat();
    void Random_Vocal();

    // The panel tools, in the order they come (the current tool is 1-based).
    enum Tool : int { Sugar = 1, Egg, Flour, Milk, MixerBox };
    // Must equal the value of the last Tool entry, MixerBox = 5, because m_tools takes its size
    // from it and tool() does not check its index.
    static constexpr int kToolCount = 5;
    static constexpr int kStarCount = 3;
    static constexpr int kBottleCount = 3;

protected:
    void began(const levels::LevelTouch& t) override;
    void moved(const levels::LevelTouch& t) override;
    void ended(const levels::LevelTouch& t) override;

private:
    friend struct CookingStar_View13Access;  // tests

    void buildBowlAndTools();
    void buildMachineAndPlate();
    void buildPanels();

    void pickTool(platform::Vec2 p);
    void dragTool(platform::Vec2 p);
    void releaseTool();
    void dropSugar();
    void dropEgg();
    void dropPacket(Tool tool);
    void dropMixerBox();
    void mix(platform::Vec2 p);
    void mixed();
    void bakeBowl();
    void dragBowl(platform::Vec2 p);
    void pourBowl();
    void bake();
    void pickBottle(int k);
    void ice(platform::Vec2 p);
    void releaseBottle();
    void iced();
    void chooseDesign(platform::Touch* touch);
    void done();
    void praiseAtBowl();

    // Turns a one-based tool number into an array slot: tool(Sugar) reads m_tools[0] and
    // tool(MixerBox) reads m_tools[4]. Zero would wrap round to a huge index, so t must stay
    // within 1 to kToolCount.
    platform::Sprite* tool(int t) const { return m_tools[std::size_t(t - 1)]; }
    platform::Sprite* bottle(int k) const { return m_bottles[std::size_t(k - 1)]; }
    // The star picks the row and the colour picks the column, both from one: icing(2, 3) reads
    // m_icing[1][2].
    platform::Sprite* icing(int star, int colour) const {
        return m_icing[std::size_t(star - 1)][std::size_t(colour - 1)];
    }

    levels::DecorationPanel m_deco;
    cooking::EatTexture m_eat;

    // Starts at a real tool so that tool(m_currentTool) has a valid index from construction on;
    // the bottle number below starts at 1 for the same reason.
    int m_currentTool = Sugar;
    int m_currentBottle = 1;
    int m_mixCount = 0;
    int m_icingCount = 0;

    // These pointers stay null until the nodes are built, so nothing may follow them before that.
    platform::Sprite* m_next = nullptr;
    platform::Sprite* m_hand = nullptr;
    platform::Sprite* m_bowl = nullptr;
    std::array<platform::Sprite*, 4> m_layers{};
    platform::Sprite* m_batter = nullptr;
    platform::Sprite* m_bowlDrip = nullptr;
    platform::Sprite* m_eggCrack = nullptr;
    platform::Sprite* m_mixer = nullptr;
    std::array<platform::Sprite*, kToolCount> m_tools{};
    platform::Sprite* m_toolSpoon = nullptr;
    platform::Sprite* m_toolSpoonSugar = nullptr;
    platform::Sprite* m_eggInBox = nullptr;
    platform::Sprite* m_carriedEgg = nullptr;
    platform::Sprite* m_carriedSpoon = nullptr;
    platform::ParticleSystem* m_sugarParticle = nullptr;
    platform::ParticleSystem* m_flourParticle = nullptr;
    platform::ParticleSystem* m_milkParticle = nullptr;
    platform::Sprite* m_machine = nullptr;
    std::array<platform::Sprite*, 3> m_machineBatter{};
    platform::ParticleSystem* m_smoke = nullptr;
    platform::Sprite* m_door = nullptr;
    platform::Sprite* m_button = nullptr;
    platform::Sprite* m_plate = nullptr;
    std::array<platform::Sprite*, kStarCount> m_stars{};
    std::array<std::array<platform::Sprite*, kBottleCount>, kStarCount> m_icing{};
    platform::Sprite* m_slot = nullptr;
    platform::Sprite* m_stand = nullptr;
    std::array<platform::Sprite*, kBottleCount> m_bottles{};
    std::array<platform::Sprite*, kBottleCount> m_tips{};
    platform::Sprite* m_done = nullptr;
    platform::ParticleSystem* m_eatParticle = nullptr;
};
