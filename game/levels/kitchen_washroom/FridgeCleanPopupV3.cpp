#include "game/levels/kitchen_washroom/FridgeCleanPopupV3.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/app/Globals.hpp"
#include "game/screens/SettingPanel.hpp"

using platform::CallFunc;
using platform::DelayTime;
using platform::Director;
using platform::MoveBy;
using platform::MoveTo;
using platform::RepeatForever;
using platform::RotateBy;
using platform::ScaleTo;
using platform::Sequence;
using platform::Spawn;
using platform::Sprite;
using platform::Vec2;

namespace {

constexpr std::uint8_t kReady = 255;
constexpr std::uint8_t kWaiting = 254;
constexpr std::uint8_t kCleared = 0;
constexpr int kDragged = 1;
constexpr int kNotDragged = 0;
constexpr Vec2 kParked{100000, 100000};
constexpr float kMinMoveY = 100;  // a moving finger's y is raised to this first
constexpr float kTrashLift = 60;  // a held trash piece rides this far above the finger
constexpr float kToolLift = 50;   // towel, vegetables and the hit sprite
constexpr float kWornOut = 10;    // a dust spot at or below this opacity is cleared
constexpr Vec2 kOffscreenShift{1000, 0};
constexpr Vec2 kDustbinExitShift{500, 0};
constexpr Vec2 kVegetableWaitShift{500, 0};

constexpr Vec2 kTrashHome[] = {{391, 235}, {222, 230}, {388, 383}, {227, 383}, {410, 535},
                               {304, 529}, {177, 549}, {418, 766}, {241, 764}, {437, 852},
                               {331, 854}, {198, 864}, {309, 972}};
constexpr Vec2 kBinCopyPlace[] = {{82, 115}, {82, 114}, {82, 125}, {82, 134}, {82, 134},
                                  {82, 136}, {83, 112}, {82, 136}, {83, 112}, {82, 136},
                                  {83, 112}, {82, 136}, {83, 112}};
constexpr Vec2 kDustPlace[] = {{219, 160}, {552, 622}, {285, 660}, {301, 1031}};
constexpr Vec2 kSilhouettePlace[] = {{380, 537}, {223, 538}, {217, 395}, {311, 968}, {193, 859},
                                     {378, 855}, {301, 768}, {300, 239}, {374, 397}};

constexpr const char* kPraiseClips[] = {"amzing.mp3", "GOOD_JOB.mp3", "owsome.mp3", "perfect.mp3",
                                        "Well_Done.mp3"};

std::string numbered(const char* pattern, int n) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

unsigned play(const char* sound) {
    return platform::AudioEngine::instance().playEffect(sound);
}

float layoutScale() {
    const bool portrait = screenSize.width < screenSize.height;
    const float dw = portrait ? 640.0f : 1136.0f;
    const float dh = portrait ? 1136.0f : 640.0f;
    return (screenSize.width / dw + screenSize.height / dh) / 2;
}

float panelScale() {
    const bool portrait = screenSize.width < screenSize.height;
    const platform::Size win = Director::getInstance()->getWinSize();
    const float a = win.width < win.height ? 768.0f : 1024.0f;
    const float b = win.width > win.height ? 768.0f : 1024.0f;
    return ((portrait ? 640.0f : 1136.0f) / a + (portrait ? 1136.0f : 640.0f) / b) / 2;
}

Sprite* addSprite(platform::Node* parent, const std::string& picture, Vec2 place, int z) {
    Sprite* sprite = Sprite::create(picture);
    sprite->setPosition(place);
    parent->addChild(sprite, z);
    return sprite;
}

platform::ParticleSystem* addStoppedParticle(platform::Node* parent, const char* file, Vec2 place,
                                             int z) {
    platform::ParticleSystem* particle = platform::ParticleSystem::create(file);
    particle->setPosition(place);
    particle->setScale(panelScale());
    particle->stopSystem();
    parent->addChild(particle, z);
    return particle;
}

RepeatForever* pulse(float to) {
    return RepeatForever::create(
        Sequence::create(ScaleTo::create(0.5f, to), ScaleTo::create(0.5f, 1.0f)));
}

bool isReady(const platform::Node* node) {
    return node->getOpacity() == kReady;
}
bool isDragged(const platform::Node* node) {
    return node->getTag() == kDragged;
}

}  // namespace

