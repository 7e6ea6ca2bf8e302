#pragma once
// Level 9, the lake: six fish swim about the whole time. Six trash pieces into the dustbin; six
// tools one after the other (net, wiper, cobweb tool, dryer, towel, ice tool); five water trees
// tapped away and a tree planted on three places; the lower house cleaned in a popup (spray,
// water tool, towel); two wall cracks welded and wiped in a second popup; then decoration. The
// level is done when slots 1 to 4 are decorated and a fish carries a design.
#include <array>
#include <cstdint>

#include "game/levels/common/DecorationPanel.hpp"
#include "game/levels/common/InScenePopup.hpp"
#include "game/levels/common/LevelScene.hpp"
#include "game/levels/common/PopupRoute.hpp"
#include "game/levels/common/ProgressReveal.hpp"
#include "game/levels/common/TaskChain.hpp"
#include "game/levels/common/TrashTask.hpp"
#include "platform/Platform.hpp"

class LakeClean_View9 : public levels::LevelScene {
public:
    // A scene holding one new lake layer, or nullptr when the layer fails to build.
    static platform::Scene* createScene();

    LakeClean_View9() = default;
    bool init() override;

    void ViewStart();
    // Every fish that has arrived (opacity 255) gets a new swim.
    void FishMove();

    // A swim's heading in degrees (the fish's picture faces up), whether the fish is then
    // flipped, and its length in whole seconds from the last target (20 units a second).
    static float swimHeading(platform::Vec2 from, platform::Vec2 to);
    static bool swimsFlipped(float heading);
    static float swimSeconds(platform::Vec2 lastTarget, platform::Vec2 target);
    void Tool_Complete_Particle(platform::Vec2 point, bool levelDone);
    void Random_Vocal();

    enum class Task : std::uint8_t {
        Start,       // the first busy lock, before the dustbin comes
        Trash,       // six pieces into the dustbin
        Tools,       // six tools one after the other
        Trees,       // five water trees tapped away, then the tree piece planted three times
        House,       // the lower house's tap, and its popup
        Cracks,      // the two wall cracks' taps, and their popup
        Decoration,  // side panel, categories and designs
    };
    Task currentTask() const { return m_task; }

    enum Tool : int { Net = 1, Wiper, CobwebTool, Dryer, Towel, IceTool };

    static constexpr int kFishCount = 6;
    static constexpr int kTrashCount = 6;
    static constexpr int kToolCount = 6;
    static constexpr int kFloatingDirtCount = 18;
    static constexpr int kPuddleCount = 2;
    static constexpr int kCobwebCount = 4;
    static constexpr int kDryerDirtCount = 4;
    static constexpr int kTowelDustCount = 6;
    static constexpr int kTapTreeCount = 5;
    static constexpr int kPlantCount = 3;
    static constexpr int kSlotCount = 4;
    static constexpr int kHouseTools = 3;
    static constexpr int kCrackTools = 2;
    static constexpr int kPlaces = 2;

private:
    friend struct LakeClean_View9Access;  // tests and benchmarks

    void began(const levels::LevelTouch& t) override;
    void moved(const levels::LevelTouch& t) override;
    void ended(const levels::LevelTouch& t) override;

    void buildLake();
    void buildDirt();
    void buildTools();
    void buildHousePopup();
    void buildCrackPopup();

    // Fish.
    void swim(int k, platform::Vec2 target);

    // Tools.
    void bringTool(int t);
    void beganTool(platform::Vec2 p);
    void movedTool(platform::Vec2 p);
    void endedTool();
    void workNet();
    void workWiper();
    void workCobwebs();
    void workDryer();
    void workTowel();
    void workIceTool();
    void toolDone();
    void nextTool();

    // Trees.
    void enterTrees();
    void beganTrees(platform::Vec2 p);
    void movedTreePiece(platform::Vec2 p);
    void endedTreePiece();
    void bringTreePiece(bool restartPulse = true);

    // House popup.
    void beganHouse(platform::Vec2 p);
    void DirtPopupOpen();
    void beganHousePopup(platform::Vec2 hp);
    void movedHousePopup(platform::Vec2 hp);
    void endedHousePopup();
    void houseStepDone();
    void bringHouseTool(int step);

