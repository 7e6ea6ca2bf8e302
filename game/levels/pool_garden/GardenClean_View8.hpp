#pragma once
// Level 8, the garden: eleven pieces of litter into the dustbin, two garden objects onto their
// silhouettes, seven tools in turn (brush, axe, crack remover, broom, shovel, tree remover,
// jug), three close-ups (the tree, the bench, the house), and five decoration categories.
#include <array>
#include <cstdint>

#include "game/levels/common/DecorationPanel.hpp"
#include "game/levels/common/LevelFrame.hpp"
#include "game/levels/common/LevelScene.hpp"
#include "game/levels/common/ProgressReveal.hpp"
#include "game/levels/common/TaskChain.hpp"
#include "game/levels/common/TrashTask.hpp"
#include "game/levels/pool_garden/BenchPopup.hpp"
#include "game/levels/pool_garden/HousePopup.hpp"
#include "game/levels/pool_garden/TreePopup.hpp"
#include "platform/Platform.hpp"

class GardenClean_View8 : public levels::LevelScene {
public:
    static platform::Scene* createScene();

    GardenClean_View8() = default;
    bool init() override;

    void ViewStart();
    void Random_Vocal();
    void Tool_Complete_Particle(platform::Vec2 point, bool levelDone);
    void TreePopupOpen();
    void BenchPopupOpen();
    void HousePopupOpen();

    // The stages of the level, in the order they are played.
    enum class Task : std::uint8_t {
        Start,       // the first busy lock, before the dustbin comes
        Trash,       // eleven pieces into the dustbin
        Objects,     // two objects onto their silhouettes
        Tools,       // seven tools in turn
        Tree,        // the tree's tap and its close-up
        Bench,       // the bench's tap and its close-up
        House,       // the house's tap and its close-up
        Decoration,  // side panel, categories and designs
    };
    Task currentTask() const { return m_task.current(); }

    static constexpr int kTrashCount = 11;
    static constexpr int kToolCount = 7;
    static constexpr int kSlots = 5;

private:
    friend struct GardenAccess;  // tests and benchmarks

    void began(const levels::LevelTouch& t) override;
    void moved(const levels::LevelTouch& t) override;
    void ended(const levels::LevelTouch& t) override;

    void buildGarden();
    void buildTools();

    void enterObjects();
    void enterTool(int tool);
    void enterTree();
    void enterDecoration();

    void beganObject(platform::Vec2 gp);
    void beganTool(platform::Vec2 gp);
    void beganTrigger(platform::Vec2 gp);
    void movedObject(platform::Vec2 gp);
    void movedTool(platform::Vec2 gp);
    void movedBrush();
    void movedAxe();
    void movedCrackRemover();
    void movedBroom();
    void movedShovel();
    void movedTreeRemover();
    void movedJug();
    void endedObject();
    void endedTool();

    void trashBinned();
    void toolLeaves();
    void dip();
    void crackFilled();
    void dig(int n);
    void chop(int n);
    void applyDesign(int category, int design, float listY);
    void showObjectRings();

    levels::TaskChain<Task> m_task{Task::Start};
    int m_currentTool = 1;
    int m_heldItem = 1;
    bool m_benchOpened = false;
    bool m_houseReady = false;
    bool m_loaded = false;

    levels::TrashTask m_trash;
    levels::DecorationPanel m_deco;
    levels::ProgressReveal m_pathReveal;   // category 1
    levels::ProgressReveal m_fenceReveal;  // category 4
    TreePopup m_treePopup;
    BenchPopup m_benchPopup;
    HousePopup m_housePopup;
    platform::Layer* m_gameLayer = nullptr;
    platform::Sprite* m_background = nullptr;
    std::array<platform::Sprite*, kSlots> m_slots{};
    std::array<platform::Sprite*, 2> m_brushDirt{};
    std::array<platform::Sprite*, 3> m_cutTrees{};
    std::array<platform::Sprite*, 4> m_broomDirt{};
    std::array<platform::Sprite*, 4> m_houseDirt{};
    std::array<platform::Sprite*, 2> m_silhouettes{};
    std::array<platform::Sprite*, 2> m_objects{};
    std::array<platform::Sprite*, 6> m_shovelTargets{};
    std::array<platform::Sprite*, 2> m_cracks{};
    std::array<platform::Sprite*, 4> m_roadTrees{};
    std::array<platform::Sprite*, 2> m_roses{};
    std::array<platform::Sprite*, 2> m_roseGrowth{};
    std::array<platform::Sprite*, 2> m_trees{};
    std::array<platform::Sprite*, kToolCount> m_tools{};
    platform::Sprite* m_scoop = nullptr;
    platform::Sprite* m_load = nullptr;
    platform::ParticleSystem* m_dust = nullptr;
    platform::ParticleSystem* m_jugFlow = nullptr;
    platform::Sprite* m_hitSprite = nullptr;
    platform::Sprite* m_tapHint = nullptr;
};
