#pragma once
// Level 2, the living room: the tilted chandelier tapped straight, seven trash pieces into the
// dustbin, seven tools one after the other (axe, ice tool, floor wiper, vacuum cleaner, towel,
// water jug, wall tool), five decoration categories, then a piano put together from six pieces.
// The first press of a piano key completes the level.
#include <array>
#include <cstdint>

#include "game/levels/common/DecorationPanel.hpp"
#include "game/levels/common/LevelScene.hpp"
#include "game/levels/common/TaskChain.hpp"
#include "game/levels/common/ToolChain.hpp"
#include "game/levels/common/TrashTask.hpp"
#include "platform/Platform.hpp"

class RoomClean_View2 : public levels::LevelScene {
public:
    // A scene holding one new living-room layer, or nullptr when the layer fails to build.
    static platform::Scene* createScene();

    RoomClean_View2() = default;
    bool init() override;

    void ViewStart();
    void SubPanelcome();
    void Random_Vocal();

    // The stages of the level, in the order they are played.
    enum class Task : std::uint8_t {
        Start,       // the first busy lock, before ViewStart
        Chandelier,  // one tap sets it straight
        Trash,       // seven pieces into the dustbin
        Tools,       // seven tools one after the other
        Decoration,  // side panel, categories and designs
        Piano,       // six pieces, then the keys
    };
    Task currentTask() const { return m_task; }

    // The tools, in the order they are offered (the current tool is 1-based).
    enum Tool : int { Axe = 1, IceTool, FloorWiper, VacuumCleaner, Towel, WaterJug, WallTool };

    static constexpr int kTrashCount = 7;
    static constexpr int kToolCount = 7;
    static constexpr int kSlotCount = 5;
    static constexpr int kPieceCount = 6;
    static constexpr int kWhiteKeyCount = 8;
    static constexpr int kBlackKeyCount = 7;
    static constexpr int kMaxTargets = 8;

private:
    friend struct RoomClean_View2Access;  // tests

    void began(const levels::LevelTouch& t) override;
    void moved(const levels::LevelTouch& t) override;
    void ended(const levels::LevelTouch& t) override;

    void buildRoom();
    void buildTrashAndTools();
    void buildPiano();

    // Task entries.
    void straightenChandelier();
    void enterTrash();
    void enterTools();
    void enterDecoration();
    void enterPiano();
    void showKeys();

    // Touch-began tests, in routing order; beganKeys returns true when a black key ended it.
    void beganChandelier(platform::Vec2 p);
    void beganPiece(platform::Vec2 p);
    bool beganKeys(platform::Vec2 p);

    void movedPiece(platform::Vec2 p);
    void endedPiece();

    void designTaken(int category, int design, float listY);
    void pressKey(platform::Sprite* key, int k, bool black);
    void storeCompletionOnce();

    levels::TrashTask m_trash;
    levels::ToolChain m_tools;
    levels::DecorationPanel m_deco;

    // State.
    levels::TaskChain<Task> m_task{Task::Start};
    int m_draggedPiece = 1;  // 1-based; starts at 1 so moves before any pick-up find tag 0
    bool m_levelDone = false;

    // Room and dirt.
    platform::Sprite* m_background = nullptr;
    std::array<platform::Sprite*, kSlotCount> m_slots{};
    std::array<platform::Sprite*, 3> m_floorDirt{};
    std::array<platform::Sprite*, 2> m_flowerDust{};
    std::array<platform::Sprite*, 3> m_pillowDust{};
    std::array<platform::Sprite*, 4> m_puddles{};
    std::array<platform::Sprite*, 2> m_coats{};
    std::array<platform::Sprite*, 2> m_iceBlocks{};
    std::array<platform::Sprite*, 5> m_floorIce{};
    std::array<platform::Sprite*, 8> m_wallCracks{};
    platform::Sprite* m_chandelier = nullptr;

    // Tool particles.
    platform::ParticleSystem* m_jugParticle = nullptr;
    platform::ParticleSystem* m_dustParticle = nullptr;
    platform::ParticleSystem* m_floorWaterParticle = nullptr;

    // Piano.
    platform::Sprite* m_fullPiano = nullptr;
    std::array<platform::Sprite*, kPieceCount> m_silhouettes{};
    std::array<platform::Sprite*, kPieceCount> m_pieces{};
    platform::Sprite* m_pianoBorder = nullptr;
    std::array<platform::Sprite*, kWhiteKeyCount> m_whiteKeys{};
    std::array<platform::Sprite*, kBlackKeyCount> m_blackKeys{};
};
