#pragma once
// The skeleton every level scene repeats, written once. A level keeps one LevelFrame member
// and builds in this order (each call adds to the game layer unless it says otherwise):
//
//   m_frame.begin(this);                         // settings panel (z 20) and game layer
//   m_background = m_frame.addBackground("V1_Background.png");  // 3 s lock + "BGParticle.plist"
//   ... the level's own objects ...
//   m_frame.addHitSprite(); m_frame.addRoundIndicators(); m_frame.addArrowHint({493, 235});
//   m_frame.addHandHint({0, 0}, 0.7f, 90); m_frame.addTapHint({511, 596});
//   m_frame.addPraiseParticle(); m_frame.addFallingStars();
//   levels::scheduleViewStart(this);             // ViewStart once after 1.0 s
//   m_frame.addBlackStrip();                     // level layer, z 10
//   levels::bindLevelInput(this);                // touch + key listeners, dispatch on
//
// During play: isBusy() is the busy lock, lockInput(s) holds it, gamePoint/movePoint convert
// touches, showIndicator/hideIndicator(s) drive the round indicators, praiseAt plays the spot
// praise, randomVocal is Random_Vocal, completeLevel is Tool_Complete_Particle(_, true).
#include <array>
#include <span>
#include <string>

#include "game/levels/common/LevelConstants.hpp"
#include "game/screens/ScreenSetup.hpp"
#include "platform/Platform.hpp"

class SettingPanel;

namespace levels {

class LevelFrame {
public:
    static constexpr int kMaxIndicators = 15;

    // Settings panel on the level layer at z 20 (skipped when it cannot be made) and the game
    // layer at (GameLayerPositionX, GameLayerPositionY) with the layout scale.
    void begin(platform::Layer* level);
    // The background at (320, 568), running the first busy lock at once, and its particle.
    platform::Sprite* addBackground(const std::string& picture,
                                    const std::string& particle = "BGParticle.plist",
                                    platform::Vec2 particleAt = kSceneCentre);
    // The add functions below put their node on the game layer, or on `parent` when one is
    // given (the washroom's tool layer, which does not pan with the room).
    // "Dummy.png" at the parked place, z -20; never hidden (its picture shows nothing).
    platform::Sprite* addHitSprite(platform::Node* parent = nullptr);
    void addRoundIndicators(int count = kRoundIndicatorCount,
                            const std::string& picture = "round_Indicator.png", int z = kHintZ,
                            float scale = 1.0f);
    // Hidden; pulses forever (scale 0.7 while moving 30 down, then back), 0.5 s each half.
    platform::Sprite* addArrowHint(platform::Vec2 at, int z = kHintZ,
                                   platform::Node* parent = nullptr);
    // "Common_hand.png", hidden.
    platform::Sprite* addHandHint(platform::Vec2 at, float scale, float rotation, int z = kHintZ);
    // The hand hint as the later levels build it: flipped upside down at (456, 798), scale 0.7,
    // z 10, hidden (the outdoor levels) ...
    platform::Sprite* addFlippedHandHint();
    // ... or parked, scale 1, shown, z 10 and drawn above popups (global z 10; the main rooms).
    platform::Sprite* addParkedHandHint();
    // Two-frame "head_click" animation forever, hidden (makeTapHint for further ones).
    platform::Sprite* addTapHint(platform::Vec2 at, platform::Node* parent = nullptr);
    // "toolComplete.plist", panel scale, z 30, stopped; a global z above 0 draws it over the
    // in-scene popups (the later levels use 15).
    platform::ParticleSystem* addPraiseParticle(platform::Vec2 at = {320, 550}, float globalZ = 0);
    // "ToolCompletePart_%d.plist" 1 to 3 (the later levels' extra praise), each at the point,
    // panel scale, z 30, global z 15, stopped.
    void addExtraPraiseParticles(platform::Vec2 at = {320, 550});
    // "fallingstar.plist", panel scale, z 30, stopped.
    platform::ParticleSystem* addFallingStars(platform::Vec2 at = {320, 1068},
                                              platform::Node* parent = nullptr);
    // "DDBlack_Part.png" on the level layer, anchor (0.5, 1), z 10.
    platform::Sprite* addBlackStrip();

    // Busy lock: the background runs any action.
    bool isBusy() const;
    void lockInput(float seconds);

    // Touch conversions: game-layer point, the same raised to y >= 100 (moves), level point.
    platform::Vec2 gamePoint(platform::Touch* touch) const;
    platform::Vec2 movePoint(platform::Touch* touch) const;
    platform::Vec2 levelPoint(platform::Touch* touch) const;

    // Round indicator n (1-based) on a spot: wait, show, turn once per 4.5 s forever
    // (clockwise for odd n, counter-clockwise for even n).
    void showIndicator(int n, platform::Vec2 at, float delaySeconds);
    // When a tool is picked up: round indicator n (1-based, at once) on every spot n of the row
    // not yet cleared (opacity not 0), or with onlyReady on every spot still at 255.
    void showIndicatorsOnSpotsLeft(std::span<platform::Sprite* const> spots,
                                   bool onlyReady = false);
    // Round indicator n stops and hides (nothing for an n the level does not carry).
    void hideIndicator(int n);
    void hideIndicators();
    // Every round indicator drawn at this global z from now on (above in-scene popups).
    void setIndicatorsGlobalZ(float globalZ);
    // Round indicator n on a spot at once, turning +360 degrees per `turnSeconds` forever,
    // drawn at the global z (the house close-up's ring: 3 s, global z 5).
    void showIndicatorTurning(int n, platform::Vec2 at, float turnSeconds, float globalZ);

