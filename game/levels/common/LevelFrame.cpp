/*
 * Builds the nodes a level scene starts from and drives them during play. begin has to come first,
 * because the add functions hang their nodes on the layers it stores; addBackground has to come
 * before lockInput, since the background doubles as the busy lock. Hints, round indicators and
 * praise particles are built hidden, parked or stopped, and play then moves, shows or restarts
 * them instead of making new ones. The frame keeps raw pointers and deletes nothing; the node tree
 * holds the nodes. Completion runs from completeOnce through completeLevel to storeCompletion,
 * then on to the settings panel.
 */
#include "game/levels/common/LevelFrame.hpp"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "game/app/Globals.hpp"
#include "game/levels/common/LevelKeys.hpp"
#include "game/levels/common/LevelLayout.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/screens/SettingPanel.hpp"

namespace levels {

using platform::Vec2;

namespace {

// randomVocal draws 1 to 5 and subtracts 1 to index this list, so adding or removing a clip means
// changing that range too.
constexpr const char* kPraiseVocals[] = {"amzing.mp3", "GOOD_JOB.mp3", "owsome.mp3", "perfect.mp3",
                                         "Well_Done.mp3"};
constexpr float kArrowPulseScale = 0.7f;
constexpr float kArrowPulseDrop = 30;
constexpr float kTapHintFrameSeconds = 0.5f;

}  // namespace

void LevelFrame::begin(platform::Layer* level) {
    m_level = level;
    // The panel is optional: when it cannot be made the pointer stays null, and openSettingPanel
    // checks for that before each use.
    m_settingPanel = platform::createAutoreleased<SettingPanel>();
    if (m_settingPanel != nullptr) {
        level->addChild(m_settingPanel, kSettingPanelZ);
    } else {
        platform::log("level: settings panel could not be made; the level runs without it");
    }
    m_gameLayer = platform::Layer::create();
    level->addChild(m_gameLayer, 0);
    // Scale and position sit on the layer, so its children are placed in design units and
    // gamePoint converts touches back into the same units.
    m_gameLayer->setScale(layoutScale());
    m_gameLayer->setPosition(gameLayerOrigin());
}

platform::Sprite* LevelFrame::addBackground(const std::string& picture, const std::string& particle,
                                            Vec2 particleAt) {
    m_background = platform::Sprite::create(picture);
    m_background->setPosition(kSceneCentre);
    m_gameLayer->addChild(m_background, 0);
    // The delay changes nothing on screen; it only gives the background a running action, which is
    // what isBusy looks for.
    m_background->runAction(platform::DelayTime::create(kStartLockSeconds));
    if (!particle.empty()) {
        auto* bgParticle = platform::ParticleSystem::create(particle);
        bgParticle->setPosition(particleAt);
        m_gameLayer->addChild(bgParticle, 0);
        bgParticle->resetSystem();
    }
    return m_background;
}

platform::Sprite* LevelFrame::addHitSprite(platform::Node* parent) {
    m_hitSprite = platform::Sprite::create("Dummy.png");
    m_hitSprite->setPosition(kParked);
    (parent != nullptr ? parent : m_gameLayer)->addChild(m_hitSprite, kHitSpriteZ);
    return m_hitSprite;
}

void LevelFrame::addRoundIndicators(int count, const std::string& picture, int z, float scale) {
    // The clamp keeps n - 1 inside the fixed array: a count of 20 becomes 15, a negative one 0.
    // The later range checks compare against this stored count, not the array size.
    m_indicatorCount = std::clamp(count, 0, kMaxIndicators);
    for (int n = 1; n <= m_indicatorCount; ++n) {
        auto* indicator = platform::Sprite::create(picture);
        indicator->setVisible(false);
        indicator->setScale(scale);
        m_gameLayer->addChild(indicator, z);
        m_indicators[std::size_t(n - 1)] = indicator;
    }
}

platform::Sprite* LevelFrame::addArrowHint(Vec2 at, int z, platform::Node* parent) {
    m_arrowHint = platform::Sprite::create("common_ArrowIndication.png");
    m_arrowHint->setPosition(at);
    m_arrowHint->setVisible(false);
    (parent != nullptr ? parent : m_gameLayer)->addChild(m_arrowHint, z);
    using namespace platform;
    // Scale and move have equal durations and the two moves cancel out (-30, then +30), so the
    // arrow ends each 1 s cycle at its starting place and size. The pulse is already running while
    // the arrow is hidden; showing it only takes setVisible.
    auto* down = Spawn::create(ScaleTo::create(kPulseSeconds, kArrowPulseScale),
                               MoveBy::create(kPulseSeconds, Vec2(0, -kArrowPulseDrop)));
    auto* up = Spawn::create(ScaleTo::create(kPulseSeconds, 1.0f),
                             MoveBy::create(kPulseSeconds, Vec2(0, kArrowPulseDrop)));
    m_arrowHint->runAction(RepeatForever::create(Sequence::create(down, up)));
    return m_arrowHint;
}

platform::Sprite* LevelFrame::addHandHint(Vec2 at, float scale, float rotation, int z) {
    m_handHint = platform::Sprite::create("Common_hand.png");
    m_handHint->setPosition(at);
    m_handHint->setScale(scale);
    m_handHint->setRotation(rotation);
    m_handHint->setVisible(false);
    m_gameLayer->addChild(m_handHint, z);
    return m_handHint;
}

platform::Sprite* LevelFrame::addFlippedHandHint() {
    addHandHint({456, 798}, 0.7f, 0);
    m_handHint->setFlippedY(true);
    return m_handHint;
}

platform::Sprite* LevelFrame::addParkedHandHint() {
    addHandHint(kParked, 1.0f, 0);
    // Visible from the start but at the parked place, so moving it onto a target is enough to
    // bring it into view.
    m_handHint->setVisible(true);
    m_handHint->setGlobalZOrder(kHintZ);
    return m_handHint;
}

// Stores nothing in a frame, so a level may make several; the caller keeps the pointer. `parent`
// must not be null here, unlike in addTapHint, which falls back to the game layer.
platform::Sprite* makeTapHint(platform::Node* parent, Vec2 at, int z) {
    platform::Sprite* hint = platform::Sprite::create("head_click1.png");
    hint->setPosition(at);
    hint->setVisible(false);
    parent->addChild(hint, z);
    auto* frames = platform::Animation::create();
    frames->addSpriteFrameWithFile("head_click1.png");
    frames->addSpriteFrameWithFile("head_click2.png");
    frames->setDelayPerUnit(kTapHintFrameSeconds);
    hint->runAction(platform::RepeatForever::create(platform::Animate::create(frames)));
    return hint;
}

platform::Sprite* LevelFrame::addTapHint(Vec2 at, platform::Node* parent) {
    m_tapHint = makeTapHint(parent != nullptr ? parent : m_gameLayer, at, kHintZ);
    return m_tapHint;
}

platform::ParticleSystem* LevelFrame::addPraiseParticle(Vec2 at, float globalZ) {
    m_praiseParticle = platform::ParticleSystem::create("toolComplete.plist");
    m_praiseParticle->setPosition(at);
    m_praiseParticle->setScale(panelScale());
    m_praiseParticle->setGlobalZOrder(globalZ);
    m_gameLayer->addChild(m_praiseParticle, kPraiseParticleZ);
    // Stopped at once so that it does not play during the build; praiseAt restarts it with
    // resetSystem.
    m_praiseParticle->stopSystem();
    return m_praiseParticle;
}

void LevelFrame::addExtraPraiseParticles(Vec2 at) {
    for (int n = 1; n <= int(m_extraPraise.size()); ++n) {
        // The longest name, "ToolCompletePart_3.plist", takes 24 characters and the terminator, so
        // 40 is ample.
        char name[40];
        std::snprintf(name, sizeof name, "ToolCompletePart_%d.plist", n);
        auto* particle = platform::ParticleSystem::create(name);
        particle->setPosition(at);
        particle->setScale(panelScale());
        particle->setGlobalZOrder(15);
        m_gameLayer->addChild(particle, kPraiseParticleZ);
        particle->stopSystem();
        m_extraPraise[std::size_t(n - 1)] = particle;
    }
}

platform::ParticleSystem* LevelFrame::addFallingStars(Vec2 at, platform::Node* parent) {
    m_fallingStars = platform::ParticleSystem::create("fallingstar.plist");
    m_fallingStars->setPosition(at);
    m_fallingStars->setScale(panelScale());
    (parent != nullptr ? parent : m_gameLayer)->addChild(m_fallingStars, kPraiseParticleZ);
    m_fallingStars->stopSystem();
    return m_fallingStars;
}

platform::Sprite* LevelFrame::addBlackStrip() {
    auto* strip = platform::Sprite::create("DDBlack_Part.png");
    strip->setPosition(blackStripPosition());
    strip->setScale(1.0f);
    // The anchor is the middle of the top edge, so the strip hangs down from blackStripPosition().
    strip->setAnchorPoint({0.5f, 1.0f});
    m_level->addChild(strip, kBlackStripZ);
    return strip;
}

bool LevelFrame::isBusy() const {
    // Counts any action, not just the delays from lockInput: an animation run on the background
    // blocks input for as long as it lasts. Before addBackground the answer is false.
    return m_background != nullptr && m_background->getNumberOfRunningActions() > 0;
}

void LevelFrame::lockInput(float seconds) {
    assert(m_background != nullptr && "addBackground first: the background is the busy node");
    // Delays on the background run side by side and do not add up; the busy state ends with the
    // longest. A 0.5 s lock taken 1 s into the 3 s start lock therefore extends nothing.
    m_background->runAction(platform::DelayTime::create(seconds));
}

Vec2 LevelFrame::gamePoint(platform::Touch* touch) const {
    return m_gameLayer->convertTouchToNodeSpace(touch);
}

Vec2 LevelFrame::movePoint(platform::Touch* touch) const {
    Vec2 p = gamePoint(touch);
    // Only y is limited: (200, 40) becomes (200, 100), while (200, 250) stays as it is.
    p.y = std::max(p.y, kMinTouchY);
    return p;
}

Vec2 LevelFrame::levelPoint(platform::Touch* touch) const {
    return m_level->convertTouchToNodeSpace(touch);
}

void LevelFrame::showIndicatorsOnSpotsLeft(std::span<platform::Sprite* const> spots,
                                           bool onlyReady) {
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const platform::Sprite* spot = spots[i];
        // With opacities 255, 254 and 0, the default marks spots 1 and 2, while onlyReady marks
        // spot 1 alone.
        const bool left = onlyReady ? spot->getOpacity() == kReady : spot->getOpacity() != kCleared;
        // Indicator numbers follow the spot's index, so a skipped spot leaves its number unused.
        // The position is taken over unconverted, which fits spots that lie directly on the game
        // layer, like the indicators.
        if (left) showIndicator(int(i + 1), spot->getPosition(), 0);
    }
}