    // Crack popup.
    void beganCracks(platform::Vec2 p);
    void CrackPopupOpen();
    void beganCrackPopup(platform::Vec2 cp);
    void movedCrackPopup(platform::Vec2 cp);
    void endedCrackPopup();

    // Decoration.
    void enterDecoration();
    void decorate(int category, int design, float listY);

    platform::Sprite* tool(int t) const { return m_tools[std::size_t(t - 1)]; }

    levels::TrashTask m_trash;
    levels::DecorationPanel m_deco;
    levels::InScenePopup m_housePopup;
    levels::InScenePopup m_crackPopup;
    levels::PopupRoute m_houseRoute{
        m_housePopup, [this](platform::Vec2 pp) { beganHousePopup(pp); },
        [this](platform::Vec2 pp) { movedHousePopup(pp); }, [this] { endedHousePopup(); }};
    levels::PopupRoute m_crackRoute{
        m_crackPopup, [this](platform::Vec2 pp) { beganCrackPopup(pp); },
        [this](platform::Vec2 pp) { movedCrackPopup(pp); }, [this] { endedCrackPopup(); }};
    levels::ProgressReveal m_slot4Reveal;

    // State.
    levels::TaskChain<Task> m_task{Task::Start};
    int m_currentTool = 1;
    int m_progress = 0;
    int m_popupStep = 1;
    int m_crackChoice = 1;
    bool m_houseTapped = false;
    bool m_fishDecorated = false;

    // Lake.
    std::array<platform::Sprite*, kFishCount> m_fish{};
    std::array<platform::Vec2, kFishCount> m_fishTarget{};
    std::array<platform::Vec2, kFishCount> m_fishLastTarget{};
    std::array<platform::Sprite*, kSlotCount> m_slots{};

    // Dirt of the tools.
    std::array<platform::Sprite*, kFloatingDirtCount> m_floatingDirt{};
    std::array<platform::Sprite*, kFloatingDirtCount> m_netCopies{};
    std::array<platform::Sprite*, kPuddleCount> m_puddles{};
    std::array<platform::Sprite*, kCobwebCount> m_cobwebs{};
    std::array<platform::Sprite*, kDryerDirtCount> m_dryerDirt{};
    std::array<platform::Sprite*, kTowelDustCount> m_towelDust{};
    platform::Sprite* m_stoneTree = nullptr;
    platform::Sprite* m_stone = nullptr;
    platform::Sprite* m_stoneCrack = nullptr;

    // Tools and their particles.
    std::array<platform::Sprite*, kToolCount> m_tools{};
    platform::ParticleSystem* m_floorWater = nullptr;
    platform::ParticleSystem* m_dust = nullptr;
    platform::ParticleSystem* m_whiteDust = nullptr;
    platform::ParticleSystem* m_dryerParticle = nullptr;

    // Trees.
    std::array<platform::Sprite*, kTapTreeCount> m_tapTrees{};
    std::array<platform::Sprite*, kPlantCount> m_silhouettes{};
    platform::Sprite* m_treePiece = nullptr;

    // House and its popup.
    std::array<platform::Sprite*, kPlaces> m_mirroredDirt{};
    std::array<platform::Sprite*, kPlaces> m_popupDirt{};
    std::array<platform::Sprite*, kPlaces> m_wetStains{};
    std::array<platform::Sprite*, kPlaces> m_sprayWater{};
    platform::Sprite* m_houseHit = nullptr;
    std::array<platform::Sprite*, kHouseTools> m_houseTools{};
    platform::ParticleSystem* m_houseSpray = nullptr;

    // Wall cracks and their popup.
    std::array<platform::Sprite*, 2> m_wallCracks{};
    std::array<platform::Sprite*, 2> m_crackLines{};
    std::array<platform::Sprite*, 2> m_crackSmudges{};
    platform::Sprite* m_crackHit = nullptr;
    std::array<platform::Sprite*, kCrackTools> m_crackTools{};
    platform::ParticleSystem* m_welding = nullptr;
};
