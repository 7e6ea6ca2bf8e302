#pragma once
// Level 10, the doll house on wheels: thirteen trash pieces into the dustbin; seven tools (cobweb
// tool, towel, vacuum, spray on two wet spots, towel on them, spray on the cracked window,
// towel on it); the two wheels tapped new; the door cleaned and mended in a popup (spray,
// towel, crack tube, towel); a little tree grown in the floor crack's popup (seeds, watering);
// then five decoration categories, all of which complete it.
#include <array>
#include <cstdint>

#include "game/levels/common/DecorationPanel.hpp"
#include "game/levels/common/InScenePopup.hpp"
#include "game/levels/common/LevelScene.hpp"
#include "game/levels/common/PopupRoute.hpp"
#include "game/levels/common/ProgressReveal.hpp"
#include "game/levels/common/TaskChain.hpp"
#include "game/levels/common/TrashTask.hpp"
#include "platform/Platform.hpp"

class DolliClean_View10 : public levels::LevelScene {
public:
    // A scene holding one new doll-house layer, or nullptr when the layer fails to build.
    static platform::Scene* createScene();

    DolliClean_View10() = default;
    bool init() override;

    void ViewStart();
    void Tool_Complete_Particle(platform::Vec2 point, bool levelDone);
    void Random_Vocal();

    enum class Task : std::uint8_t {
        Start,       // the first busy lock, before the dustbin comes
        Trash,       // thirteen pieces into the dustbin
        Tools,       // seven tools one after the other
        Wheels,      // the two wheels, then the door's tap and its popup
        FloorCrack,  // the floor crack's tap and its popup
        Decoration,  // side panel, categories and designs
    };
    Task currentTask() const { return m_task; }

    enum Tool : int {
        CobwebTool = 1,
        Towel,
        Vacuum,
        DirtSpray,
        DirtTowel,
        WindowSpray,
        WindowTowel
    };

    static constexpr int kTrashCount = 13;
    static constexpr int kToolCount = 7;
    static constexpr int kCobwebCount = 3;
    static constexpr int kTowelDustCount = 4;
    static constexpr int kVacuumDirtCount = 5;
    static constexpr int kSprayDirtCount = 2;
    static constexpr int kDropsPerDirt = 6;
    static constexpr int kWindowDropCount = 7;
    static constexpr int kSeedCount = 5;
    static constexpr int kSlotCount = 5;
    static constexpr int kDoorSteps = 4;

private:
    friend struct DolliClean_View10Access;  // tests

    void began(const levels::LevelTouch& t) override;
    void moved(const levels::LevelTouch& t) override;
    void ended(const levels::LevelTouch& t) override;

    void buildHouse();
    void buildDirt();
    void buildTools();
    void buildDoorPopup();
    void buildFloorPopup();

    // Tools.
    void bringTool(int t);
    void beganTool(platform::Vec2 p);
    void movedTool(platform::Vec2 p);
    void endedTool();
    void rubSpots(platform::Sprite* const* spots, int count, platform::ParticleSystem* dust);
    void workVacuum();
    void workDirtSpray();
    void workDirtTowel();
    void workWindowSpray();
    void workWindowTowel();
    void toolDone();
    void nextTool();

    // Wheels and the door popup.
    void beganWheels(platform::Vec2 p);
    void DoorCrackPopupOpen();
    void beganDoorPopup(platform::Vec2 pp);
    void movedDoorPopup(platform::Vec2 pp);
    void endedDoorPopup();
    void doorStepDone();

    // Floor crack popup.
    void beganFloorCrack(platform::Vec2 p);
    void FloorCrackPopupOpen();
    void beganFloorPopup(platform::Vec2 pp);
    void movedFloorPopup(platform::Vec2 pp);
    void endedFloorPopup();
    void floorStepDone();

    // Decoration.
    void enterDecoration();
    void decorate(int category, int design, float listY);

    platform::Sprite* tool(int t) const { return m_tools[std::size_t(t - 1)]; }
    platform::Sprite* drop(int dirt, int j) const {
        return m_sprayDrops[std::size_t((dirt - 1) * kDropsPerDirt + j - 1)];
    }

    levels::TrashTask m_trash;
    levels::DecorationPanel m_deco;
    levels::InScenePopup m_doorPopup;
    levels::InScenePopup m_floorPopup;
    levels::PopupRoute m_doorRoute{m_doorPopup, [this](platform::Vec2 pp) { beganDoorPopup(pp); },
                                   [this](platform::Vec2 pp) { movedDoorPopup(pp); },
                                   [this] { endedDoorPopup(); }};
    levels::PopupRoute m_floorRoute{
        m_floorPopup, [this](platform::Vec2 pp) { beganFloorPopup(pp); },
        [this](platform::Vec2 pp) { movedFloorPopup(pp); }, [this] { endedFloorPopup(); }};
    levels::ProgressReveal m_slot1Reveal;

    // State.
    levels::TaskChain<Task> m_task{Task::Start};
    int m_currentTool = 1;
    int m_progress = 0;
    int m_popupStep = 1;
    std::array<int, kSprayDirtCount> m_dropCounters{};

    // The house.
    std::array<platform::Sprite*, kSlotCount> m_slots{};
    platform::Sprite* m_secondFive = nullptr;
    platform::Sprite* m_wheel1 = nullptr;
    platform::Sprite* m_wheel2 = nullptr;
    platform::Sprite* m_doorDust = nullptr;
    platform::Sprite* m_windowCrack = nullptr;
    platform::Sprite* m_doorCrack = nullptr;
    platform::Sprite* m_floorCrack = nullptr;
    platform::Sprite* m_grownTree = nullptr;

    // Dirt of the tools.
    std::array<platform::Sprite*, kCobwebCount> m_cobwebs{};
    std::array<platform::Sprite*, kTowelDustCount> m_towelDust{};
    std::array<platform::Sprite*, kVacuumDirtCount> m_vacuumDirt{};
    std::array<platform::Sprite*, kSprayDirtCount> m_sprayDirt{};
    std::array<platform::Sprite*, kSprayDirtCount * kDropsPerDirt> m_sprayDrops{};
    std::array<platform::Sprite*, kWindowDropCount> m_windowDrops{};

    // Tools and their particles.
    std::array<platform::Sprite*, kToolCount> m_tools{};
    platform::ParticleSystem* m_dust = nullptr;
    platform::ParticleSystem* m_whiteDust = nullptr;
    platform::ParticleSystem* m_dirtSprayParticle = nullptr;
    platform::ParticleSystem* m_windowSprayParticle = nullptr;

    // Door popup.
    platform::Sprite* m_popupCrack1 = nullptr;
    platform::Sprite* m_popupCrack2 = nullptr;
    platform::Sprite* m_popupDust1 = nullptr;
    platform::Sprite* m_popupDust2 = nullptr;
    platform::Sprite* m_doorHit = nullptr;
    std::array<platform::Sprite*, kDoorSteps> m_doorTools{};
    platform::ParticleSystem* m_doorSpray = nullptr;

    // Floor crack popup.
    platform::Sprite* m_popupFloorCrack = nullptr;
    std::array<platform::Sprite*, kSeedCount> m_seeds{};
    platform::ProgressTimer* m_treeBar = nullptr;
    platform::Sprite* m_floorHit = nullptr;
    std::array<platform::Sprite*, 2> m_floorTools{};
    platform::ParticleSystem* m_seedParticle = nullptr;
    platform::ParticleSystem* m_waterParticle = nullptr;
};