void LevelFrame::showIndicator(int n, Vec2 at, float delaySeconds) {
    if (n < 1 || n > m_indicatorCount) return;
    using namespace platform;
    Sprite* ring = indicator(n);
    // Drops an earlier spin or a delayed show still waiting, so repeated calls do not stack their
    // turns.
    ring->stopAllActions();
    ring->setPosition(at);
    // Indicator 3 turns +360 degrees and indicator 4 turns -360, so neighbours turn in opposite
    // directions, at 80 degrees per second.
    const float turn = (n % 2 == 1) ? 360.0f : -360.0f;
    auto* spin =
        Repeat::create(RotateBy::create(kIndicatorTurnSeconds, turn), kRepeatAlmostForever);
    if (delaySeconds > 0) {
        ring->runAction(Sequence::create(DelayTime::create(delaySeconds), Show::create(), spin));
    } else {
        ring->setVisible(true);
        ring->runAction(spin);
    }
}

void LevelFrame::hideIndicator(int n) {
    if (n < 1 || n > m_indicatorCount) return;
    // Stopping comes first for a reason: a show still waiting out its delay would otherwise bring
    // the ring back after it was hidden.
    indicator(n)->stopAllActions();
    indicator(n)->setVisible(false);
}

void LevelFrame::hideIndicators() {
    for (int n = 1; n <= m_indicatorCount; ++n) hideIndicator(n);
}

