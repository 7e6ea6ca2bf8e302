#include "game/levels/kitchen_washroom/KitchenClean_View3.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/app/Globals.hpp"
#include "game/levels/kitchen_washroom/FridgeCleanPopupV3.hpp"
#include "game/screens/SettingPanel.hpp"

using platform::CallFunc;
using platform::DelayTime;
using platform::Director;
using platform::FadeTo;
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

// Availability marks (opacity) and drag tags.
constexpr std::uint8_t kReady = 255;
constexpr std::uint8_t kWaiting = 254;
constexpr std::uint8_t kCleared = 0;
constexpr int kDragged = 1;
constexpr int kNotDragged = 0;
constexpr Vec2 kParked{100000, 100000};
constexpr float kMinMoveY = 100;       // a moving finger's y is raised to this first
constexpr float kTrashLift = 60;       // a held trash piece rides this far above the finger
constexpr float kToolLift = 50;        // towel, movable items and the hit sprite
constexpr float kPopupPieceLift = 55;  // tray pipes inside the popup layer
constexpr float kTapSlop = 10;         // a tap ends closer than this to where it began
constexpr float kWornOut = 10;         // a dust spot at or below this opacity is cleared

constexpr Vec2 kTrashHome[] = {{94, 251},  {369, 253}, {405, 401}, {53, 443}, {212, 694},
                               {285, 776}, {305, 703}, {403, 762}, {492, 670}};
constexpr Vec2 kBinCopyPlace[] = {{76, 115}, {69, 114}, {62, 125}, {78, 134}, {77, 134},
                                  {82, 136}, {83, 112}, {82, 136}, {83, 112}};
constexpr Vec2 kDustbinHome{493, 113};
constexpr Vec2 kDustbinExitShift{500, 0};
constexpr Vec2 kOffscreenShift{1000, 0};
constexpr Vec2 kTowelHome{424, 505};
constexpr Vec2 kDustPlace[] = {{587, 674}, {295, 738}, {496, 576}, {492, 669}, {153, 607}};
constexpr Vec2 kFixStart[] = {{228, 248}, {153, 495}};
constexpr Vec2 kFixRest[] = {{223, 288}, {124, 553}};
constexpr Vec2 kMovableHome[] = {{409, 330}, {285, 464}};
constexpr Vec2 kSilhouettePlace[] = {{331, 399}, {147, 374}};
constexpr Vec2 kSlotPlace[] = {{526, 336}, {176, 346}, {426, 967}, {285, 751}, {299, 186}};
constexpr int kSlotZ[] = {0, 1, 0, 0, -1};
constexpr float kCategoryY[] = {774, 654, 534, 414, 294};
constexpr float kPanelX = 579;  // plus three edge insets
constexpr float kPanelY = 532;
constexpr float kMainToolButtonX = 577;  // plus three edge insets
constexpr float kMainToolButtonY = 896;
constexpr Vec2 kFittedPipePlace[] = {{389, 583}, {130, 704}, {376, 680}};
constexpr Vec2 kTrayPipeHome[] = {{166, 394}, {280, 391}, {439, 389}};
constexpr Vec2 kPipelineTriggerPlace{88, 678};
constexpr Vec2 kFridgeTriggerPlace{592, 655};
constexpr Vec2 kSinkPraisePlace{94, 690};
constexpr Vec2 kFridgePraisePlace{606, 609};
constexpr float kPopupParkedRise = 1500;  // the pipeline popup waits this far above
constexpr float kListViewHeight = 590;
constexpr float kListContentHeight = 1200;
constexpr float kFirstDesignY = 1150;  // content units, counted from the bottom
constexpr float kDesignSpacing = 120;
constexpr float kFlyingCopyRise = 300;

constexpr const char* kPraiseClips[] = {"amzing.mp3", "GOOD_JOB.mp3", "owsome.mp3", "perfect.mp3",
                                        "Well_Done.mp3"};

std::string numbered(const char* pattern, int n) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

std::string numbered(const char* pattern, int a, int b) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

unsigned play(const char* sound) {
    return platform::AudioEngine::instance().playEffect(sound);
}

// Mean of the two design factors (1 whenever the design frame matches its orientation).
float layoutScale() {
    const bool portrait = screenSize.width < screenSize.height;
    const float dw = portrait ? 640.0f : 1136.0f;
    const float dh = portrait ? 1136.0f : 640.0f;
    return (screenSize.width / dw + screenSize.height / dh) / 2;
}

// Particles and a few panels are sized for a 768 x 1024 reference frame.
float panelScale() {
    const bool portrait = screenSize.width < screenSize.height;
    const platform::Size win = Director::getInstance()->getWinSize();
    const float a = win.width < win.height ? 768.0f : 1024.0f;
    const float b = win.width > win.height ? 768.0f : 1024.0f;
    return ((portrait ? 640.0f : 1136.0f) / a + (portrait ? 1136.0f : 640.0f) / b) / 2;
}

float panelX() {
    return kPanelX + 3 * LongdeviceScaleXDiff;
}

Sprite* addSprite(platform::Node* parent, const std::string& picture, Vec2 place, int z) {
    Sprite* sprite = Sprite::create(picture);
    sprite->setPosition(place);
    parent->addChild(sprite, z);
    return sprite;
}

platform::ParticleSystem* addParticle(platform::Node* parent, const char* file, Vec2 place, int z,
                                      bool started) {
    platform::ParticleSystem* particle = platform::ParticleSystem::create(file);
    particle->setPosition(place);
    if (!started) {
        particle->setScale(panelScale());
        particle->stopSystem();
    }
    parent->addChild(particle, z);
    return particle;
}

// Scale to `to` and back to 1, half a second each, for ever.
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

