#pragma once
// Level 4, the washroom: a room two screens wide that pans between three stops. Seven trash
// pieces into the dustbin, three fix-by-tap items, four set items onto their silhouettes, five
// cleaning tools, the wall popup with three wall pieces, then the wash basin, the toilet and the
// tub in any order, each pushing its close-up scene, and five decoration categories.
//
// Two play layers: the game layer holds the room and pans; the tool layer holds what stays put
// on screen (tools, dustbin, arrow hint, hit sprite, decoration panels). Tools and the trash
// drop test the finger's level-layer point against a target's contact box (contactBox).
#include <array>
#include <cstdint>

#include "game/levels/common/DecorationPanel.hpp"
#include "game/levels/common/InScenePopup.hpp"
#include "game/levels/common/LevelScene.hpp"
#include "game/levels/common/TaskChain.hpp"
#include "game/levels/common/ToolChain.hpp"
#include "game/levels/common/TrashTask.hpp"
#include "platform/Platform.hpp"

class WashRoomClean_View4 : public levels::LevelScene {
public:
    // The scene that holds one new washroom layer, or nullptr when the layer fails to build.
    static platform::Scene* createScene();

    WashRoomClean_View4() = default;
    bool init() override;

    void ViewStart();
    void WallPopupOpn();
    void DecorationPnlOpen();
    void SubPanelcome();
    void Random_Vocal();
    // Stores the completion and plays the cheer; this level always passes levelDone = true.
    void Tool_Complete_Particle(platform::Vec2 point, bool levelDone);

    // Where the three close-up scenes come from (tests replace them to see a failed build).
    using SceneFactory = platform::Scene* (*)();
    enum class Target : std::uint8_t { WashBasin, Toilet, Tub };
    void setTargetSceneFactory(Target target, SceneFactory factory) {
        m_targetScenes[std::size_t(target)] = factory;
    }

    // The stages of the level, in the order they are played.
    enum class Task : std::uint8_t {
        Opening,     // the pan over the room (5 s lock), then the dustbin comes
        Trash,       // seven pieces into the dustbin
        FixByTap,    // three items set straight by a tap
        SetItems,    // four items onto their silhouettes
        Tools,       // floor wiper, ice tool, towel, wall tool, vacuum cleaner
        WallPopup,   // the wall trigger and the wall popup's three pieces
        Targets,     // wash basin, toilet and tub, each pushing its scene
        Decoration,  // side panel, categories and designs
    };
    Task currentTask() const { return m_task; }

    // The tools in the order they are offered (current tool 1..5).
    enum class Tool : std::uint8_t { FloorWiper = 1, IceTool, Towel, WallTool, Vacuum };

    static constexpr int kTrashCount = 7;
    static constexpr int kFixCount = 3;
    static constexpr int kSetItemCount = 4;
    static constexpr int kToolCount = 5;
    static constexpr int kDustCount = 4;
    static constexpr int kCrackCount = 2;
    static constexpr int kFloorDirtCount = 2;
    static constexpr int kPuddleCount = 5;
    static constexpr int kSnowCount = 4;
    static constexpr int kWallPieceCount = 3;
    static constexpr int kTargetCount = 3;
    static constexpr int kCategoryCount = 5;
    static constexpr int kIndicatorCount = 14;
    static constexpr float kPanStep = 450;  // one arrow tap moves the room this far

    // A sprite's contact box in level-layer units: from its position less half its picture
    // size, one and a half times that size (edges included).
    platform::Rect contactBox(const platform::Node* sprite) const;

private:
    friend struct WashRoomClean_View4Access;  // tests

    // Touch routing: one switch on the task per phase; the wall popup's own while it is open.
    void began(const levels::LevelTouch& t) override;
    void moved(const levels::LevelTouch& t) override;
    void ended(const levels::LevelTouch& t) override;
    void popupBegan(const levels::LevelTouch& t) override;
    void popupMoved(const levels::LevelTouch& t) override;
    void popupEnded(const levels::LevelTouch& t) override;

    // Building.
    void buildRoom();
    void buildToolLayer();
    void buildTrash();
    void buildDecoration();
    void buildWallPopup();
    void startOpening();

    // Task entries.
    void enterFixByTap();
    void enterSetItems();
    void enterWallTrigger();
    void enterTargets();

    // Touch handling (game-layer point gp, tool-layer point tp, wall-popup point pp).
    bool beganPanArrows(platform::Vec2 lp);
    void panRight();
    void panLeft();
    void beganFixByTap(platform::Vec2 gp);
    void beganSetItem(platform::Vec2 gp);
    void beganWallTrigger(platform::Vec2 gp);
    void beganTarget(platform::Vec2 gp);
    void beganWallPiece(platform::Vec2 pp);
    void movedSetItem(platform::Vec2 gp);
    void movedWallPiece(platform::Vec2 pp);
    void endedSetItem();
    void endedWallPiece();

    // Steps inside the tasks.
    void trashBinned();
    void setItemPlaced(int j);
    void fixItemDone(int k);
    void wallArrivalStep();
    void wallPieceFitted(int k);
    void wallClosingStep();
    void pushTargetScene(Target target);
    void applyDesign(int category, int design);
    void restartHiddenSilhouetteIndicators();
    void startIndicator(int n, platform::Vec2 place, float delay = 0);

    levels::TaskChain<Task> m_task{Task::Opening};
    std::array<SceneFactory, kTargetCount> m_targetScenes{};

    // Touch state and members of the level.
    int m_panStep = 0;  // 0, 1 or 2 steps of 450 units to the left
    int m_draggedTrash = 1;
    int m_draggedSetItem = 1;
    int m_pickedWallPiece = 1;

    // Nodes (owned by the tree).
    levels::TrashTask m_trashTask;
    levels::ToolChain m_tools;
    levels::DecorationPanel m_deco;
    levels::InScenePopup m_wallPopup;
    platform::Layer* m_gameLayer = nullptr;
    platform::Layer* m_toolLayer = nullptr;
    platform::Sprite* m_background = nullptr;
    platform::Sprite* m_rightArrow = nullptr;
    platform::Sprite* m_leftArrow = nullptr;
    std::array<platform::Sprite*, kCategoryCount> m_categoryMarkers{};
    std::array<platform::Sprite*, kTargetCount> m_targets{};
    std::array<platform::Sprite*, kTargetCount> m_targetHints{};
    platform::Sprite* m_wallTrigger = nullptr;
    std::array<platform::Sprite*, kDustCount> m_dustSpots{};
    std::array<platform::Sprite*, kCrackCount> m_wallCracks{};
    std::array<platform::Sprite*, kFloorDirtCount> m_floorDirt{};
    std::array<platform::Sprite*, kPuddleCount> m_puddles{};
    std::array<platform::Sprite*, kSnowCount> m_snowPatches{};
    std::array<platform::Sprite*, kFixCount> m_fixItems{};
    std::array<platform::Sprite*, kSetItemCount> m_setItems{};
    std::array<platform::Sprite*, kSetItemCount> m_silhouettes{};
    platform::ParticleSystem* m_floorWaterParticle = nullptr;
    platform::ParticleSystem* m_dustParticle = nullptr;
    platform::Sprite* m_arrowHint = nullptr;
    platform::Sprite* m_hitSprite = nullptr;
    platform::Sprite* m_wallTapHint = nullptr;
    platform::ParticleSystem* m_fallingStars = nullptr;
    std::array<platform::Sprite*, kWallPieceCount> m_wallFittings{};
    std::array<platform::Sprite*, kWallPieceCount> m_wallPieces{};
};