void LevelFrame::setIndicatorsGlobalZ(float globalZ) {
    for (int n = 1; n <= m_indicatorCount; ++n) indicator(n)->setGlobalZOrder(globalZ);
}

void LevelFrame::showIndicatorTurning(int n, Vec2 at, float turnSeconds, float globalZ) {
    if (n < 1 || n > m_indicatorCount) return;
    using namespace platform;
    Sprite* ring = indicator(n);
    ring->stopAllActions();
    ring->setPosition(at);
    // The ring keeps this global z afterwards; showIndicator does not set one, so a later use of
    // the same ring is drawn at this height too.
    ring->setGlobalZOrder(globalZ);
    ring->setVisible(true);
    ring->runAction(RepeatForever::create(RotateBy::create(turnSeconds, 360.0f)));
}

void LevelFrame::extraPraiseAt(int n, Vec2 at) {
    // The slots are null until addExtraPraiseParticles has run, so a level without the extra
    // praise may still call this.
    if (n < 1 || n > int(m_extraPraise.size()) || m_extraPraise[std::size_t(n - 1)] == nullptr) {
        return;
    }
    extraPraise(n)->setPosition(at);
    extraPraise(n)->resetSystem();
}

void LevelFrame::praiseAt(Vec2 at) {
    platform::AudioEngine::instance().playEffect(sounds::kPraise);
    // The sound has already started by now, so a level without the praise particle still gets the
    // audible praise.
    if (m_praiseParticle == nullptr) return;
    m_praiseParticle->setPosition(at);
    m_praiseParticle->resetSystem();
}