platform::Scene* KitchenClean_View3::createScene() {
    auto* layer = platform::createAutoreleased<KitchenClean_View3>();
    if (layer == nullptr) {
        platform::log("KitchenClean_View3: the level layer failed to build");
        return nullptr;
    }
    platform::Scene* scene = platform::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool KitchenClean_View3::init() {
    if (!Layer::init()) return false;
    m_currentTrash = 1;
    m_currentMovable = 1;
    m_popupStep = 1;
    m_fridgeSceneFactory = &FridgeCleanPopupV3::createScene;

    m_settingPanel = platform::createAutoreleased<SettingPanel>();
    if (m_settingPanel != nullptr) addChild(m_settingPanel, 20);

    m_gameLayer = platform::Layer::create();
    m_gameLayer->setPosition(GameLayerPositionX, GameLayerPositionY);
    m_gameLayer->setScale(layoutScale());
    addChild(m_gameLayer, 0);

    buildRoom();
    buildDustbin();
    buildPanels();
    buildPipelinePopup();
    buildHintsAndParticles();

    scheduleOnce([this](float) { ViewStart(); }, 1.0f, "ViewStart");

    m_blackStrip = Sprite::create("DDBlack_Part.png");
    m_blackStrip->setAnchorPoint({0.5f, 1.0f});
    m_blackStrip->setPosition(320 * ViewResolutionSize.width / screenSize.width, 0);
    addChild(m_blackStrip, 10);

    registerListeners();
    return true;
}

void KitchenClean_View3::buildRoom() {
    m_background = addSprite(m_gameLayer, "V3_Background.png", {320, 568}, 0);
    m_background->runAction(DelayTime::create(3.0f));  // the first busy lock
    m_bgParticle = addParticle(m_gameLayer, "BGParticle.plist", {320, 568}, 0, true);
    m_sinkWater = addSprite(m_gameLayer, "V3_GendyWater.png", {90, 674}, 0);
    m_dripParticle = addParticle(m_gameLayer, "V3_GendyNulWaterPart.plist", {128, 758}, 0, true);
    for (int c = 1; c <= kCategoryCount; ++c) {
        Sprite* slot = addSprite(m_gameLayer, numbered("V3_UseItms_%d_1.png", c), kSlotPlace[c - 1],
                                 kSlotZ[c - 1]);
        slot->setOpacity(kWaiting);
        m_decorationSlots[c - 1] = slot;
    }
    m_table = addSprite(m_gameLayer, "V3_Table.png", {190, 193}, 0);
    for (int n = 1; n <= kDustCount; ++n) {
        m_dustSpots[n - 1] =
            addSprite(m_gameLayer, numbered("V3_TowelDust_%d.png", n), kDustPlace[n - 1], 1);
    }
    for (int n = 1; n <= kTrashCount; ++n) {
        Sprite* piece =
            addSprite(m_gameLayer, numbered("V3_DustbinItn_%d.png", n), kTrashHome[n - 1], 1);
        piece->setOpacity(kWaiting);
        m_trash[n - 1] = piece;
    }
    m_plate = addSprite(m_gameLayer, "V3_Plat.png", {156, 359}, 1);
    for (int k = 1; k <= 2; ++k) {
        Sprite* item =
            addSprite(m_gameLayer, numbered("V3_TapItm_%d_2.png", k), kFixStart[k - 1], 1);
        item->setOpacity(kWaiting);
        item->setRotation(90);
        m_fixItems[k - 1] = item;
    }
    m_bowl = addSprite(m_gameLayer, "V3_Bowl.png", {331, 383}, 1);
    for (int t = 1; t <= 2; ++t) {
        Sprite* item =
            addSprite(m_gameLayer, numbered("V3_MoveItm_%d.png", t), kMovableHome[t - 1], 1);
        item->setOpacity(kWaiting);
        m_movableItems[t - 1] = item;
    }
    for (int t = 1; t <= 2; ++t) {
        Sprite* shadow =
            addSprite(m_gameLayer, numbered("V3_MoveItm_%d.png", t), kSilhouettePlace[t - 1], 1);
        shadow->setVisible(false);
        shadow->runAction(
            RepeatForever::create(Sequence::create(platform::TintTo::create(0.5f, 10, 10, 10),
                                                   platform::TintTo::create(0.5f, 100, 100, 100))));
        m_silhouettes[t - 1] = shadow;
    }
    m_towel = addSprite(m_gameLayer, "V1_Towel.png", kTowelHome + kOffscreenShift, 5);
    m_towel->setOpacity(kWaiting);
    m_towel->runAction(pulse(1.1f));
    m_whiteDust = addParticle(m_gameLayer, "WhiteDustParticle.plist", kParked, 5, false);
}

void KitchenClean_View3::buildDustbin() {
    m_dustbin = addSprite(m_gameLayer, "Dustbin_1.png", kDustbinHome + kOffscreenShift, 10);
    for (int n = 1; n <= kTrashCount; ++n) {
        Sprite* copy =
            addSprite(m_dustbin, numbered("V3_DustbinItn_%d.png", n), kBinCopyPlace[n - 1], 0);
        copy->setVisible(false);
        m_binCopies[n - 1] = copy;
    }
    const platform::Size bin = m_dustbin->getContentSize();
    m_dustbinRim = addSprite(m_dustbin, "Dustbin_2.png", {bin.width / 2, bin.height / 2}, 0);

    // The two hidden tap areas: "Dummy.png" blown up 7 times, the fridge's 25 times as tall.
    m_pipelineTrigger = addSprite(m_gameLayer, "Dummy.png", kPipelineTriggerPlace, 15);
    m_pipelineTrigger->setScale(7);
    m_pipelineTrigger->setOpacity(kWaiting);
    m_pipelineTrigger->setVisible(false);
    m_fridgeTrigger = addSprite(m_gameLayer, "Dummy.png", kFridgeTriggerPlace, 15);
    m_fridgeTrigger->setScale(7);
    m_fridgeTrigger->setScaleY(25);
    m_fridgeTrigger->setOpacity(kWaiting);
    m_fridgeTrigger->setVisible(false);
}

void KitchenClean_View3::buildPanels() {
    m_mainToolButton =
        addSprite(m_gameLayer, "MainToolButton_3.png",
                  {kMainToolButtonX + 3 * LongdeviceScaleXDiff, kMainToolButtonY}, 15);
    m_mainToolButton->setVisible(false);
    m_mainToolButton->runAction(pulse(0.9f));
    m_sidePanel = addSprite(m_gameLayer, "SidePanel.png", {panelX(), kPanelY}, 15);
    m_sidePanel->setScaleX(0);
    for (int c = 1; c <= kCategoryCount; ++c) {
        Sprite* thumb = addSprite(m_gameLayer, numbered("V3_MainPanelThumb_%d.png", c),
                                  {panelX(), kCategoryY[c - 1]}, 15);
        thumb->setVisible(false);
        m_categoryThumbs[c - 1] = thumb;
    }
    m_subPanel = addSprite(m_gameLayer, "SidePanel.png", {panelX() + 1000, kPanelY}, 15);
    const float width = m_subPanel->getContentSize().width;
    m_designList = platform::ScrollView::create({width, kListViewHeight});
    m_designList->setDirection(platform::ScrollView::Direction::Vertical);
    m_designList->setAnchorPoint({0, 0});
    m_designList->setPosition(0, 10);
    m_designList->setContentSize({width - 20, kListContentHeight});
    m_designList->setTouchEnabled(false);
    m_subPanel->addChild(m_designList);
    m_designList->setContentOffsetInDuration({0, -(kListContentHeight - kListViewHeight)}, 1.0f);
    const float contentWidth = m_designList->getContentSize().width;
    for (int n = 1; n <= kDesignCount; ++n) {
        Sprite* thumb = Sprite::create(numbered("V2_SubThumb_1_%d.png", n));
        thumb->setPosition(contentWidth / 2 + 10, kFirstDesignY - kDesignSpacing * float(n - 1));
        m_designList->addChild(thumb);
        m_designThumbs[n - 1] = thumb;
    }
}

void KitchenClean_View3::buildPipelinePopup() {
    m_popupLayer = platform::Layer::create();
    m_popupLayer->setPosition(GameLayerPositionX, GameLayerPositionY + kPopupParkedRise);
    m_popupLayer->setScale(layoutScale());
    addChild(m_popupLayer, 0);
    m_dimmer = addSprite(m_popupLayer, "Transprant.png", {320, 568}, 0);
    m_dimmer->setOpacity(0);
    addSprite(m_popupLayer, "V3_Gendi_Bg.png", {318, 577}, 0);
    addSprite(m_popupLayer, "V3_Gendi_PipeLine.png", {314, 647}, 0);
    for (int k = 1; k <= kPipeCount; ++k) {
        m_fittedPipes[k - 1] = addSprite(m_popupLayer, numbered("V3_Gendi_setPipe_%d.png", k),
                                         kFittedPipePlace[k - 1], 0);
    }
    for (int k = 1; k <= kPipeCount; ++k) {
        Sprite* pipe = addSprite(m_popupLayer, numbered("V3_Gendi_PnlPipe_%d.png", k),
                                 kTrayPipeHome[k - 1], 0);
        pipe->setScale(0);
        pipe->setOpacity(kWaiting);
        m_trayPipes[k - 1] = pipe;
    }
}

void KitchenClean_View3::buildHintsAndParticles() {
    m_hitSprite = addSprite(m_gameLayer, "Dummy.png", kParked, -20);
    m_hitSprite->setVisible(false);
    for (int n = 1; n <= kIndicatorCount; ++n) {
        Sprite* indicator = addSprite(m_gameLayer, "round_Indicator.png", {0, 0}, 25);
        indicator->setVisible(false);
        m_indicators[n - 1] = indicator;
    }
    for (int n = 1; n <= kTrashCount; ++n) startIndicator(n, kTrashHome[n - 1], 2.0f);

    m_arrowHint = addSprite(m_gameLayer, "common_ArrowIndication.png", {493, 235}, 10);
    m_arrowHint->setVisible(false);
    m_arrowHint->runAction(RepeatForever::create(Sequence::create(
        Spawn::create(ScaleTo::create(0.5f, 0.7f), MoveBy::create(0.5f, {0, -30})),
        Spawn::create(ScaleTo::create(0.5f, 1.0f), MoveBy::create(0.5f, {0, 30})))));

    m_tapHint = addSprite(m_gameLayer, "head_click1.png", {371, 919}, 10);
    m_tapHint->setVisible(false);
    platform::Animation* frames = platform::Animation::create();
    frames->addSpriteFrameWithFile("head_click1.png");
    frames->addSpriteFrameWithFile("head_click2.png");
    frames->setDelayPerUnit(0.5f);
    m_tapHint->runAction(RepeatForever::create(platform::Animate::create(frames)));

    m_praiseParticle = addParticle(m_gameLayer, "toolComplete.plist", {320, 550}, 30, false);
    m_praiseParticle->setGlobalZOrder(5);
    m_fallingStar = addParticle(m_gameLayer, "fallingstar.plist", {320, 1068}, 30, false);
}

void KitchenClean_View3::registerListeners() {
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

void KitchenClean_View3::onKeyReleased(platform::KeyCode, platform::Event*) {
    // The back key does nothing inside a level.
}

// ---------------------------------------------------------------------------------------------
// Shared helpers

void KitchenClean_View3::Random_Vocal() {
    platform::AudioEngine& audio = platform::AudioEngine::instance();
    audio.stopEffect(m_lastPraiseClip);
    const int clip = platform::randomInt(1, 5);
    m_lastPraiseClip = audio.playEffect(kPraiseClips[clip - 1]);
}

void KitchenClean_View3::praiseAt(Vec2 place) {
    play("PARTICLE1.mp3");
    m_praiseParticle->setPosition(place);
    m_praiseParticle->resetSystem();
}

void KitchenClean_View3::startIndicator(int n, Vec2 place, float delay) {
    Sprite* indicator = m_indicators[n - 1];
    indicator->stopAllActions();  // a second start must not double its speed
    indicator->setPosition(place);
    const float turn = n % 2 == 1 ? 360.0f : -360.0f;  // odd clockwise, even counter-clockwise
    indicator->runAction(Sequence::create(
        DelayTime::create(delay), platform::Show::create(), CallFunc::create([indicator, turn] {
            indicator->runAction(RepeatForever::create(RotateBy::create(4.5f, turn)));
        })));
}

void KitchenClean_View3::stopIndicator(int n) {
    m_indicators[n - 1]->stopAllActions();
    m_indicators[n - 1]->setVisible(false);
}

void KitchenClean_View3::stopAllIndicators() {
    for (int n = 1; n <= kIndicatorCount; ++n) stopIndicator(n);
}

bool KitchenClean_View3::isBusy() const {
    return m_background->getNumberOfRunningActions() > 0;
}

void KitchenClean_View3::lockFor(float seconds) {
    m_background->runAction(DelayTime::create(seconds));
}

Vec2 KitchenClean_View3::glPoint(platform::Touch* touch) const {
    return Director::getInstance()->convertToGL(touch->getLocationInView());
}

// ---------------------------------------------------------------------------------------------
// Touch routing

bool KitchenClean_View3::onTouchBegan(platform::Touch* touch, platform::Event*) {
    if (isBusy()) return true;
    const Vec2 gl = glPoint(touch);
    m_touchPoint = convertToNodeSpace(gl);
    m_beginPoint = m_touchPoint;
    const Vec2 gp = m_gameLayer->convertToNodeSpace(gl);
    if (m_popupOpen) {
        beganTrayPipe(m_popupLayer->convertToNodeSpace(gl));
        return true;
    }
    switch (m_task) {
        case Task::Start:
            break;
        case Task::Trash:
            beganTrash(gp);
            break;
        case Task::Towel:
            beganTowel(gp);
            break;
        case Task::FixByTap:
            beganFixByTap(gp);
            break;
        case Task::MovableItems:
            beganMovableItem(gp);
            break;
        case Task::Pipeline:
            beganPipelineTrigger(gp);
            break;
        case Task::Fridge:
            beganFridgeTrigger(gp);
            break;
        case Task::Decoration:
            beganCategory(gp);
            beganMainToolButton(gp);
            break;
    }
    return true;
}

void KitchenClean_View3::onTouchMoved(platform::Touch* touch, platform::Event*) {
    const Vec2 gl = glPoint(touch);
    m_touchPoint = convertToNodeSpace(gl);
    if (m_popupOpen) {
        movedTrayPipe(m_popupLayer->convertToNodeSpace(gl));
        return;
    }
    Vec2 gp = m_gameLayer->convertToNodeSpace(gl);
    gp.y = std::max(gp.y, kMinMoveY);
    switch (m_task) {
        case Task::Trash:
            movedTrash(gp);
            break;
        case Task::Towel:
            movedTowel(gp);
            break;
        case Task::MovableItems:
            movedMovableItem(gp);
            break;
        default:
            break;
    }
}

void KitchenClean_View3::onTouchEnded(platform::Touch* touch, platform::Event*) {
    m_touchPoint = convertToNodeSpace(glPoint(touch));
    if (m_popupOpen) {
        endedTrayPipe();
        return;
    }
    switch (m_task) {
        case Task::Trash:
            endedTrash();
            break;
        case Task::Towel:
            endedTowel();
            break;
        case Task::MovableItems:
            endedMovableItem();
            break;
        case Task::Decoration:
            endedDesignTap(touch);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Trash

void KitchenClean_View3::ViewStart() {
    m_task = Task::Trash;
    m_dustbin->runAction(Sequence::create(
        platform::EaseElasticInOut::create(MoveTo::create(1.0f, kDustbinHome), 0.3f),
        CallFunc::create([this] {
            for (Sprite* piece : m_trash) piece->setOpacity(kReady);
        })));
}

void KitchenClean_View3::beganTrash(Vec2 gp) {
    for (int n = 1; n <= kTrashCount; ++n) {
        Sprite* piece = m_trash[n - 1];
        if (!piece->getBoundingBox().containsPoint(gp) || !piece->isVisible() || !isReady(piece))
            continue;
        play("Tap Button.mp3");
        m_currentTrash = n;
        piece->setLocalZOrder(10);
        piece->setTag(kDragged);
        m_arrowHint->setVisible(true);
        stopAllIndicators();
        return;
    }
}

void KitchenClean_View3::movedTrash(Vec2 gp) {
    const int n = m_currentTrash;
    Sprite* piece = m_trash[n - 1];
    if (!isDragged(piece)) return;
    piece->setPosition(gp.x, gp.y + kTrashLift);
    if (!piece->getBoundingBox().intersectsRect(m_arrowHint->getBoundingBox())) return;
    play("put in dust bin.mp3");
    piece->setTag(kNotDragged);
    piece->setPosition(kParked);
    piece->setVisible(false);
    m_arrowHint->setVisible(false);
    for (int m = 1; m <= kTrashCount; ++m) {
        if (m_trash[m - 1]->isVisible()) startIndicator(m, m_trash[m - 1]->getPosition(), 0.2f);
    }
    Sprite* copy = m_binCopies[n - 1];
    copy->runAction(Sequence::create(
        platform::Show::create(), MoveBy::create(0, {0, 100}),
        Spawn::create(platform::JumpBy::create(0.3f, {0, 0}, 50, 1), RotateBy::create(0.3f, 360)),
        MoveTo::create(0.3f, kBinCopyPlace[n - 1]), platform::Hide::create(),
        CallFunc::create([this] { binStep(); })));
}

void KitchenClean_View3::binStep() {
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
        platform::EaseBackIn::create(MoveTo::create(0.5f, kDustbinHome + kDustbinExitShift)),
        CallFunc::create([this] {
            for (Sprite* copy : m_binCopies) copy->setVisible(false);
            enterTowel();
        })));
}

void KitchenClean_View3::endedTrash() {
    Sprite* piece = m_trash[m_currentTrash - 1];
    if (!isDragged(piece)) return;
    piece->setTag(kNotDragged);
    piece->setLocalZOrder(1);
    piece->setPosition(kTrashHome[m_currentTrash - 1]);
    m_arrowHint->setVisible(false);
    for (int m = 1; m <= kTrashCount; ++m) {
        if (m_trash[m - 1]->isVisible()) startIndicator(m, m_trash[m - 1]->getPosition(), 0.2f);
    }
}

// ---------------------------------------------------------------------------------------------
// Towel

void KitchenClean_View3::enterTowel() {
    m_task = Task::Towel;
    play("Tool Entry & Exit 1.mp3");
    m_towel->runAction(
        Sequence::create(platform::EaseBackInOut::create(MoveTo::create(1.0f, kTowelHome)),
                         FadeTo::create(0, kReady)));
}

void KitchenClean_View3::beganTowel(Vec2 gp) {
    if (!m_towel->getBoundingBox().containsPoint(gp) || !isReady(m_towel)) return;
    play("Tap Button.mp3");
    m_towel->setTag(kDragged);
    m_towel->stopAllActions();
    m_towel->setScale(1);
    for (int n = 1; n <= kDustCount; ++n) {
        if (m_dustSpots[n - 1]->getOpacity() != kCleared) startIndicator(n, kDustPlace[n - 1]);
    }
}

void KitchenClean_View3::movedTowel(Vec2 gp) {
    if (!isDragged(m_towel)) return;
    const Vec2 place{gp.x, gp.y + kToolLift};
    m_hitSprite->setPosition(place);
    m_towel->setPosition(place);
    m_whiteDust->setPosition(place);
    for (int n = 1; n <= kDustCount; ++n) {
        Sprite* spot = m_dustSpots[n - 1];
        if (!spot->getBoundingBox().intersectsRect(m_hitSprite->getBoundingBox())) continue;
        if (spot->getOpacity() < kWornOut) continue;
        if (m_whiteDust->getNumberOfRunningActions() == 0) {
            m_whiteDust->runAction(DelayTime::create(0.8f));
            m_whiteDust->resetSystem();
        }
        stopIndicator(n);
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
            CallFunc::create([this] { enterFixByTap(); })));
    }
}

