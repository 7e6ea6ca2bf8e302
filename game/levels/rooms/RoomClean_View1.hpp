#pragma once
// Level 1, the bedroom: nine trash pieces into the dustbin, the cupboard opened and eight toys
// put into it, three things set right by a tap, five tools one after the other (wall-stain
// dryer, cobweb machine, floor machine, spray, towel), the pillow onto the bed and its popup of
// five designs, then five decoration categories. The fifth decorated category completes it.
#include <array>
#include <cstdint>

#include "game/levels/common/DecorationPanel.hpp"
#include "game/levels/common/InScenePopup.hpp"
#include "game/levels/common/LevelScene.hpp"
#include "game/levels/common/TaskChain.hpp"
#include "game/levels/common/ToolChain.hpp"
#include "game/levels/common/TrashTask.hpp"
#include "platform/Platform.hpp"

class RoomClean_View1 : public levels::LevelScene {
public:
    // A scene holding one new bedroom layer, or nullptr when the layer fails to build.
    static platform::Scene* createScene();

    RoomClean_View1() = default;
    bool init() override;

    void ViewStart();
    void PanelToolcome();
    void SubPanelcome();
    // Spot praise at the point, or (levelDone) the level's completion.
    void Tool_Complete_Particle(platform::Vec2 point, bool levelDone);
    void Random_Vocal();

    // The stages of the level, in the order they are played.
    enum class Task : std::uint8_t {
        Start,       // the first busy lock, before the dustbin comes
        Trash,       // nine pieces into the dustbin
        Cupboard,    // one tap opens it
        Toys,        // eight toys onto their silhouettes
        FixByTap,    // three things set right by a tap
        Tools,       // five tools one after the other
        Pillow,      // onto the bed, tapped, its popup
        Decoration,  // side panel, categories and designs
    };
    Task currentTask() const { return m_task; }

    // The tools, in the order they are offered (the current tool is 1-based).
    enum Tool : int { WallDryer = 1, CobwebMachine, FloorMachine, Spray, Towel };

    static constexpr int kTrashCount = 9;
    static constexpr int kToyCount = 8;
    static constexpr int kFixCount = 3;
    static constexpr int kToolCount = 5;
    static constexpr int kWallStainCount = 3;
    static constexpr int kCobwebCount = 5;
    static constexpr int kFloorStainCount = 5;
    static constexpr int kDropCount = 11;
    static constexpr int kPillowDesignCount = 5;
    static constexpr int kSlotCount = 5;

private:
    friend struct RoomClean_View1Access;  // tests

    // Touch routing: one switch on the task per phase; the popup's own while it is open.
    void began(const levels::LevelTouch& t) override;
    void moved(const levels::LevelTouch& t) override;
    void ended(const levels::LevelTouch& t) override;
    void popupBegan(const levels::LevelTouch& t) override;

    // Building, in the order of the scene.
    void buildRoom();
    void buildTools();
    void buildPillowPopup();

    // Task entries.
    void enterDecoration();
    void enterCupboard();
    void openCupboard();
    void closeCupboard();
    void enterPillow();
    void restartHandHint();

    // Touch-began tests, in routing order.
    void beganCupboard(platform::Vec2 p);
    void beganToy(platform::Vec2 p);
    void beganFixItem(platform::Vec2 p);
    void beganPillow(platform::Vec2 p);

    // Touch-moved and touch-ended steps.
    void movedToy(platform::Vec2 p);
    void movedPillow(platform::Vec2 p);
    void endedToy();
    void endedPillow();

    void toyLanded(int k);
    void designTaken(int category, int design, float listY);
    void decorationLanded(int category, int design);
    // The tools' own steps on the kit's tool chain.
    void buildToolSteps();
    bool workDrop(int t, platform::Sprite* drop);

    levels::TrashTask m_trash;
    levels::ToolChain m_tools;
    levels::DecorationPanel m_deco;
    levels::InScenePopup m_popup;

    // State.
    levels::TaskChain<Task> m_task{Task::Start};
    int m_draggedToy = 1;  // 1-based; starts at 1 so moves before any pick-up find tag 0
    int m_chosenPiece = 0;

    // Room.
    platform::Sprite* m_background = nullptr;
    std::array<platform::Sprite*, kSlotCount> m_slots{};
    std::array<platform::Sprite*, kFloorStainCount> m_floorStains{};
    platform::Sprite* m_cupboard = nullptr;
    std::array<platform::Sprite*, kToyCount> m_silhouettes{};
    platform::Sprite* m_bedCarpet = nullptr;
    platform::Sprite* m_pillow = nullptr;
    std::array<platform::Sprite*, kToyCount> m_toys{};
    std::array<platform::Sprite*, kWallStainCount> m_wallStains{};
    std::array<platform::Sprite*, kCobwebCount> m_cobwebs{};
    platform::Sprite* m_mirrorStain = nullptr;
    std::array<platform::Sprite*, kDropCount> m_drops{};
    platform::ParticleSystem* m_mirrorSparkle = nullptr;
    std::array<platform::Sprite*, kFixCount> m_fixItems{};

    // Tool particles.
    platform::ParticleSystem* m_dryerParticle = nullptr;
    platform::ParticleSystem* m_sprayParticle = nullptr;
    platform::ParticleSystem* m_dustParticle = nullptr;

    // Pillow popup.
    platform::Sprite* m_doneButton = nullptr;
    platform::Sprite* m_popupPillow = nullptr;
    std::array<platform::Sprite*, kPillowDesignCount> m_pillowDesigns{};
};
