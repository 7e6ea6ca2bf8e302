#pragma once
// Level 3, the kitchen: nine trash pieces into the dustbin, a towel over five dust spots, two
// fix-by-tap items, two movable items onto their silhouettes, the sink's pipeline popup with
// three pipes, the fridge popup scene, then five decoration categories.
#include <array>
#include <cstdint>

#include "game/levels/common/DecorationPanel.hpp"
#include "game/levels/common/InScenePopup.hpp"
#include "game/levels/common/LevelScene.hpp"
#include "game/levels/common/TaskChain.hpp"
#include "game/levels/common/ToolChain.hpp"
#include "game/levels/common/TrashTask.hpp"
#include "platform/Platform.hpp"

class KitchenClean_View3 : public levels::LevelScene {
public:
    // The scene that holds one new kitchen layer, or nullptr when the layer fails to build.
    static platform::Scene* createScene();

    KitchenClean_View3() = default;
    bool init() override;

    void ViewStart();
    void Random_Vocal();
    // Stores the completion and plays the cheer; this level always passes levelDone = true.
    void Tool_Complete_Particle(platform::Vec2 point, bool levelDone);
    void pipeLinePopupOpn();
    void SubPanelcome();

    // Where the fridge popup scene comes from (tests replace it to see a failed build).
    using SceneFactory = platform::Scene* (*)();
    void setFridgeSceneFactory(SceneFactory factory) { m_fridgeSceneFactory = factory; }

    // The stages of the level, in the order they are played.
    enum class Task : std::uint8_t {
        Start,         // the first busy lock, before the dustbin comes
        Trash,         // nine pieces into the dustbin
        Towel,         // five dust spots
        FixByTap,      // two items set straight by a tap
        MovableItems,  // two items onto their silhouettes
        Pipeline,      // the pipeline trigger and its popup
        Fridge,        // the fridge trigger and the fridge popup scene
        Decoration,    // side panel, categories and designs
    };
    Task currentTask() const { return m_task; }

private:
    friend struct KitchenClean_View3Access;  // tests

    static constexpr int kTrashCount = 9;
    static constexpr int kDustCount = 5;
    static constexpr int kIndicatorCount = 14;
    static constexpr int kCategoryCount = 5;
    static constexpr int kPipeCount = 3;

    // Touch routing: one switch on the task per phase; the popup's own while it is open.
    void began(const levels::LevelTouch& t) override;
    void moved(const levels::LevelTouch& t) override;
    void ended(const levels::LevelTouch& t) override;
    void popupBegan(const levels::LevelTouch& t) override;
    void popupMoved(const levels::LevelTouch& t) override;
    void popupEnded(const levels::LevelTouch& t) override;

    // Building.
    void buildRoom();
    void buildTriggers();
    void buildPipelinePopup();

    // Task entries.
    void enterTowel();
    void enterFixByTap();
    void enterMovableItems();
    void enterPipeline();
    void enterFridge();
    void openSidePanel();

    // Touch handling per task (game-layer point gp; popup-layer point pp).
    void beganFixByTap(platform::Vec2 gp);
    void beganMovableItem(platform::Vec2 gp);
    void beganPipelineTrigger(platform::Vec2 gp);
    void beganFridgeTrigger(platform::Vec2 gp);
    void beganTrayPipe(platform::Vec2 pp);
    void movedMovableItem(platform::Vec2 gp);
    void movedTrayPipe(platform::Vec2 pp);
    void endedMovableItem();
    void endedTrayPipe();

    // Steps inside the tasks.
    void trashBinned();
    void pipelineArrivalStep();
    void trayStep();
    void fittedStep(int pipe);
    void pipelineClosingStep();
    void pushFridgeScene();
    void applyDesign(int category, int design, float listY);
    void startIndicator(int n, platform::Vec2 place, float delay = 0);

    levels::TaskChain<Task> m_task{Task::Start};
    SceneFactory m_fridgeSceneFactory = nullptr;

    // Touch state.
    int m_currentMovable = 1;  // 1..2
    int m_popupStep = 1;       // 1..3, the tray pipe picked last

    // Nodes (owned by the tree).
    levels::TrashTask m_trashTask;
    levels::DecorationPanel m_deco;
    levels::InScenePopup m_popup;  // the sink's pipeline
    platform::Layer* m_gameLayer = nullptr;
    platform::Sprite* m_background = nullptr;
    platform::Sprite* m_sinkWater = nullptr;
    platform::ParticleSystem* m_dripParticle = nullptr;
    std::array<platform::Sprite*, kCategoryCount> m_decorationSlots{};
    std::array<platform::Sprite*, kDustCount> m_dustSpots{};
    std::array<platform::Sprite*, 2> m_fixItems{};
    std::array<platform::Sprite*, 2> m_movableItems{};
    std::array<platform::Sprite*, 2> m_silhouettes{};
    levels::ToolChain m_towel;  // the towel over the dust spots
    platform::ParticleSystem* m_whiteDust = nullptr;
    platform::Sprite* m_pipelineTrigger = nullptr;
    platform::Sprite* m_fridgeTrigger = nullptr;
    std::array<platform::Sprite*, kPipeCount> m_fittedPipes{};
    std::array<platform::Sprite*, kPipeCount> m_trayPipes{};
    platform::Sprite* m_hitSprite = nullptr;
    platform::Sprite* m_tapHint = nullptr;
};
