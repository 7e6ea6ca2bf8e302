#pragma once
// Level 6, the hall: eight trash pieces into the dustbin, six toys into the toy box, the
// fallen flower into the right pot, the crooked decoration straightened; six scene tools
// (towel, spider machine, spray and towel on the chimney, spray and towel on the sofa); four
// in-scene popups (sofa, clock, chimney, pot); five decoration categories complete it.
#include <array>
#include <cstdint>

#include "game/levels/common/DecorationPanel.hpp"
#include "game/levels/common/LevelScene.hpp"
#include "game/levels/common/TaskChain.hpp"
#include "game/levels/common/TrashTask.hpp"
#include "game/levels/common/WaterDrops.hpp"
#include "game/levels/fishtank_hall/HallChimneyPopup.hpp"
#include "game/levels/fishtank_hall/HallClockPopup.hpp"
#include "game/levels/fishtank_hall/HallPotPopup.hpp"
#include "game/levels/fishtank_hall/HallSofaPopup.hpp"
#include "platform/Platform.hpp"

class HallClean_View6 : public levels::LevelScene {
public:
    // A scene holding one new hall layer, or nullptr when the layer fails to build.
    static platform::Scene* createScene();

    bool init() override;
    void ViewStart();
    void SubPanelcome();
    void SofaPopupOpen();
    void ClockPopupOpen();
    void ChimanyPopupOpen();
    void PotPopupOpen();
    void VisitChimniCrack() { m_chimney.capture(); }
    // Spot praise at the point, or (levelDone) the level's completion.
    void Tool_Complete_Particle(platform::Vec2 point, bool levelDone);
    void Random_Vocal();

    // The stages of the level, in the order they are played.
    enum class Task : std::uint8_t {
        Start,         // the first busy lock, before the dustbin comes
        Trash,         // eight pieces into the dustbin
        ToyBox,        // one tap opens it
        Toys,          // six toys into the toy box
        PotFlower,     // the fallen flower into the right pot
        CrookedSlot,   // one tap straightens it
        Tools,         // six scene tools one after the other
        SofaPopup,     // the sofa crack tapped; stapler, spray, dryer
        ClockPopup,    // the watch tapped; five parts
        ChimneyPopup,  // the chimney crack tapped; glue and paint
        PotPopup,      // the side pot crack tapped; four parts
        Decoration,    // five categories
    };
    Task currentTask() const { return m_task; }

    enum Tool : int { Towel = 1, SpiderMachine, ChimneySpray, ChimneyTowel, SofaSpray, SofaTowel };

    static constexpr int kTrashCount = 8;
    static constexpr int kToyCount = 6;
    static constexpr int kToolCount = 6;
    static constexpr int kTowelDirtCount = 4;
    static constexpr int kSpiderCount = 3;
    static constexpr int kChimneyDustCount = 3;
    static constexpr int kSofaDirtCount = 2;
    static constexpr int kChimneyDropCount = 9;
    static constexpr int kSofaDropCount = 11;
    static constexpr int kSlotCount = 5;

private:
    friend struct HallClean_View6Access;  // tests

    void began(const levels::LevelTouch& t) override;
    void moved(const levels::LevelTouch& t) override;
    void ended(const levels::LevelTouch& t) override;

    // Building, in the order of the scene.
    void buildHall();
    void buildTools();
    void buildPopups();

    // One entry function per task.
    void enterTrash();
    void enterToyBox();
    void enterToys();
    void enterPotFlower();
    void enterCrookedSlot();
    void enterTools();
    void enterDecoration();

    // Touch-began tests, in routing order.
    void beganToyBox(platform::Vec2 p);
    void beganPotFlower(platform::Vec2 p);
    void beganCrookedSlot(platform::Vec2 p);
    void beganTool(platform::Vec2 p);
    void beganTriggers(platform::Vec2 p);

    void movedPotFlower(platform::Vec2 p);
    void movedTool(platform::Vec2 p);
    void endedPotFlower();
    void endedTool();

    // The tools' work on one move event.
    void wipeTowelDirt(platform::Vec2 p);
    void brushSpiders(platform::Vec2 p);
    void spray(platform::Vec2 p, std::span<platform::Sprite* const> dirt, levels::WaterDrops& drops,
               int goal, platform::Vec2 praise);
    void towelWet(platform::Vec2 p, std::span<platform::Sprite* const> dirt,
                  levels::WaterDrops& drops, std::uint8_t step, int goal);
    void toolDone();
    void bringTool(int t);

    void praise(platform::Vec2 at);
    HallPopupHost popupHost(platform::Vec2 trigger, std::function<void()> finished,
                            std::function<void()> next);
    void makeTriggerReady(platform::Sprite* trigger, platform::Vec2 hint);
    void applyDesign(int category, int design);

    platform::Sprite* tool(int t) const { return m_tools[std::size_t(t - 1)]; }

    levels::TaskChain<Task> m_task{Task::Start};
    levels::TrashTask m_trash;
    levels::TrashTask m_toys;
    levels::DecorationPanel m_deco;
    levels::WaterDrops m_chimneyDrops;
    levels::WaterDrops m_sofaDrops;
    HallSofaPopup m_sofa;
    HallClockPopup m_clock;
    HallChimneyPopup m_chimney;
    HallPotPopup m_pot;

    // State.
    int m_currentTool = 1;
    int m_chosenCategory = 0;
    bool m_straightened = false;
    bool m_levelDone = false;

    // The hall.
    platform::Sprite* m_background = nullptr;
    std::array<platform::Sprite*, kSlotCount> m_slots{};
    platform::Sprite* m_fallenFlower = nullptr;
    platform::Sprite* m_watch = nullptr;
    platform::Sprite* m_chimneyCrack = nullptr;
    std::array<platform::Sprite*, kChimneyDustCount> m_chimneyDust{};
    platform::Sprite* m_toyBox = nullptr;
    platform::Sprite* m_standingFlower = nullptr;
    platform::Sprite* m_flowerSilhouette = nullptr;
    platform::Sprite* m_leftPot = nullptr;
    platform::Sprite* m_rightPot = nullptr;
    platform::Sprite* m_sidePotCrack = nullptr;
    platform::Sprite* m_sofaCrack = nullptr;
    std::array<platform::Sprite*, kSofaDirtCount> m_sofaDirt{};
    std::array<platform::Sprite*, kTowelDirtCount> m_towelDirt{};
    std::array<platform::Sprite*, kSpiderCount> m_spiders{};

    // Tools.
    std::array<platform::Sprite*, kToolCount> m_tools{};
    std::array<platform::ParticleSystem*, 2> m_sprayParticles{};
    platform::ParticleSystem* m_dustParticle = nullptr;
    platform::ParticleSystem* m_whiteDust = nullptr;
    std::array<platform::ParticleSystem*, 2> m_categoryFiveParticles{};
};
