#pragma once
// Level 5, the fish tank: thirteen trash pieces into the dustbin, a towel over four wall dust
// spots, a spider machine over three spiders; then the bottom tool panel (spray, sponge, glue
// tube, towel) repairs the front glass; the fish are netted into a bowl, the leaking pipe is
// welded in its popup, the tank is drained, the old flower binned, the tank refilled, the fish
// netted back and a new flower planted; four decoration categories complete it.
#include <array>
#include <cstdint>

#include "game/levels/common/DecorationPanel.hpp"
#include "game/levels/common/InScenePopup.hpp"
#include "game/levels/common/LevelFrame.hpp"
#include "game/levels/common/LevelScene.hpp"
#include "game/levels/common/TrashTask.hpp"
#include "game/levels/common/WaterDrops.hpp"
#include "platform/Platform.hpp"

class FishGlassClean_View5 : public levels::LevelScene {
public:
    // A scene holding one new fish-tank layer, or nullptr when the layer fails to build.
    static platform::Scene* createScene();

    FishGlassClean_View5() = default;
    bool init() override;

    void ViewStart();
    void BottomPanlCome();
    void pipeLinePopupOpn();
    void SubPanelcome();
    // Spot praise at the point, or (levelDone) the level's completion.
    void Tool_Complete_Particle(platform::Vec2 point, bool levelDone);
    void Random_Vocal();

    // The stages of the level, in the order they are played.
    enum class Task : std::uint8_t {
        Start,       // the first busy lock, before the dustbin comes
        Trash,       // thirteen pieces into the dustbin
        Towel,       // four wall dust spots
        Spiders,     // three spiders
        GlassPanel,  // spray, sponge, glue tube, towel from the bottom panel
        NetCatch,    // the four fish into the bowl
        Pipe,        // the pipe's crack tapped, welded in its popup
        Drain,       // the handle turned until the old water is gone
        OldFlower,   // the old flower into the dustbin
        Refill,      // the handle turned until the new water is in
        NetRelease,  // the four fish back into the tank
        NewFlower,   // planted where the old one stood
        Decoration,  // four categories
    };
    Task currentTask() const { return m_task; }

    // The bottom panel's thumbs, in the order they are offered (the panel step).
    enum PanelStep : int { Spray = 1, Sponge, GlueTube, PanelTowel, Net, NewFlowerThumb };

    static constexpr int kTrashCount = 13;
    static constexpr int kDustCount = 4;
    static constexpr int kSpiderCount = 3;
    static constexpr int kDropCount = 20;
    static constexpr int kCrackCount = 2;
    static constexpr int kFishCount = 4;
    static constexpr int kThumbCount = 6;
    static constexpr int kCategoryCount = 4;
    static constexpr int kDecorationTagBase = 1000;

private:
    friend struct FishGlassClean_View5Access;  // tests

    // Building, in the order of the scene.
    void buildTank();
    void buildPanelTools();
    void buildPipePopup();

    void enter(Task task);

    // The touch hooks (the pipe popup's while it is open).
    void began(const levels::LevelTouch& t) override;
    void moved(const levels::LevelTouch& t) override;
    void ended(const levels::LevelTouch& t) override;
    void popupBegan(const levels::LevelTouch& t) override;
    void popupMoved(const levels::LevelTouch& t) override;
    void popupEnded(const levels::LevelTouch& t) override;

    // Touch-began tests, in routing order.
    void beganCategory(platform::Vec2 p);
    void beganMainToolButton(platform::Vec2 p);
    void beganSceneTool(platform::Vec2 p);
    void beganThumb(platform::Vec2 p);
    void beganNet(platform::Vec2 p);
    void beganPipeCrack(platform::Vec2 p);
    void beganHandle(platform::Vec2 p);
    void beganOldFlower(platform::Vec2 p);
    void beganDecoration(platform::Vec2 p);
    void beganWelding(platform::Vec2 pp);

    // Touch-moved steps.
    void movedSceneTool(platform::Vec2 p);
    void movedPanelTool(platform::Vec2 p);
    void movedNet(platform::Vec2 p);
    void movedHandle(platform::Vec2 p);
    void movedOldFlower(platform::Vec2 p);
    void movedDecoration(platform::Vec2 p);
    void movedWelding(platform::Vec2 pp);

