#pragma once
// The fridge of level 3 in close-up, a scene pushed over the kitchen: thirteen trash pieces
// into the dustbin, a towel over four dust spots, then nine vegetables one at a time onto their
// silhouettes on the shelves. It cheers and pops itself after the ninth; it stores nothing.
#include <array>
#include <cstdint>

#include "game/levels/common/LevelScene.hpp"
#include "game/levels/common/TaskChain.hpp"
#include "game/levels/common/ToolChain.hpp"
#include "game/levels/common/TrashTask.hpp"
#include "platform/Platform.hpp"

class FridgeCleanPopupV3 : public levels::LevelScene {
public:
    // The scene that holds one new fridge layer, or nullptr when the layer fails to build.
    static platform::Scene* createScene();

    FridgeCleanPopupV3() = default;
    ~FridgeCleanPopupV3() override = default;
    bool init() override;

    void ViewStart();
    void VegetableCome();
    void Random_Vocal();

    // The stages of the scene, in the order they are played.
    enum class Task : std::uint8_t {
        Start,       // the first busy lock, before the dustbin comes
        Trash,       // thirteen pieces into the dustbin
        Towel,       // four dust spots
        Vegetables,  // nine vegetables onto their silhouettes
        Ending,      // the cheer, then the scene pops itself
    };
    Task currentTask() const { return m_task; }

    static constexpr int kTrashCount = 13;
    static constexpr int kDustCount = 4;
    static constexpr int kVegetableCount = 9;
    static constexpr int kIndicatorCount = 14;

private:
    void began(const levels::LevelTouch& t) override;
    void moved(const levels::LevelTouch& t) override;
    void ended(const levels::LevelTouch& t) override;

    friend struct FridgeCleanPopupV3Access;  // tests

    void buildObjects();

    void beganVegetable(platform::Vec2 gp);
    void movedVegetable(platform::Vec2 gp);
    void endedVegetable();

    void trashBinned();
    void enterTowel();
    void finish();

    // The vegetable of the popup step, or nullptr once all nine are placed.
    platform::Sprite* currentVegetable() const;

    levels::TaskChain<Task> m_task{Task::Start};
    platform::Vec2 m_dustbinHome{493, 113};
    platform::Vec2 m_towelHome{424, 505};
    platform::Vec2 m_vegetableHome{517, 93};

    levels::TrashTask m_trashTask;
    platform::Layer* m_gameLayer = nullptr;
    platform::Sprite* m_background = nullptr;
    platform::Sprite* m_hitSprite = nullptr;
    std::array<platform::Sprite*, kDustCount> m_dustSpots{};
    levels::ToolChain m_towel;  // the towel over the dust spots
    std::array<platform::Sprite*, kVegetableCount> m_silhouettes{};
    std::array<platform::Sprite*, kVegetableCount> m_vegetables{};
    platform::ParticleSystem* m_dustParticle = nullptr;

    std::int32_t m_popupStep = 1;     // 1-based vegetable now offered; 10 once all are placed
    std::int32_t m_draggedTrash = 1;  // 1-based trash piece picked last
};
