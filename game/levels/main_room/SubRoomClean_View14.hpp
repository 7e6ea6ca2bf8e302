#pragma once
// Level 14's side room, pushed by the main room's mirror: two trash pieces into the dustbin,
// three cobwebs with the cobweb tool, fourteen dirt spots with the towel, five objects onto
// their silhouettes, then the cracked stand's popup (towel on the dust, cement, colour). It
// stores nothing and pops itself when the stand is mended; the paused main room goes on.
#include <array>
#include <cstdint>

#include "game/levels/common/CoverageProbes.hpp"
#include "game/levels/common/InScenePopup.hpp"
#include "game/levels/common/LevelScene.hpp"
#include "game/levels/common/PaintTexture.hpp"
#include "game/levels/common/TaskChain.hpp"
#include "game/levels/common/ToolChain.hpp"
#include "game/levels/common/TrashTask.hpp"
#include "platform/Platform.hpp"

class SubRoomClean_View14 : public levels::LevelScene {
public:
    // A scene holding one new side-room layer, or nullptr when the layer fails to build.
    static platform::Scene* createScene();

    SubRoomClean_View14() = default;
    bool init() override;

    void ViewStart();
    void Random_Vocal();
    void CrackPopupOpen();
    void VisitMask();

    // The stages of the side room, in the order they are played.
    enum class Task : std::uint8_t {
        Start,       // the first busy lock, before the dustbin comes
        Trash,       // two pieces into the dustbin
        Tools,       // three cobwebs with the cobweb tool, fourteen dirt spots with the towel
        Objects,     // five objects onto their silhouettes
        StandCrack,  // the cracked stand waits for its tap
        Popup,       // the crack popup's three steps, then the pop
    };
    // The crack popup's steps.
    enum PopupStep : int { DustTowel = 1, Cement = 2, Colour = 3 };

    static constexpr int kTrashCount = 2;
    static constexpr int kCobwebCount = 3;
    static constexpr int kDirtCount = 14;
    static constexpr int kObjectCount = 5;
    static constexpr int kProbeCount = 34;
    static constexpr int kIndicatorCount = 15;
    // The crack's probe passes: the cement step ends at 30 probes and sets them all ready
    // again, the pass going on for the colour step, which ends at 25.
    static constexpr levels::ProbePass kCementPass{1, kProbeCount, 30,
                                                   levels::AfterThreshold::ResetAllAndGoOn};
    static constexpr levels::ProbePass kColourPass{1, kProbeCount, 25,
                                                   levels::AfterThreshold::GoOn};

    Task currentTask() const { return m_task; }
    int popupStep() const { return m_popupStep; }
    int progress() const { return m_task.progress(); }

private:
    friend struct SubRoomAccess;  // tests

    void buildRoom();
    void buildPopup();

    void began(const levels::LevelTouch& t) override;
    void moved(const levels::LevelTouch& t) override;
    void ended(const levels::LevelTouch& t) override;
    void popupBegan(const levels::LevelTouch& t) override;
    void popupMoved(const levels::LevelTouch& t) override;
    void popupEnded(const levels::LevelTouch& t) override;

    // One entry function per task; nothing else changes the task.
    void enterTrash();
    void enterTools();
    void enterObjects();
    void enterStandCrack();
    void trashBinned();
    void objectPlaced(int k);
    void showObjectIndicators();
    void rubDust(platform::Vec2 pp, platform::Vec2 gp);
    void paintCrack(platform::Vec2 pp, platform::Vec2 gp);
    void paintingDone();
    void bringStepToolIn();
    void closeAndReturn();

    platform::Sprite* stepTool() const { return m_popupTools[std::size_t(m_popupStep - 1)]; }

    levels::TaskChain<Task> m_task{Task::Start};
    int m_heldItem = 1;   // 1..5
    int m_popupStep = 1;  // 1..3
    bool m_captured = false;

    levels::TrashTask m_trash;
    levels::ToolChain m_tools;
    levels::InScenePopup m_popup;
    levels::CoverageProbes m_probes;
    levels::PaintTexture m_paint;
    platform::Layer* m_gameLayer = nullptr;
    platform::Sprite* m_background = nullptr;
    platform::Sprite* m_standCrack = nullptr;
    std::array<platform::Sprite*, kObjectCount> m_objects{};
    std::array<platform::Sprite*, kObjectCount> m_silhouettes{};
    std::array<platform::Sprite*, kDirtCount> m_dirt{};
    std::array<platform::Sprite*, kCobwebCount> m_cobwebs{};
    platform::ParticleSystem* m_towelDust = nullptr;
    // Crack popup.
    platform::Sprite* m_crackStand = nullptr;
    platform::Sprite* m_standShadow = nullptr;
    platform::Sprite* m_popupHit = nullptr;
    platform::Sprite* m_dust = nullptr;
    std::array<platform::Sprite*, 2> m_cracks{};
    std::array<platform::Sprite*, 3> m_popupTools{};
};