    // Touch-ended steps.
    void endedSceneTool();
    void endedPanelTool();
    void endedNet();
    void endedHandle();
    void endedOldFlower();
    void endedDesignTap(platform::Touch* touch);
    void endedWelding();

    // The panel tools' work on one move event, and their ends.
    void workSpray();
    void workSponge();
    void workGlue();
    void workPolish();
    void finishPanelTool();
    void offerThumb(int step);
    void carryNetTo(platform::Vec2 p);
    void dropNet();
    void carryNewFlower(platform::Vec2 p);
    void plantNewFlower();

    void catchFinished();
    void releaseFinished();
    void weldingDone();
    void drained();
    void oldFlowerBinned();
    void tankFull();
    void applyDesign(int category, int design);

    platform::Sprite* thumb(int k) const { return m_thumbs[std::size_t(k - 1)]; }
    platform::Sprite* panelTool(int k) const { return m_panelTools[std::size_t(k - 1)]; }

    levels::TrashTask m_trash;
    levels::DecorationPanel m_deco;
    levels::InScenePopup m_popup;
    levels::WaterDrops m_drops;

    // State.
    Task m_task = Task::Start;
    int m_progress = 0;
    int m_currentTool = 1;
    int m_panelStep = 1;
    bool m_releasePass = false;
    bool m_catchLatch = false;
    bool m_refill = false;
    int m_chosenCategory = 0;
    int m_decorationCount = 0;
    int m_heldDecoration = 0;
    bool m_holdingDecoration = false;
    bool m_levelDone = false;

    // The tank.
    platform::Sprite* m_background = nullptr;
    std::array<platform::Sprite*, kCategoryCount> m_categoryMarks{};
    platform::Sprite* m_stand = nullptr;
    platform::ProgressTimer* m_oldWater = nullptr;
    platform::ProgressTimer* m_newWater = nullptr;
    platform::Sprite* m_pipe = nullptr;
    platform::Sprite* m_pipeCrack = nullptr;
    platform::ParticleSystem* m_tankWater = nullptr;
    platform::Sprite* m_pipeHandle = nullptr;
    platform::Sprite* m_handle = nullptr;  // the copy the child turns
    platform::Sprite* m_handleHint = nullptr;
    platform::Sprite* m_oldFlower = nullptr;
    std::array<platform::Sprite*, kFishCount> m_fish{};
    platform::ParticleSystem* m_bubbles = nullptr;
    std::array<platform::Sprite*, kCrackCount> m_cracks{};
    std::array<platform::Sprite*, kCrackCount> m_glue{};
    std::array<platform::Sprite*, kDustCount> m_dust{};
    std::array<platform::Sprite*, kCrackCount> m_glassDirt{};
    std::array<platform::Sprite*, kSpiderCount> m_spiders{};
    platform::Sprite* m_oldFlowerCopy = nullptr;
    platform::Sprite* m_bottomPanel = nullptr;
    platform::Sprite* m_bowl = nullptr;
    std::array<platform::Sprite*, kFishCount> m_bowlFish{};
    platform::Sprite* m_bowlFront = nullptr;
    platform::Sprite* m_flowerStand = nullptr;

    // Tools.
    std::array<platform::Sprite*, kThumbCount> m_thumbs{};
    std::array<platform::Sprite*, kThumbCount> m_panelTools{};
    std::array<platform::Sprite*, kFishCount> m_netFish{};
    platform::Sprite* m_towel = nullptr;
    platform::Sprite* m_spiderMachine = nullptr;
    platform::ParticleSystem* m_whiteDust = nullptr;
    platform::ParticleSystem* m_dustParticle = nullptr;

    // The pipe popup.
    platform::Sprite* m_popupCrack = nullptr;
    platform::Sprite* m_welder = nullptr;
    platform::ParticleSystem* m_weldingParticle = nullptr;
    platform::Sprite* m_popupHit = nullptr;
    platform::Sprite* m_popupIndicator = nullptr;
};
