#pragma once
// Level 12, the dog house (its class carries the number 11; its stored key is level 12's):
// twelve trash pieces into the dustbin; ten tools one after the other (cobweb tool, towel,
// wiper, poo scoop, tree remover, spray, water tool, vacuum, food bowl, dog food); then five
// decoration categories. The poured food already counts as slot 3, so the other four complete
// it.
#include <array>
#include <cstdint>

#include "game/levels/common/DecorationPanel.hpp"
#include "game/levels/common/LevelScene.hpp"
#include "game/levels/common/ProgressReveal.hpp"
#include "game/levels/common/TaskChain.hpp"
#include "game/levels/common/TrashTask.hpp"
#include "platform/Platform.hpp"

class DogHouseClean_View11 : public levels::LevelScene {
public:
    // A scene holding one new dog-house layer, or nullptr when the layer fails to build.
    static platform::Scene* createScene();

    DogHouseClean_View11() = default;
    bool init() override;

    void ViewStart();
    // Brings in the tool numbered by the current tool.
    void PanelToolcome();

    enum class Task : std::uint8_t {
        Start,       // the first busy lock, before the dustbin comes
        Trash,       // twelve pieces into the dustbin
        Tools,       // ten tools one after the other
        Decoration,  // side panel, categories and designs
    };
    Task currentTask() const { return m_task; }

    enum Tool : int {
        CobwebTool = 1,
        Towel,
        Wiper,
        PooScoop,
        TreeRemover,
        Spray,
        WaterTool,
        Vacuum,
        FoodBowl,
        DogFood
    };

    static constexpr int kTrashCount = 12;
    static constexpr int kToolCount = 10;
    static constexpr int kCobwebCount = 2;
    static constexpr int kTowelDustCount = 4;
    static constexpr int kPuddleCount = 2;
    static constexpr int kPooCount = 3;
    static constexpr int kTreeCount = 3;
    static constexpr int kSpongeCount = 2;
    static constexpr int kVacuumDirtCount = 3;
    static constexpr int kSlotCount = 5;

private:
    friend struct DogHouseClean_View11Access;  // tests

    void began(const levels::LevelTouch& t) override;
    void moved(const levels::LevelTouch& t) override;
    void ended(const levels::LevelTouch& t) override;

    void buildYard();
    void buildTools();
    void buildDecoration();

    void enterTrash();
    void enterTools();
    void enterDecoration();

    // Tools.
    void pickUpTool(platform::Vec2 p);
    void dragTool(platform::Vec2 p);
    void releaseTool();
    void rubSpots(platform::Sprite* const* spots, int count, platform::ParticleSystem* dust);
    void workWiper();
    void workPooScoop();
    void workTreeRemover();
    void workSpray();
    void workWaterTool();
    void workVacuum();
    void workFoodBowl();
    void workDogFood();
    void dumpPoo();
    void chopTree(int n);
    // The finished current tool leaves its way; then the next one comes in.
    void leave();
    void nextTool(bool resetProgress);

    // Decoration.
    void decorate(int category, int design, float listY);

    platform::Sprite* tool(int t) const { return m_tools[std::size_t(t - 1)]; }

    levels::TaskChain<Task> m_task{Task::Start};
    levels::TrashTask m_trash;
    levels::DecorationPanel m_deco;
    levels::ProgressReveal m_slot4Reveal;

    int m_currentTool = 1;
    int m_progress = 0;  // finished spots of the current tool
    bool m_carryingPoo = false;

    std::array<platform::Sprite*, kSlotCount> m_slots{};
    std::array<platform::Sprite*, kTreeCount> m_trees{};
    std::array<platform::Sprite*, kPuddleCount> m_puddles{};
    std::array<platform::Sprite*, kPooCount> m_poos{};
    std::array<platform::Sprite*, kTowelDustCount> m_towelDust{};
    std::array<platform::Sprite*, kVacuumDirtCount> m_vacuumDirt{};
    std::array<platform::Sprite*, kCobwebCount> m_cobwebs{};
    std::array<platform::Sprite*, kSpongeCount> m_sponges{};
    std::array<platform::Sprite*, kSpongeCount> m_waterLayers{};

    std::array<platform::Sprite*, kToolCount> m_tools{};
    platform::ParticleSystem* m_sprayParticle = nullptr;
    platform::Sprite* m_scoopedPoo = nullptr;
    platform::ParticleSystem* m_dust = nullptr;        // the first dust particle
    platform::ParticleSystem* m_secondDust = nullptr;  // the cobweb tool's
    platform::ParticleSystem* m_puddleParticle = nullptr;
    platform::ParticleSystem* m_foodParticle = nullptr;
};