    // Spot praise: "PARTICLE1.mp3" and the praise particle restarted at the point.
    void praiseAt(platform::Vec2 at);
    // Random_Vocal: stops the praise clip played last and plays one of five, drawn 1 to 5.
    void randomVocal();
    // Extra praise particle n (1..3) restarted at a point (nothing before they are built).
    void extraPraiseAt(int n, platform::Vec2 at);
    // Stores "LevelComplate_%d" (WhichLevel) as true and flushes.
    void storeCompletion();
    // Tool_Complete_Particle with its level-done flag: storeCompletion, "cheer.mp3", stars.
    void completeLevel();
    void openSettingPanel();
    // The completion step, run at most once per scene: the level-done flag is latched,
    // completeLevel, then the settings panel opens. Returns whether it ran now.
    bool completeOnce();
    bool levelDone() const { return m_levelDone; }

    platform::Layer* level() const { return m_level; }
    platform::Layer* gameLayer() const { return m_gameLayer; }
    SettingPanel* settingPanel() const { return m_settingPanel; }
    platform::Sprite* background() const { return m_background; }
    platform::Sprite* hitSprite() const { return m_hitSprite; }
    platform::Sprite* indicator(int n) const { return m_indicators[std::size_t(n - 1)]; }
    int indicatorCount() const { return m_indicatorCount; }
    platform::Sprite* arrowHint() const { return m_arrowHint; }
    platform::Sprite* handHint() const { return m_handHint; }
    platform::Sprite* tapHint() const { return m_tapHint; }
    platform::ParticleSystem* praiseParticle() const { return m_praiseParticle; }
    platform::ParticleSystem* fallingStars() const { return m_fallingStars; }
    platform::ParticleSystem* extraPraise(int n) const { return m_extraPraise[std::size_t(n - 1)]; }
    unsigned lastPraiseClip() const { return m_lastPraiseClip; }

private:
    platform::Layer* m_level = nullptr;
    platform::Layer* m_gameLayer = nullptr;
    SettingPanel* m_settingPanel = nullptr;
    platform::Sprite* m_background = nullptr;
    platform::Sprite* m_hitSprite = nullptr;
    std::array<platform::Sprite*, kMaxIndicators> m_indicators{};
    int m_indicatorCount = 0;
    platform::Sprite* m_arrowHint = nullptr;
    platform::Sprite* m_handHint = nullptr;
    platform::Sprite* m_tapHint = nullptr;
    platform::ParticleSystem* m_praiseParticle = nullptr;
    platform::ParticleSystem* m_fallingStars = nullptr;
    std::array<platform::ParticleSystem*, 3> m_extraPraise{};
    unsigned m_lastPraiseClip = 0;
    bool m_levelDone = false;
};

// A tap hint of its own (a level with several targets hinted at once): "head_click1.png" and
// "head_click2.png", 0.5 s each, forever, hidden, on `parent` at `z`.
platform::Sprite* makeTapHint(platform::Node* parent, platform::Vec2 at, int z = kHintZ);

// ViewStart once, 1.0 s after the build.
template <class Level>
void scheduleViewStart(Level* level, float delaySeconds = kViewStartDelay) {
    level->scheduleOnce([level](float) { level->ViewStart(); }, delaySeconds, "ViewStart");
}

// Whether the touch now beginning is the only finger on the screen. A level follows one finger:
// a second finger's touch is left unclaimed, so its moves and lift never reach the level (it
// would take over the dragged piece and strand the first one where it was, even above the
// frame, and its lift would drop the first finger's tool).
inline bool isOnlyFingerDown() {
    return platform::Director::getInstance()->getEventDispatcher()->activeTouchCount() == 1;
}

// The level's one-by-one touch listener (began, moved, ended) and its keyboard listener, both
// with scene-graph priority on the level layer; switches event dispatch on.
template <class Level>
void bindLevelInput(Level* level) {
    auto* dispatcher = platform::Director::getInstance()->getEventDispatcher();
    auto* touches = platform::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [level](platform::Touch* t, platform::Event* e) {
        return isOnlyFingerDown() && level->onTouchBegan(t, e);
    };
    touches->onTouchMoved = [level](platform::Touch* t, platform::Event* e) {
        level->onTouchMoved(t, e);
    };
    touches->onTouchEnded = [level](platform::Touch* t, platform::Event* e) {
        level->onTouchEnded(t, e);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, level);
    dispatcher->setEnabled(true);
    auto* keys = platform::EventListenerKeyboard::create();
    keys->onKeyReleased = [level](platform::KeyCode key, platform::Event* e) {
        level->onKeyReleased(key, e);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, level);
}

// A new scene whose only child is one new level layer; nullptr when the layer fails to
// initialise (the caller then skips the scene change).
template <class Level>
platform::Scene* wrapLevelInScene() {
    return screens::sceneWith<Level>();
}

// The same, with the log line `failed` when the layer fails to initialise.
template <class Level>
platform::Scene* wrapLevelInScene(const char* failed) {
    platform::Scene* scene = screens::sceneWith<Level>();
    if (scene == nullptr) platform::log("%s", failed);
    return scene;
}

}  // namespace levels
