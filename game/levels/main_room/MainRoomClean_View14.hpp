#pragma once
// Level 14, the main room: nine trash pieces into the dustbin, two cobwebs with the cobweb
// tool, fifteen dirt spots with the towel, nine set items onto their silhouettes, the dress
// popup (into the tub, washed, ironed), the stand popup (welder, towel), the wall popup (five
// wall pieces, colour), the mirror that pushes the side room, then five decoration categories.
// The fifth decorated category completes the level.
#include <array>
#include <cstdint>

#include "game/levels/common/CoverageProbes.hpp"
#include "game/levels/common/DecorationPanel.hpp"
#include "game/levels/common/InScenePopup.hpp"
#include "game/levels/common/LevelScene.hpp"
#include "game/levels/common/PaintTexture.hpp"
#include "game/levels/common/TaskChain.hpp"
#include "game/levels/common/ToolChain.hpp"
#include "game/levels/common/TrashTask.hpp"
#include "platform/Platform.hpp"

class MainRoomClean_View14 : public levels::LevelScene {
public:
    // A scene holding one new main-room layer, or nullptr when the layer fails to build.
    static platform::Scene* createScene();

    MainRoomClean_View14() = default;
    bool init() override;

    void ViewStart();
    void Random_Vocal();
    // Spot praise at the point, or (levelDone) the level's completion.
    void Tool_Complete_Particle(platform::Vec2 point, bool levelDone);
    void DressPopupOpen();
    void StandPopupOpen();
    void WallPopupOpen();
    void VisitMask();
    void WallVisit();
    void CallHandIndication(int gesture);

    // Where the side room comes from (tests replace it to see a failed build).
    using SceneFactory = platform::Scene* (*)();
    void setSideRoomFactory(SceneFactory factory) { m_sideRoomFactory = factory; }

    // The stages of the level, in the order they are played.
    enum class Task : std::uint8_t {
        Start,       // the first busy lock, before the dustbin comes
        Trash,       // nine pieces into the dustbin
        Tools,       // two cobwebs with the cobweb tool, fifteen dirt spots with the towel
        SetItems,    // nine items onto their silhouettes
        Dress,       // the dirty dress and its popup
        Stand,       // the placed stand and its popup
        Wall,        // the wall crack and its popup
        Mirror,      // the mirror, the side room
        Decoration,  // side panel, categories and designs
    };

    static constexpr int kTrashCount = 9;
    static constexpr int kCobwebCount = 2;
    static constexpr int kDirtCount = 15;
    static constexpr int kItemCount = 9;
    static constexpr int kSlotCount = 5;
    static constexpr int kDressProbeCount = 37;
    static constexpr int kWallProbeCount = 40;
    static constexpr int kWallPieceCount = 5;
    static constexpr int kIndicatorCount = 15;
    // The painting steps' probe passes: the ironing counts 20 of its 37 probes, the colouring
    // 28 of probes 1 to 35 (36 to 40 never count); each pass ends at its threshold.
    static constexpr levels::ProbePass kIroning{1, 37, 20, levels::AfterThreshold::Stop};
    static constexpr levels::ProbePass kColouring{1, 35, 28, levels::AfterThreshold::Stop};

    Task currentTask() const { return m_task; }
    int progress() const { return m_task.progress(); }
    int popupStep() const { return m_popupStep; }

private:
    friend struct MainRoomAccess;  // tests

    void buildRoom();
    void buildDressPopup();
    void buildStandPopup();
    void buildWallPopup();

    void began(const levels::LevelTouch& t) override;
    void moved(const levels::LevelTouch& t) override;
    void ended(const levels::LevelTouch& t) override;

    // One entry function per task; nothing else changes the task.
    void enterTrash();
    void enterTools();
    void enterSetItems();
    void enterDress();
    void enterStand();
    void enterWall();
    void enterMirror();
    void enterDecoration();
    void trashBinned();
    void showItemIndicators();
    void itemPlaced(int n);