void KitchenClean_View3::endedTowel() {
    if (!isDragged(m_towel)) return;
    stopAllIndicators();
    m_towel->setTag(kNotDragged);
    m_towel->setPosition(kTowelHome);
    m_hitSprite->setPosition(kParked);
    m_towel->runAction(pulse(0.9f));
}

// ---------------------------------------------------------------------------------------------
// Fix-by-tap items

void KitchenClean_View3::enterFixByTap() {
    m_task = Task::FixByTap;
    m_progress = 0;
    for (int k = 1; k <= 2; ++k) {
        startIndicator(k, m_fixItems[k - 1]->getPosition());
        m_fixItems[k - 1]->setOpacity(kReady);
    }
}

void KitchenClean_View3::beganFixByTap(Vec2 gp) {
    for (int k = 1; k <= 2; ++k) {
        Sprite* item = m_fixItems[k - 1];
        if (!item->getBoundingBox().containsPoint(gp) || !item->isVisible() || !isReady(item))
            continue;
        item->setOpacity(kWaiting);
        stopIndicator(k);
        m_background->runAction(
            Sequence::create(DelayTime::create(0.2f),
                             CallFunc::create([this, item] { praiseAt(item->getPosition()); })));
        play("put sound.mp3");
        item->runAction(Spawn::create(platform::JumpBy::create(0.5f, {0, 0}, 40, 1),
                                      platform::RotateTo::create(0.5f, 0),
                                      MoveTo::create(0.5f, kFixRest[k - 1])));
        if (++m_progress == 2) {
            Random_Vocal();
            m_progress = 0;
            enterMovableItems();
        }
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Movable items

void KitchenClean_View3::enterMovableItems() {
    m_task = Task::MovableItems;
    for (int t = 1; t <= 2; ++t) {
        startIndicator(t, m_movableItems[t - 1]->getPosition());
        m_movableItems[t - 1]->setOpacity(kReady);
    }
}

void KitchenClean_View3::beganMovableItem(Vec2 gp) {
    for (int t = 1; t <= 2; ++t) {
        Sprite* item = m_movableItems[t - 1];
        if (!item->getBoundingBox().containsPoint(gp) || !isReady(item)) continue;
        play("Tap Button.mp3");
        m_currentMovable = t;
        item->setLocalZOrder(10);
        item->setTag(kDragged);
        m_silhouettes[t - 1]->setVisible(true);
        stopIndicator(t);
        return;
    }
}

void KitchenClean_View3::movedMovableItem(Vec2 gp) {
    const int t = m_currentMovable;
    Sprite* item = m_movableItems[t - 1];
    if (!isDragged(item)) return;
    const Vec2 place{gp.x, gp.y + kToolLift};
    item->setPosition(place);
    m_hitSprite->setPosition(place);
    Sprite* shadow = m_silhouettes[t - 1];
    if (!m_hitSprite->getBoundingBox().intersectsRect(shadow->getBoundingBox())) return;
    item->setTag(kNotDragged);
    item->setOpacity(kWaiting);
    item->setPosition(kParked);
    shadow->stopAllActions();
    shadow->setColor(platform::Color3B::WHITE);
    shadow->runAction(Sequence::create(ScaleTo::create(0.3f, 1.05f), ScaleTo::create(0.3f, 1)));
    praiseAt(shadow->getPosition());
    for (int s = 1; s <= 2; ++s) {
        if (!m_silhouettes[s - 1]->isVisible())
            startIndicator(s, m_silhouettes[s - 1]->getPosition());
    }
    if (++m_progress != 2) return;
    m_progress = 0;
    Random_Vocal();
    enterPipeline();
}

void KitchenClean_View3::endedMovableItem() {
    const int t = m_currentMovable;
    Sprite* item = m_movableItems[t - 1];
    if (!isDragged(item)) return;
    item->setTag(kNotDragged);
    lockFor(0.5f);
    m_silhouettes[t - 1]->setVisible(false);
    play("Tool Entry & Exit 1.mp3");
    item->runAction(MoveTo::create(0.3f, kMovableHome[t - 1]));
    for (int s = 1; s <= 2; ++s) {
        if (!m_silhouettes[s - 1]->isVisible())
            startIndicator(s, m_silhouettes[s - 1]->getPosition());
    }
}

// ---------------------------------------------------------------------------------------------
// Pipeline popup

void KitchenClean_View3::enterPipeline() {
    m_task = Task::Pipeline;
    m_tapHint->setPosition(kPipelineTriggerPlace);
    m_tapHint->setVisible(true);
    m_pipelineTrigger->setOpacity(kReady);
}

void KitchenClean_View3::beganPipelineTrigger(Vec2 gp) {
    if (!m_pipelineTrigger->getBoundingBox().containsPoint(gp) || !isReady(m_pipelineTrigger))
        return;
    m_pipelineTrigger->setOpacity(kWaiting);
    play("Tap Button.mp3");
    m_tapHint->setVisible(false);
    scheduleOnce([this](float) { pipeLinePopupOpn(); }, 0.5f, "pipeLinePopupOpn");
}

void KitchenClean_View3::pipeLinePopupOpn() {
    m_background->runAction(Sequence::create(DelayTime::create(0.5f),
                                             CallFunc::create([this] { pipelineOpeningStep(); })));
}

void KitchenClean_View3::pipelineOpeningStep() {
    play("Panel Entry.mp3");
    m_popupLayer->runAction(
        Sequence::create(platform::EaseBackIn::create(
                             MoveTo::create(0.5f, {GameLayerPositionX, 3 * LongdeviceScaleYDiff})),
                         CallFunc::create([this] { pipelineArrivalStep(); })));
}

void KitchenClean_View3::pipelineArrivalStep() {
    m_dimmer->runAction(FadeTo::create(1.0f, 255));
    m_popupOpen = true;
    play("Tool Entry & Exit 1.mp3");
    for (int k = 1; k <= kPipeCount; ++k) {
        Sprite* pipe = m_fittedPipes[k - 1];
        pipe->runAction(Sequence::create(
            Spawn::create(RotateBy::create(0.5f, 360), MoveTo::create(0.5f, kTrayPipeHome[k - 1])),
            CallFunc::create([this] { trayStep(); }), platform::Hide::create(),
            MoveTo::create(0, kFittedPipePlace[k - 1])));
    }
}

void KitchenClean_View3::trayStep() {
    // The three fitted pipes land on the same frame; the tray pipes grow once.
    for (Sprite* pipe : m_trayPipes) {
        pipe->stopAllActions();
        pipe->runAction(Sequence::create(platform::EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)),
                                         FadeTo::create(0, kReady)));
    }
}

