#pragma once
// What the three close-up scenes of the washroom share (tub, toilet, wash basin): a spray that
// wets spray spots, a scrubber (cleaner or sponge) that wipes the same spots off again, a towel
// over dusty spots, and for the toilet a brush; then the object's own last step, after which
// the scene pops itself. Each scene gives its tables (Look) and its object's steps; the tool
// steps, their pick-up, work, release and hand-over are written here once.
//
//   bool TubCleanPopupV4::init() { return Layer::init() && buildPopup(kLook); }
//   void addObject() override;         // sprites drawn under the spots (tub, water, faucet)
//   void toolLeft(int step) override;  // what follows when the tool of `step` has left
//   void beganObject(Vec2) override;   // the object's own touch (faucet, drain, flush, germs)
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/levels/common/LevelScene.hpp"
#include "game/levels/common/ToolChain.hpp"
#include "platform/Platform.hpp"

class WashroomPopupScene : public levels::LevelScene {
public:
    enum class ToolKind : std::uint8_t {
        Spray,     // wets the spray spots (opacity build, step 7)
        Scrubber,  // wipes the wet spots off (opacity wear, step 7), fourfold hit sprite
        Towel,     // dries the dust (opacity wear, step 1) with its dust particle
        Brush,     // the toilet's foam; its work is the scene's own
    };

    struct ToolSpec {
        const char* picture;
        platform::Vec2 home;
        ToolKind kind;
        platform::Vec2 hitOffset;  // the hit sprite relative to the finger
        float bubbleShiftX = 0;    // scrubbers: the bubbles' x from the tool's centre
        float rubSeconds = 0.8f;   // scrubbers: the sound gate's wait
        const char* rubClip = "towel rub.mp3";
    };

    struct Look {
        std::span<const ToolSpec> tools;  // indexed by popup step 1..n
        std::span<const platform::Vec2> sprayPlaces;
        std::span<const platform::Vec2> dustPlaces;
        std::span<const char* const> dustPictures;
    };

    ~WashroomPopupScene() override = default;

    // Brings the tool of the current popup step to its home slot; it is ready on arrival.
    void PanelToolCome();
    void Random_Vocal();

    // The tool now offered (after the last, the last).
    std::int32_t popupStep() const { return m_toolChain.current(); }
    // The spots the current tool has done, or the object's own count between tools.
    std::int32_t progress() const { return m_progress + m_toolChain.done(); }
    int toolCount() const { return int(m_tools.size()); }
    platform::Sprite* tool(int step) const { return m_tools[std::size_t(step - 1)]; }
    platform::Sprite* spraySpot(int i) const { return m_spraySpots[std::size_t(i - 1)]; }
    platform::Sprite* towelDust(int i) const { return m_towelDust[std::size_t(i - 1)]; }
    int spraySpotCount() const { return int(m_spraySpots.size()); }
    int towelDustCount() const { return int(m_towelDust.size()); }
    platform::Sprite* hitSprite() const { return m_hitSprite; }
    platform::Sprite* tapHint() const { return m_tapHint; }
    const levels::LevelFrame& frame() const { return m_frame; }

    static constexpr int kIndicatorCount = 14;
    static constexpr float kHitReachScale = 4;  // scrubbers and the brush reach this much
    static constexpr platform::Vec2 kToolLift{0, 50};
    static constexpr platform::Vec2 kToolExit{-1000, 0};

protected:
    // The touch hooks: the current tool, then the object's own touch.
    void began(const levels::LevelTouch& t) override;
    void moved(const levels::LevelTouch& t) override;
    void ended(const levels::LevelTouch& t) override;

    // The build shared by the three scenes, in the order of their tables: panel, game layer,
    // background (3 s lock), the object (addObject), spray spots, towel dust, addCreatures,
    // tools, particles, hit sprite, indicators, tap hint, praise; PanelToolCome after 1 s;
    // black strip; listeners.
    bool buildPopup(const Look& look);

    virtual void addObject() = 0;
    virtual void addCreatures() {}
    // Where a finished spray or scrubber praises (the object's position).
    virtual platform::Vec2 objectPlace() const = 0;
    // Runs when the tool of `step` has left the screen; by default the next tool comes.
    virtual void toolLeft(int step);
    // Every accepted touch-began, after the tool test.
    virtual void beganObject(platform::Vec2 gamePoint) = 0;
    // The brush's indicators on pick-up and its work per move event (toilet only).
    virtual void showBrushIndicators() {}
    virtual void moveBrush(platform::Vec2 point) { (void)point; }

    // Next-tool callback: progress 0, the following tool arrives.
    void nextTool();
    // The tool of `step` comes at once (a step the object's own task has reached).
    void offerTool(int step);
    // Drag tag 0 and 254; wait 0.5 s, "Panel Exit.mp3", 1000 units left; then toolLeft(step).
    void sendCurrentToolAway();
    // Spot praise and the popping of this scene (once the object's last step is over).
    void praiseAt(platform::Vec2 at) { m_frame.praiseAt(at); }
    void popSelf();
    void showIndicator(int n, platform::Vec2 at, float delay = 0) {
        m_frame.showIndicator(n, at, delay);
    }
    void hideIndicator(int n);

    platform::Sprite* addSprite(const std::string& picture, platform::Vec2 at, int z = 0);
    platform::Sprite* currentTool() const;
    platform::ParticleSystem* bubbles(int step) const { return m_bubbles[std::size_t(step - 1)]; }
    platform::ParticleSystem* currentBubbles() const { return bubbles(popupStep()); }

    platform::Layer* m_gameLayer = nullptr;
    platform::Sprite* m_background = nullptr;
    platform::Sprite* m_hitSprite = nullptr;
    platform::Sprite* m_tapHint = nullptr;
    std::vector<platform::Sprite*> m_spraySpots;
    std::vector<platform::Sprite*> m_towelDust;
    std::vector<platform::Sprite*> m_tools;
    std::vector<platform::ParticleSystem*> m_bubbles;  // per tool; null where it has none
    platform::ParticleSystem* m_dustParticle = nullptr;
    platform::ParticleSystem* m_sprayParticle = nullptr;
    std::int32_t m_progress = 0;  // the object's own steps (germs, ...)

private:
    void bindInput();
    void buildToolChain();
    void markTargets(const ToolSpec& spec);
    void wobble(platform::Node* tool);

    std::vector<ToolSpec> m_specs;
    std::vector<levels::ToolSpec> m_chainSpecs;  // the same tools as the kit's tool chain has them
    std::vector<platform::Vec2> m_homes;
    levels::ToolChain m_toolChain;
};