    // Dress popup.
    void beganDress(platform::Vec2 pp, platform::Vec2 gp);
    void movedDress(platform::Vec2 pp, platform::Vec2 gp);
    void endedDress();
    void dressInTub();
    void dressWashed();
    void washedDressOnBoard();
    void ironingDone();
    // Stand popup.
    void beganStand(platform::Vec2 pp);
    void movedStand(platform::Vec2 pp);
    void endedStand();
    void standStepDone();
    // Wall popup.
    void beganWall(platform::Vec2 pp, platform::Vec2 gp);
    void movedWall(platform::Vec2 pp, platform::Vec2 gp);
    void endedWall();
    void wallPieceFitted(int n);
    void wallRepaired();
    void colouringDone();
    // One painting move of the iron or the colour tool, at the raised game-layer point.
    void paint(platform::Vec2 gp, levels::PaintTexture& canvas, const levels::BrushStamp& brush);
    // Mirror and decoration.
    void beganMirror(platform::Vec2 gp);
    void cleanMirror();
    void applyDesign(int category, int design, float listY);

    levels::TaskChain<Task> m_task{Task::Start};
    SceneFactory m_sideRoomFactory = nullptr;
    int m_heldItem = 1;   // 1..9
    int m_popupStep = 1;  // 1..2 in the stand popup
    int m_wallPiece = 1;  // 1..5, the wall piece picked last
    bool m_captured = false;

    levels::TrashTask m_trash;
    levels::ToolChain m_tools;
    levels::DecorationPanel m_deco;
    levels::InScenePopup m_dressPopup;
    levels::InScenePopup m_standPopup;
    levels::InScenePopup m_wallPopup;
    levels::CoverageProbes m_dressProbes;
    levels::CoverageProbes m_wallProbes;
    levels::PaintTexture m_dressPaint;
    levels::PaintTexture m_wallPaint;
    platform::Layer* m_gameLayer = nullptr;
    platform::Sprite* m_background = nullptr;

    // Room.
    platform::Sprite* m_mirror = nullptr;
    std::array<platform::Sprite*, kSlotCount> m_slots{};
    platform::Sprite* m_dirtyDress = nullptr;
    platform::Sprite* m_wallCrack = nullptr;
    std::array<platform::Sprite*, kItemCount> m_items{};
    std::array<platform::Sprite*, kItemCount> m_silhouettes{};
    platform::Sprite* m_itemOneExtra = nullptr;
    std::array<platform::Sprite*, kDirtCount> m_dirt{};
    std::array<platform::Sprite*, kCobwebCount> m_cobwebs{};

    // Dress popup.
    platform::Sprite* m_tubBack = nullptr;
    platform::Sprite* m_tubFront = nullptr;
    platform::Sprite* m_tubDress = nullptr;
    platform::Sprite* m_tubDressDirt = nullptr;
    platform::Sprite* m_dress = nullptr;
    platform::Sprite* m_tubWater = nullptr;
    platform::Sprite* m_ironedDress = nullptr;
    platform::Sprite* m_washedDress = nullptr;
    platform::Sprite* m_ironedShadow = nullptr;
    platform::Sprite* m_washedShadow = nullptr;
    platform::Sprite* m_iron = nullptr;

    // Stand popup.
    std::array<platform::Sprite*, 2> m_standCracks{};
    std::array<platform::Sprite*, 2> m_standTools{};  // welder, towel
    platform::ParticleSystem* m_welding = nullptr;

    // Wall popup.
    platform::Sprite* m_wall = nullptr;
    std::array<platform::Sprite*, kWallPieceCount> m_holes{};
    std::array<platform::Sprite*, kWallPieceCount> m_setPieces{};
    platform::Sprite* m_colouredWall = nullptr;
    platform::Sprite* m_wallPanel = nullptr;
    std::array<platform::Sprite*, kWallPieceCount> m_wallThumbs{};
    platform::Sprite* m_colourTool = nullptr;
};