void KitchenClean_View3::beganTrayPipe(Vec2 pp) {
    for (int k = 1; k <= kPipeCount; ++k) {
        Sprite* pipe = m_trayPipes[k - 1];
        if (!pipe->getBoundingBox().containsPoint(pp) || !isReady(pipe)) continue;
        play("Tap Button.mp3");
        for (Sprite* other : m_trayPipes) {
            other->setOpacity(kReady);
            other->stopAllActions();
            other->setScale(1);
        }
        m_popupStep = k;
        lockFor(0.5f);
        pipe->setTexture(numbered("V3_Gendi_setPipe_%d.png", k));
        pipe->setTag(kDragged);
        return;
    }
}

void KitchenClean_View3::movedTrayPipe(Vec2 pp) {
    const int k = m_popupStep;
    Sprite* pipe = m_trayPipes[k - 1];
    if (!isDragged(pipe)) return;
    pipe->setPosition(pp.x, pp.y + kPopupPieceLift);
    Sprite* fitted = m_fittedPipes[k - 1];
    if (!pipe->getBoundingBox().intersectsRect(fitted->getBoundingBox())) return;
    pipe->setTag(kNotDragged);
    pipe->setOpacity(kWaiting);
    pipe->setPosition(kParked);
    fitted->stopAllActions();
    fitted->setVisible(true);
    lockFor(2.2f);
    // The pipe is taken now: the lock ends before the praise, and a second pipe may be picked
    // in between, which changes the popup step.
    fitted->runAction(Sequence::create(ScaleTo::create(0.5f, 1.1f), RotateBy::create(1.0f, 360),
                                       RotateBy::create(0.5f, 360), RotateBy::create(0.4f, 360),
                                       ScaleTo::create(0.3f, 1.0f),
                                       CallFunc::create([this, k] { fittedStep(k); })));
}

