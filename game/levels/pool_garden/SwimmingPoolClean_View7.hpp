#pragma once
// Level 7, the swimming pool: eleven trash pieces into the dustbin, five pool items onto their
// places, four cleaning tools (net, vacuum, brush, wiper), draining and refilling the pool,
// then three close-ups in turn (the pool crack, the tub, the deck chair), and five decoration
// categories.
#include <array>
#include <cstdint>

#include "game/levels/common/DecorationPanel.hpp"
#include "game/levels/common/LevelFrame.hpp"
#include "game/levels/common/LevelScene.hpp"
#include "game/levels/common/TaskChain.hpp"
#include "game/levels/common/TrashTask.hpp"
#include "game/levels/pool_garden/ChairPopup.hpp"
#include "game/levels/pool_garden/PoolCrackPopup.hpp"
#include "game/levels/pool_garden/TubPopup.hpp"
#include "platform/Platform.hpp"

class SwimmingPoolClean_View7 : public levels::LevelScene {
public:
    static platform::Scene* createScene();

    SwimmingPoolClean_View7() = default;
    bool init() override;

    void ViewStart();
    void Random_Vocal();
    void Tool_Complete_Particle(platform::Vec2 point, bool levelDone);
    void SwimingPoolPopupOpen();
    void TubPopupOpen();
    void ChairPopupOpen();

    // The stages of the level, in the order they are played.
    enum class Task : std::uint8_t {
        Start,       // the first busy lock, before the dustbin comes
        Trash,       // eleven pieces into the dustbin
        PoolItems,   // five items onto their places
        Tools,       // net, vacuum, brush, wiper in turn
        Drain,       // a tap lets the old water out
        Refill,      // a tap on the pipe's handle fills the pool
        PoolCrack,   // the crack's tap and its close-up
        Tub,         // the tub's tap and its close-up
        Chair,       // the chair's tap and its close-up
        Decoration,  // side panel, categories and designs
    };
    Task currentTask() const { return m_task.current(); }

    static constexpr int kTrashCount = 11;
    static constexpr int kItemCount = 5;
    static constexpr int kToolCount = 4;
    static constexpr int kFloatingDirt = 13;
    static constexpr int kVacuumDirt = 4;
    static constexpr int kBrushDirt = 3;
    static constexpr int kPuddles = 3;
    static constexpr int kSlots = 5;

private:
    friend struct PoolAccess;  // tests and benchmarks

    void began(const levels::LevelTouch& t) override;
    void moved(const levels::LevelTouch& t) override;
    void ended(const levels::LevelTouch& t) override;

    void buildPool();
    void buildTools();

    void enterPoolItems();
    void enterTool(int tool);
    void enterDrain();
    void enterPoolCrack();
    void enterDecoration();

    void beganPoolItem(platform::Vec2 gp);
    void beganTool(platform::Vec2 gp);
    void beganDrain(platform::Vec2 gp);
    void beganRefill(platform::Vec2 gp);
    void beganPopupTrigger(platform::Vec2 gp);
    void movedPoolItem(platform::Vec2 gp);
    void movedTool(platform::Vec2 gp);
    void movedNet(platform::Vec2 gp);
    void movedScrubber(platform::Vec2 gp);
    void movedWiper(platform::Vec2 gp);
    void endedPoolItem();
    void endedTool();

    void trashBinned();
    void toolFinished();
    void applyDesign(int category, int design, float listY);
    void bob(platform::Node* node, float firstWait);

    levels::TaskChain<Task> m_task{Task::Start};
    int m_currentTool = 1;
    int m_heldItem = 1;

    levels::TrashTask m_trash;
    levels::DecorationPanel m_deco;
    ChairPopup m_chairPopup;
    PoolCrackPopup m_crackPopup;
    TubPopup m_tubPopup;
    platform::Layer* m_gameLayer = nullptr;
    platform::Sprite* m_background = nullptr;
    std::array<platform::Sprite*, kSlots> m_slots{};
    platform::Sprite* m_newWater = nullptr;
    platform::Sprite* m_oldWater = nullptr;
    platform::Sprite* m_poolCrack = nullptr;
    platform::Sprite* m_chairDirt = nullptr;
    platform::Sprite* m_tub = nullptr;
    platform::ParticleSystem* m_waterParticle = nullptr;
    std::array<platform::Sprite*, kVacuumDirt> m_vacuumDirt{};
    std::array<platform::Sprite*, kBrushDirt> m_brushDirt{};
    std::array<platform::Sprite*, kItemCount> m_silhouettes{};
    std::array<platform::Sprite*, kItemCount> m_items{};
    std::array<platform::Sprite*, kPuddles> m_puddles{};
    std::array<platform::Sprite*, kFloatingDirt> m_floatingDirt{};
    std::array<platform::Sprite*, kFloatingDirt> m_netCopies{};
    platform::Sprite* m_pipe = nullptr;
    platform::Sprite* m_handle = nullptr;
    platform::ParticleSystem* m_flow = nullptr;
    std::array<platform::Sprite*, kToolCount> m_tools{};
    platform::ParticleSystem* m_dust = nullptr;
    platform::ParticleSystem* m_floorWater = nullptr;
    platform::Sprite* m_hitSprite = nullptr;
    platform::Sprite* m_tapHint = nullptr;
};