void LevelFrame::randomVocal() {
    const int r = platform::randomInt(1, 5);
    auto& audio = platform::AudioEngine::instance();
    // Cuts off the previous clip so that two vocals do not talk over each other when praise comes
    // quickly.
    audio.stopEffect(m_lastPraiseClip);
    m_lastPraiseClip = audio.playEffect(kPraiseVocals[r - 1]);
}

void LevelFrame::storeCompletion() {
    auto& store = platform::SettingsStore::instance();
    // The key is made from the global WhichLevel at the moment of the call, so it must still name
    // the level being completed.
    store.setBool(levelCompleteKey(WhichLevel), true);
    store.flush();
}

// Does not touch the level-done flag: called directly, it leaves levelDone() false and repeats its
// effects on each call. completeOnce adds the guard.
void LevelFrame::completeLevel() {
    storeCompletion();
    platform::AudioEngine::instance().playEffect(sounds::kCheer);
    if (m_fallingStars != nullptr) m_fallingStars->resetSystem();
}

void LevelFrame::openSettingPanel() {
    if (m_settingPanel != nullptr) m_settingPanel->OpenSettingPanel();
}

bool LevelFrame::completeOnce() {
    if (m_levelDone) return false;
    // Latched before the work below, so a call arriving while that work runs returns false instead
    // of completing the level twice.
    m_levelDone = true;
    completeLevel();
    openSettingPanel();
    return true;
}

}  // namespace levels