void KitchenClean_View3::fittedStep(int pipe) {
    praiseAt(m_fittedPipes[pipe - 1]->getPosition());
    if (++m_progress != kPipeCount) return;
    m_progress = 0;
    Random_Vocal();
    m_background->runAction(Sequence::create(DelayTime::create(1.0f),
                                             CallFunc::create([this] { pipelineClosingStep(); })));
}

void KitchenClean_View3::pipelineClosingStep() {
    play("close_popup.mp3");
    m_popupLayer->runAction(
        Sequence::create(platform::EaseBackIn::create(MoveTo::create(0.5f, {0, kPopupParkedRise})),
                         CallFunc::create([this] {
                             m_popupOpen = false;
                             praiseAt(kSinkPraisePlace);
                             m_sinkWater->runAction(FadeTo::create(0.5f, 0));
                             m_dripParticle->stopSystem();
                             enterFridge();
                         })));
}

void KitchenClean_View3::endedTrayPipe() {
    const int k = m_popupStep;
    Sprite* pipe = m_trayPipes[k - 1];
    if (!isDragged(pipe)) return;
    pipe->setTag(kNotDragged);
    lockFor(0.6f);
    pipe->setTexture(numbered("V3_Gendi_PnlPipe_%d.png", k));
    pipe->runAction(platform::EaseBackIn::create(MoveTo::create(0.5f, kTrayPipeHome[k - 1])));
}