platform::Scene* FridgeCleanPopupV3::createScene() {
    auto* layer = platform::createAutoreleased<FridgeCleanPopupV3>();
    if (layer == nullptr) {
        platform::log("FridgeCleanPopupV3: the fridge layer failed to build");
        return nullptr;
    }
    platform::Scene* scene = platform::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool FridgeCleanPopupV3::init() {
    if (!Layer::init()) return false;
    m_popupStep = 1;
    m_draggedTrash = 1;

    m_settingPanel = platform::createAutoreleased<SettingPanel>();
    if (m_settingPanel != nullptr) addChild(m_settingPanel, 20);

    m_gameLayer = platform::Layer::create();
    addChild(m_gameLayer);
    m_gameLayer->setScale(layoutScale());
    m_gameLayer->setPosition(GameLayerPositionX, GameLayerPositionY);

    buildObjects();
    for (int n = 1; n <= kTrashCount; ++n) showIndicator(n, kTrashHome[n - 1], 2.0f);

    scheduleOnce([this](float) { ViewStart(); }, 1.0f, "ViewStart");

    m_blackStrip = Sprite::create("DDBlack_Part.png");
    m_blackStrip->setAnchorPoint({0.5f, 1.0f});
    m_blackStrip->setPosition(320 * ViewResolutionSize.width / screenSize.width, 0);
    addChild(m_blackStrip, 10);

    registerListeners();
    return true;
}

void FridgeCleanPopupV3::buildObjects() {
    m_background = addSprite(m_gameLayer, "V3_FridgeBG.png", {320, 568}, 0);
    m_background->runAction(DelayTime::create(3.0f));  // the first busy lock
    platform::ParticleSystem* bgParticle = platform::ParticleSystem::create("BGParticle.plist");
    bgParticle->setPosition(320, 568);
    m_gameLayer->addChild(bgParticle, 0);

    for (int n = 1; n <= kTrashCount; ++n) {
        Sprite* piece = addSprite(m_gameLayer, numbered("V3_Fridge_DustbinObj_%d.png", n),
                                  kTrashHome[n - 1], 1);
        piece->setOpacity(kWaiting);
        m_trash[n - 1] = piece;
    }
    for (int n = 1; n <= kDustCount; ++n) {
        m_dustSpots[n - 1] =
            addSprite(m_gameLayer, numbered("V3_Fridge_Dust_%d.png", n), kDustPlace[n - 1], 1);
    }
    for (int n = 1; n <= kVegetableCount; ++n) {
        Sprite* shadow = addSprite(m_gameLayer, numbered("V3_Fridge_SetItm_%d.png", n),
                                   kSilhouettePlace[n - 1], 1);
        shadow->setVisible(false);
        shadow->runAction(
            RepeatForever::create(Sequence::create(platform::TintTo::create(1.0f, 10, 10, 10),
                                                   platform::TintTo::create(1.0f, 150, 150, 150))));
        m_silhouettes[n - 1] = shadow;
    }
    for (int n = 1; n <= kVegetableCount; ++n) {
        Sprite* vegetable = addSprite(m_gameLayer, numbered("V3_Fridge_SetItm_%d.png", n),
                                      m_vegetableHome + kVegetableWaitShift, 1);
        vegetable->setOpacity(kWaiting);
        vegetable->runAction(pulse(0.9f));
        m_vegetables[n - 1] = vegetable;
    }
    m_towel = addSprite(m_gameLayer, "V1_Towel.png", m_towelHome + kOffscreenShift, 5);
    m_towel->setOpacity(kWaiting);
    m_towel->runAction(pulse(1.1f));
    m_dustParticle = addStoppedParticle(m_gameLayer, "DustParticle.plist", kParked, 5);

    m_dustbin = addSprite(m_gameLayer, "Dustbin_1.png", m_dustbinHome + kOffscreenShift, 10);
    for (int n = 1; n <= kTrashCount; ++n) {
        Sprite* copy = addSprite(m_dustbin, numbered("V3_Fridge_DustbinObj_%d.png", n),
                                 kBinCopyPlace[n - 1], 0);
        copy->setVisible(false);
        m_binCopies[n - 1] = copy;
    }
    const platform::Size bin = m_dustbin->getContentSize();
    m_dustbinRim = addSprite(m_dustbin, "Dustbin_2.png", {bin.width / 2, bin.height / 2}, 0);

    m_hitSprite = addSprite(m_gameLayer, "Dummy.png", kParked, -20);
    m_hitSprite->setVisible(false);
    for (int n = 1; n <= kIndicatorCount; ++n) {
        Sprite* indicator = addSprite(m_gameLayer, "round_Indicator.png", {0, 0}, 10);
        indicator->setVisible(false);
        m_indicators[n - 1] = indicator;
    }
    m_arrowHint = addSprite(m_gameLayer, "common_ArrowIndication.png", {493, 235}, 10);
    m_arrowHint->setVisible(false);
    m_arrowHint->runAction(RepeatForever::create(Sequence::create(
        Spawn::create(ScaleTo::create(0.5f, 0.7f), MoveBy::create(0.5f, {0, -30})),
        Spawn::create(ScaleTo::create(0.5f, 1.0f), MoveBy::create(0.5f, {0, 30})))));
    m_praiseParticle = addStoppedParticle(m_gameLayer, "toolComplete.plist", {320, 550}, 30);
    m_fallingStar = addStoppedParticle(m_gameLayer, "fallingstar.plist", {320, 1068}, 30);
}

void FridgeCleanPopupV3::registerListeners() {
    platform::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    auto* touches = platform::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](platform::Touch* t, platform::Event* e) {
        return onTouchBegan(t, e);
    };
    touches->onTouchMoved = [this](platform::Touch* t, platform::Event* e) { onTouchMoved(t, e); };
    touches->onTouchEnded = [this](platform::Touch* t, platform::Event* e) { onTouchEnded(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    dispatcher->setEnabled(true);
    auto* keys = platform::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](platform::KeyCode k, platform::Event* e) { onKeyReleased(k, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
}

void FridgeCleanPopupV3::onKeyReleased(platform::KeyCode, platform::Event*) {
    // The back key does nothing here.
}

// ---------------------------------------------------------------------------------------------
// Helpers

void FridgeCleanPopupV3::Random_Vocal() {
    platform::AudioEngine& audio = platform::AudioEngine::instance();
    audio.stopEffect(m_lastPraiseClip);
    const int clip = platform::randomInt(1, 5);
    m_lastPraiseClip = audio.playEffect(kPraiseClips[clip - 1]);
}

void FridgeCleanPopupV3::praiseAt(Vec2 place) {
    play("PARTICLE1.mp3");
    m_praiseParticle->setPosition(place);
    m_praiseParticle->resetSystem();
}

void FridgeCleanPopupV3::showIndicator(int n, Vec2 place, float delay) {
    Sprite* indicator = m_indicators[n - 1];
    indicator->stopAllActions();  // a second start must not double its speed
    indicator->setPosition(place);
    const float turn = n % 2 == 1 ? 360.0f : -360.0f;  // odd clockwise, even counter-clockwise
    indicator->runAction(Sequence::create(
        DelayTime::create(delay), platform::Show::create(), CallFunc::create([indicator, turn] {
            indicator->runAction(RepeatForever::create(RotateBy::create(4.5f, turn)));
        })));
}

void FridgeCleanPopupV3::hideIndicator(int n) {
    m_indicators[n - 1]->stopAllActions();
    m_indicators[n - 1]->setVisible(false);
}

void FridgeCleanPopupV3::hideAllIndicators() {
    for (int n = 1; n <= kIndicatorCount; ++n) hideIndicator(n);
}

void FridgeCleanPopupV3::showTrashIndicators() {
    for (int i = 1; i <= kTrashCount; ++i) {
        if (m_trash[i - 1]->isVisible()) showIndicator(i, m_trash[i - 1]->getPosition(), 0.2f);
    }
}

bool FridgeCleanPopupV3::isBusy() const {
    return m_background->getNumberOfRunningActions() > 0;
}

Sprite* FridgeCleanPopupV3::currentVegetable() const {
    // After the ninth vegetable the step reads 10: there is no vegetable left to act on.
    if (m_popupStep < 1 || m_popupStep > kVegetableCount) return nullptr;
    return m_vegetables[m_popupStep - 1];
}

// ---------------------------------------------------------------------------------------------
// Touch routing

bool FridgeCleanPopupV3::onTouchBegan(platform::Touch* touch, platform::Event*) {
    if (isBusy()) return true;
    const Vec2 gp = m_gameLayer->convertToNodeSpace(touch->getLocation());
    switch (m_task) {
        case Task::Trash:
            beganTrash(gp);
            break;
        case Task::Towel:
            beganTowel(gp);
            break;
        case Task::Vegetables:
            beganVegetable(gp);
            break;
        case Task::Start:
        case Task::Ending:
            break;
    }
    return true;
}

void FridgeCleanPopupV3::onTouchMoved(platform::Touch* touch, platform::Event*) {
    Vec2 gp = m_gameLayer->convertToNodeSpace(touch->getLocation());
    gp.y = std::max(gp.y, kMinMoveY);
    switch (m_task) {
        case Task::Trash:
            movedTrash(gp);
            break;
        case Task::Towel:
            movedTowel(gp);
            break;
        case Task::Vegetables:
        case Task::Ending:  // a drag that goes on after the ninth vegetable finds none
            movedVegetable(gp);
            break;
        case Task::Start:
            break;
    }
}

void FridgeCleanPopupV3::onTouchEnded(platform::Touch*, platform::Event*) {
    switch (m_task) {
        case Task::Trash:
            endedTrash();
            break;
        case Task::Towel:
            endedTowel();
            break;
        case Task::Vegetables:
        case Task::Ending:
            endedVegetable();
            break;
        case Task::Start:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Trash

void FridgeCleanPopupV3::ViewStart() {
    m_task = Task::Trash;
    m_dustbin->runAction(Sequence::create(
        platform::EaseElasticInOut::create(MoveTo::create(1.0f, m_dustbinHome), 0.3f),
        CallFunc::create([this] {
            for (Sprite* piece : m_trash) piece->setOpacity(kReady);
        })));
}

void FridgeCleanPopupV3::beganTrash(Vec2 gp) {
    for (int n = 1; n <= kTrashCount; ++n) {
        Sprite* piece = m_trash[n - 1];
        if (!piece->getBoundingBox().containsPoint(gp) || !piece->isVisible() || !isReady(piece))
            continue;
        play("Tap Button.mp3");
        m_draggedTrash = n;
        piece->setLocalZOrder(10);
        piece->setTag(kDragged);
        m_arrowHint->setVisible(true);
        hideAllIndicators();
        return;
    }
}

void FridgeCleanPopupV3::movedTrash(Vec2 gp) {
    const int n = m_draggedTrash;
    Sprite* piece = m_trash[n - 1];
    if (!isDragged(piece)) return;
    piece->setPosition(gp.x, gp.y + kTrashLift);
    if (!piece->getBoundingBox().intersectsRect(m_arrowHint->getBoundingBox())) return;
    play("put in dust bin.mp3");
    piece->setTag(kNotDragged);
    piece->setPosition(kParked);
    piece->setVisible(false);
    m_arrowHint->setVisible(false);
    showTrashIndicators();
    m_binCopies[n - 1]->runAction(Sequence::create(
        platform::Show::create(), MoveBy::create(0, {0, 100}),
        Spawn::create(platform::JumpBy::create(0.3f, {0, 0}, 50, 1), RotateBy::create(0.3f, 360)),
        MoveTo::create(0.3f, kBinCopyPlace[n - 1]), platform::Hide::create(),
        CallFunc::create([this] { binLanding(); })));
}

void FridgeCleanPopupV3::binLanding() {
    m_dustbin->runAction(Sequence::create(ScaleTo::create(0.15f, 0.98f, 1.05f),
                                          ScaleTo::create(0.15f, 1.05f, 0.98f),
                                          ScaleTo::create(0.15f, 1.0f, 1.0f)));
    praiseAt(m_dustbin->getPosition());
    if (++m_progress != kTrashCount) return;
    Random_Vocal();
    m_dustbin->runAction(Sequence::create(
        DelayTime::create(1.0f), CallFunc::create([this] {
            play("Panel Exit.mp3");
            m_progress = 0;
        }),
        platform::EaseBackIn::create(MoveTo::create(0.5f, m_dustbinHome + kDustbinExitShift)),
        CallFunc::create([this] { enterTowel(); })));
}

void FridgeCleanPopupV3::endedTrash() {
    Sprite* piece = m_trash[m_draggedTrash - 1];
    if (!isDragged(piece)) return;
    piece->setTag(kNotDragged);
    piece->setLocalZOrder(1);
    piece->setPosition(kTrashHome[m_draggedTrash - 1]);
    m_arrowHint->setVisible(false);
    showTrashIndicators();
}

// ---------------------------------------------------------------------------------------------
// Towel

void FridgeCleanPopupV3::enterTowel() {
    m_task = Task::Towel;
    play("Tool Entry & Exit 1.mp3");
    m_towel->runAction(
        Sequence::create(platform::EaseBackInOut::create(MoveTo::create(1.0f, m_towelHome)),
                         CallFunc::create([this] { m_towel->setOpacity(kReady); })));
}

void FridgeCleanPopupV3::beganTowel(Vec2 gp) {
    if (!m_towel->getBoundingBox().containsPoint(gp) || !isReady(m_towel)) return;
    play("Tap Button.mp3");
    m_towel->setTag(kDragged);
    m_towel->stopAllActions();
    m_towel->setScale(1);
    for (int i = 1; i <= kDustCount; ++i) {
        if (m_dustSpots[i - 1]->getOpacity() != kCleared) showIndicator(i, kDustPlace[i - 1], 0);
    }
}

void FridgeCleanPopupV3::movedTowel(Vec2 gp) {
    if (!isDragged(m_towel)) return;
    const Vec2 place{gp.x, gp.y + kToolLift};
    m_hitSprite->setPosition(place);
    m_towel->setPosition(place);
    m_dustParticle->setPosition(place);
    for (int i = 1; i <= kDustCount; ++i) {
        Sprite* spot = m_dustSpots[i - 1];
        if (!spot->getBoundingBox().intersectsRect(m_hitSprite->getBoundingBox())) continue;
        if (spot->getOpacity() < kWornOut) continue;
        if (m_dustParticle->getNumberOfRunningActions() == 0) {
            m_dustParticle->runAction(DelayTime::create(0.8f));
            m_dustParticle->resetSystem();
        }
        hideIndicator(i);
        if (m_hitSprite->getNumberOfRunningActions() == 0) {  // the rub sound's gate
            m_hitSprite->runAction(DelayTime::create(0.8f));
            play("towel rub.mp3");
        }
        spot->setOpacity(static_cast<std::uint8_t>(spot->getOpacity() - 1));
        if (spot->getOpacity() > kWornOut) continue;
        praiseAt(spot->getPosition());
        spot->setOpacity(kCleared);  // stays where it is
        if (++m_progress != kDustCount) continue;
        Random_Vocal();
        m_towel->setTag(kNotDragged);
        m_towel->setOpacity(kWaiting);
        m_towel->runAction(Sequence::create(
            DelayTime::create(0.5f), CallFunc::create([] { play("Panel Exit.mp3"); }),
            platform::EaseBackIn::create(MoveBy::create(0.5f, kOffscreenShift)),
            CallFunc::create([this] {
                m_progress = 0;
                m_task = Task::Vegetables;
                VegetableCome();
            })));
    }
}

void FridgeCleanPopupV3::endedTowel() {
    if (!isDragged(m_towel)) return;
    hideAllIndicators();
    m_towel->setTag(kNotDragged);
    m_towel->setPosition(m_towelHome);
    m_towel->runAction(pulse(0.9f));
    m_hitSprite->setPosition(kParked);
}

// ---------------------------------------------------------------------------------------------
// Vegetables

void FridgeCleanPopupV3::VegetableCome() {
    Sprite* vegetable = currentVegetable();
    if (vegetable == nullptr) return;
    play("Tool Entry & Exit 1.mp3");
    vegetable->runAction(
        Sequence::create(platform::EaseBackInOut::create(MoveTo::create(0.5f, m_vegetableHome)),
                         CallFunc::create([vegetable] { vegetable->setOpacity(kReady); })));
}

void FridgeCleanPopupV3::beganVegetable(Vec2 gp) {
    Sprite* vegetable = currentVegetable();
    if (vegetable == nullptr) return;
    if (!vegetable->getBoundingBox().containsPoint(gp) || !isReady(vegetable)) return;
    play("Tap Button.mp3");
    vegetable->setLocalZOrder(10);
    vegetable->setTag(kDragged);
    vegetable->stopAllActions();
    vegetable->setScale(1);
    m_silhouettes[m_popupStep - 1]->setVisible(true);
}

void FridgeCleanPopupV3::movedVegetable(Vec2 gp) {
    Sprite* vegetable = currentVegetable();
    if (vegetable == nullptr || !isDragged(vegetable)) return;
    const Vec2 place{gp.x, gp.y + kToolLift};
    vegetable->setPosition(place);
    m_hitSprite->setPosition(place);
    Sprite* shadow = m_silhouettes[m_popupStep - 1];
    if (!m_hitSprite->getBoundingBox().intersectsRect(shadow->getBoundingBox())) return;
    vegetable->setTag(kNotDragged);
    vegetable->setOpacity(kWaiting);
    vegetable->setPosition(kParked);
    shadow->stopAllActions();
    shadow->setColor(platform::Color3B::WHITE);
    shadow->runAction(Sequence::create(ScaleTo::create(0.3f, 1.05f), ScaleTo::create(0.3f, 1)));
    praiseAt(shadow->getPosition());
    Random_Vocal();
    ++m_popupStep;
    if (m_popupStep <= kVegetableCount) {
        VegetableCome();
    } else {
        finish();
    }
}

void FridgeCleanPopupV3::endedVegetable() {
    Sprite* vegetable = currentVegetable();
    if (vegetable == nullptr || !isDragged(vegetable)) return;
    vegetable->setTag(kNotDragged);
    m_background->runAction(DelayTime::create(0.7f));
    m_silhouettes[m_popupStep - 1]->setVisible(false);
    play("Tool Entry & Exit 1.mp3");
    vegetable->runAction(
        Sequence::create(MoveTo::create(0.3f, m_vegetableHome),
                         CallFunc::create([vegetable] { vegetable->runAction(pulse(0.9f)); })));
}

void FridgeCleanPopupV3::finish() {
    m_task = Task::Ending;
    play("cheer.mp3");
    m_fallingStar->resetSystem();
    m_background->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] {
                                                 Director* director = Director::getInstance();
                                                 // Only while this scene is still on top: home
                                                 // may have replaced it already.
                                                 if (director->getRunningScene() == getScene() &&
                                                     director->getSceneStackDepth() > 1) {
                                                     director->popScene();
                                                 }
                                             })));
}