// ---------------------------------------------------------------------------------------------
// Fridge

void KitchenClean_View3::enterFridge() {
    m_task = Task::Fridge;
    m_tapHint->setPosition(kFridgeTriggerPlace);
    m_tapHint->setVisible(true);
    m_fridgeTrigger->setOpacity(kReady);
}

void KitchenClean_View3::beganFridgeTrigger(Vec2 gp) {
    if (!m_fridgeTrigger->getBoundingBox().containsPoint(gp) || !isReady(m_fridgeTrigger)) return;
    m_fridgeTrigger->setOpacity(kWaiting);
    play("Tap Button.mp3");
    m_tapHint->setVisible(false);
    // The level is paused while the fridge scene covers it, so the praise and the side panel
    // follow only after that scene has popped itself.
    m_background->runAction(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { pushFridgeScene(); }),
                         DelayTime::create(1.0f), CallFunc::create([this] {
                             praiseAt(kFridgePraisePlace);
                             Random_Vocal();
                         }),
                         DelayTime::create(0.5f), CallFunc::create([this] { openSidePanel(); })));
}

void KitchenClean_View3::pushFridgeScene() {
    platform::Scene* fridge = m_fridgeSceneFactory != nullptr ? m_fridgeSceneFactory() : nullptr;
    if (fridge == nullptr) {
        platform::log("KitchenClean_View3: the fridge scene failed to build; skipping it");
        return;
    }
    Director::getInstance()->pushScene(fridge);
}

// ---------------------------------------------------------------------------------------------
// Decoration and completion

void KitchenClean_View3::openSidePanel() {
    m_task = Task::Decoration;
    m_sidePanel->runAction(
        Sequence::create(DelayTime::create(1.0f), CallFunc::create([] { play("Panel Entry.mp3"); }),
                         platform::EaseBackOut::create(ScaleTo::create(0.5f, 1.0f, 1.0f)),
                         CallFunc::create([this] { showCategoryThumbnails(false); })));
}

void KitchenClean_View3::showCategoryThumbnails(bool withEntrySound) {
    for (int c = 1; c <= kCategoryCount; ++c) {
        Sprite* thumb = m_categoryThumbs[c - 1];
        thumb->setVisible(true);
        const Vec2 place{panelX(), kCategoryY[c - 1]};
        if (withEntrySound) {
            thumb->runAction(
                Sequence::create(DelayTime::create(0.2f * float(c)),
                                 CallFunc::create([] { play("Tool Entry & Exit 1.mp3"); }),
                                 MoveTo::create(0.3f, place), FadeTo::create(0.5f, kReady)));
        } else {
            thumb->runAction(Sequence::create(DelayTime::create(0.2f * float(c)),
                                              MoveTo::create(0.3f, place),
                                              FadeTo::create(0.5f, kReady)));
        }
    }
}

void KitchenClean_View3::beganCategory(Vec2 gp) {
    for (int c = 1; c <= kCategoryCount; ++c) {
        Sprite* chosen = m_categoryThumbs[c - 1];
        if (!chosen->getBoundingBox().containsPoint(gp) || !isReady(chosen) || !chosen->isVisible())
            continue;
        m_chosenCategory = c;
        play("Tap Button.mp3");
        const Vec2 gather = chosen->getPosition();
        for (Sprite* thumb : m_categoryThumbs) {
            thumb->setOpacity(kWaiting);
            thumb->runAction(
                Sequence::create(DelayTime::create(0.1f * float(c)), MoveTo::create(0.3f, gather)));
        }
        for (Sprite* design : m_designThumbs) {
            design->setOpacity(kReady);
            design->stopAllActions();
            design->setRotation(0);
        }
        m_sidePanel->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] {
                                                    for (Sprite* thumb : m_categoryThumbs)
                                                        thumb->setVisible(false);
                                                }),
                                                ScaleTo::create(0.3f, 0.0f, 1.0f)));
        m_background->runAction(Sequence::create(DelayTime::create(1.0f),
                                                 CallFunc::create([this] { SubPanelcome(); }),
                                                 DelayTime::create(2.0f)));
        return;
    }
}

void KitchenClean_View3::SubPanelcome() {
    m_designList->setTouchEnabled(false);
    m_designList->setContentOffsetInDuration({0, -(kListContentHeight - kListViewHeight)}, 1.0f);
    for (int n = 1; n <= kDesignCount; ++n) {
        m_designThumbs[n - 1]->setTexture(numbered("V3_SubThumb_%d_%d.png", m_chosenCategory, n));
    }
    play("Tool Entry & Exit 1.mp3");
    m_subPanel->runAction(Sequence::create(
        platform::EaseBackOut::create(MoveTo::create(0.5f, {panelX(), m_subPanel->getPositionY()})),
        CallFunc::create([this] {
            m_background->runAction(
                Sequence::create(CallFunc::create([this] {
                                     m_designList->setContentOffsetInDuration({0, 0}, 1.0f);
                                 }),
                                 DelayTime::create(1.05f), CallFunc::create([this] {
                                     m_designList->setTouchEnabled(true);
                                     m_mainToolButton->setVisible(true);
                                 })));
        })));
}

void KitchenClean_View3::beganMainToolButton(Vec2 gp) {
    if (!m_mainToolButton->getBoundingBox().containsPoint(gp) || !m_mainToolButton->isVisible() ||
        !isReady(m_mainToolButton))
        return;
    lockFor(2.1f);
    play("Tap Button.mp3");
    m_mainToolButton->setOpacity(kWaiting);
    m_mainToolButton->runAction(Sequence::create(DelayTime::create(0.3f), platform::Hide::create(),
                                                 FadeTo::create(0, kReady)));
    m_subPanel->runAction(platform::EaseBackIn::create(
        MoveTo::create(0.5f, m_subPanel->getPosition() + kOffscreenShift)));
    m_sidePanel->runAction(
        Sequence::create(DelayTime::create(1.0f), CallFunc::create([] { play("Panel Entry.mp3"); }),
                         platform::EaseBackOut::create(ScaleTo::create(0.5f, 1.0f, 1.0f)),
                         CallFunc::create([this] { showCategoryThumbnails(true); })));
}

void KitchenClean_View3::endedDesignTap(platform::Touch* touch) {
    if (m_touchPoint.distance(m_beginPoint) >= kTapSlop) return;
    const Vec2 gl = glPoint(touch);
    const Vec2 inPanel = m_subPanel->convertToNodeSpace(gl);
    const platform::Rect visibleList{m_designList->getPosition(), m_designList->getViewSize()};
    if (!visibleList.containsPoint(inPanel) || isBusy()) return;
    const Vec2 inList = m_designList->convertToNodeSpace(gl);
    const Vec2 content = inList - m_designList->getContentOffset();
    for (int n = 1; n <= kDesignCount; ++n) {
        Sprite* design = m_designThumbs[n - 1];
        if (design->getBoundingBox().containsPoint(content) && isReady(design)) {
            applyDesign(n, inList);
            return;
        }
    }
}

void KitchenClean_View3::applyDesign(int n, Vec2 scrollPoint) {
    const int c = m_chosenCategory;
    if (c < 1 || c > kCategoryCount) return;  // no category chosen yet
    play("Tap Button.mp3");
    lockFor(1.5f);
    for (Sprite* design : m_designThumbs) {
        design->setOpacity(kReady);
        design->stopAllActions();
        design->setScale(1);
        design->setRotation(0);
    }
    Sprite* chosen = m_designThumbs[n - 1];
    chosen->setOpacity(kWaiting);
    chosen->runAction(RepeatForever::create(
        Sequence::create(RotateBy::create(1.0f, 30), RotateBy::create(1.0f, -30))));
    chosen->runAction(Sequence::create(platform::EaseBackIn::create(ScaleTo::create(0.3f, 0.8f)),
                                       ScaleTo::create(0.3f, 1.0f)));
    const std::string picture = numbered("V3_UseItms_%d_%d.png", c, n);
    Sprite* slot = m_decorationSlots[c - 1];
    if (c == kCategoryCount) {
        slot->setTexture(picture);
        slot->setVisible(true);
        praiseAt(slot->getPosition());
        Random_Vocal();
    } else {
        Sprite* copy = addSprite(m_gameLayer, picture,
                                 {m_subPanel->getPositionX(), scrollPoint.y + kFlyingCopyRise}, 0);
        copy->setScale(0.5f);
        copy->runAction(Sequence::create(
            Spawn::create(MoveTo::create(0.5f, slot->getPosition()), ScaleTo::create(0.5f, 1.0f)),
            CallFunc::create([this, slot, picture] {
                slot->setTexture(picture);
                slot->setVisible(true);
                praiseAt(slot->getPosition());
                Random_Vocal();
            }),
            platform::RemoveSelf::create()));
    }
    slot->setOpacity(kReady);
    const bool allDecorated = std::all_of(m_decorationSlots.begin(), m_decorationSlots.end(),
                                          [](const Sprite* s) { return isReady(s); });
    if (!allDecorated || m_levelDone) return;
    m_levelDone = true;
    const platform::Size area = m_gameLayer->getContentSize();
    Tool_Complete_Particle({area.width / 2, area.height / 2}, true);
    if (m_settingPanel != nullptr) m_settingPanel->OpenSettingPanel();
}

void KitchenClean_View3::Tool_Complete_Particle(Vec2, bool levelDone) {
    if (!levelDone) return;
    platform::SettingsStore& store = platform::SettingsStore::instance();
    store.setBool(numbered("LevelComplate_%d", WhichLevel), true);
    store.flush();
    play("cheer.mp3");
    m_fallingStar->resetSystem();
}
