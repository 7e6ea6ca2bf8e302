#include "game/screens/SettingPanel.hpp"

#include <cstdio>
#include <string>

#include "game/app/GameApplication.hpp"
#include "game/app/Globals.hpp"
#include "game/app/ScreenLayout.hpp"
#include "game/screens/SceneFlow.hpp"
#include "game/screens/ScreenSetup.hpp"

using namespace platform;

namespace {

constexpr Vec2 kGearDesignPoint{65, 1073};
constexpr int kHomeZ = 2;
constexpr int kMusicZ = 3;
constexpr int kGearZ = 5;

constexpr float kStartLockSeconds = 1.5f;  // no touches right after the scene is built
constexpr float kPressLockSeconds = 0.6f;  // after each button press
constexpr float kPressHalfSeconds = 0.2f;  // each half of the press bounce
constexpr float kPressSquash = 0.9f;
constexpr float kGearTurnSeconds = 0.4f;

// Open and close: the home button flies in 0.25 s, the music button in 0.5 s, spinning.
constexpr float kHomeFlySeconds = 0.25f;
constexpr float kMusicFlySeconds = 0.5f;
constexpr float kHomeSpinDegrees = 2160;
constexpr float kMusicSpinDegrees = 2880;
constexpr float kHomeOffsetWidths = 1.15f;  // gear widths right of the gear
constexpr float kMusicOffsetWidths = 2.3f;
constexpr float kAfterCloseWaitSeconds = 1.0f;

constexpr const char* kMusicOnPicture = "SettingItem3.png";
constexpr const char* kMusicOffPicture = "SettingItem4.png";

std::string settingItem(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "SettingItem%d.png", n);
    return name;
}

Sprite* makeButton(int n, int z, Layer* panel) {
    Sprite* button = Sprite::create(settingItem(n));
    button->setPosition(ScreenLayout::visibleFramePoint(kGearDesignPoint));
    panel->addChild(button, z);
    return button;
}

}  // namespace

bool SettingPanel::init() {
    if (!Layer::init()) return false;
    const float panelScale = ScreenLayout::panelScale();

    // The panel's own busy lock; it is a child so that its waits run with the scene.
    m_busy = Sprite::create();
    addChild(m_busy);
    m_busy->runAction(DelayTime::create(kStartLockSeconds));

    m_gear = makeButton(1, kGearZ, this);
    m_gear->setScale(panelScale);
    m_gear->setOpacity(kClosed);
    m_home = makeButton(2, kHomeZ, this);
    m_home->setScale(0);
    m_music = makeButton(3, kMusicZ, this);
    m_music->setScale(0);
    m_music->setTexture(isMusicOn ? kMusicOnPicture : kMusicOffPicture);

    screens::listenToTouches(this);
    screens::listenToKeys(this);
    return true;
}

void SettingPanel::onKeyReleased(KeyCode /*key*/, Event* /*event*/) {}

bool SettingPanel::isBusy() const {
    return m_busy->getNumberOfRunningActions() > 0;
}

bool SettingPanel::onTouchBegan(Touch* touch, Event* /*event*/) {
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    if (isBusy()) return true;

    Sprite* hit = nullptr;
    for (Sprite* button : {m_gear, m_home, m_music}) {
        if (button->getBoundingBox().containsPoint(point)) {
            hit = button;
            break;
        }
    }
    if (hit == nullptr) return true;

    TapSound();
    press(hit);
    m_busy->stopAllActions();
    m_busy->runAction(DelayTime::create(kPressLockSeconds));

    if (hit == m_gear) {
        if (m_gear->getOpacity() == kClosed) {
            m_gear->runAction(RotateBy::create(kGearTurnSeconds, 360));
            OpenSettingPanel();
        } else {
            m_gear->runAction(RotateBy::create(kGearTurnSeconds, -360));
            CloseSettingPanel();
        }
    } else if (hit == m_home) {
        goHome();
    } else {
        toggleMusic();
    }
    return true;
}

void SettingPanel::onTouchMoved(Touch* touch, Event* /*event*/) {
    (void)convertToNodeSpace(touch->getLocation());
}

void SettingPanel::onTouchEnded(Touch* touch, Event* /*event*/) {
    (void)convertToNodeSpace(touch->getLocation());
}

void SettingPanel::press(Sprite* button) {
    const float panelScale = ScreenLayout::panelScale();
    button->stopAllActions();
    button->runAction(
        Sequence::create(ScaleTo::create(kPressHalfSeconds, kPressSquash * panelScale),
                         ScaleTo::create(kPressHalfSeconds, panelScale)));
}

void SettingPanel::OpenSettingPanel() {
    if (m_gear->getOpacity() != kClosed) return;
    m_gear->setOpacity(kOpen);
    const float panelScale = ScreenLayout::panelScale();
    const float gearWidth = m_gear->getBoundingBox().size.width;
    const Vec2 gear = m_gear->getPosition();

    auto flyOut = [&](Sprite* button, float seconds, float widths, float degrees) {
        // A close still in flight would add its move to this one.
        button->stopAllActions();
        button->runAction(EaseBackOut::create(
            Spawn::create(ScaleTo::create(seconds, panelScale),
                          MoveTo::create(seconds, Vec2(gear.x + widths * gearWidth, gear.y)),
                          RotateBy::create(seconds, degrees))));
    };
    flyOut(m_home, kHomeFlySeconds, kHomeOffsetWidths, kHomeSpinDegrees);
    flyOut(m_music, kMusicFlySeconds, kMusicOffsetWidths, kMusicSpinDegrees);
}

void SettingPanel::CloseSettingPanel() {
    m_gear->setOpacity(kClosed);
    const Vec2 gearPoint = ScreenLayout::visibleFramePoint(kGearDesignPoint);
    // On wide windows the buttons rest one inset right of the gear's centre.
    const Vec2 rest{gearPoint.x + LongdeviceScaleXDiff, gearPoint.y};

    auto flyBack = [&](Sprite* button, float seconds, float degrees) {
        button->stopAllActions();
        button->runAction(
            Sequence::create(EaseBackIn::create(Spawn::create(MoveTo::create(seconds, rest),
                                                              RotateBy::create(seconds, -degrees))),
                             ScaleTo::create(0, 0), DelayTime::create(kAfterCloseWaitSeconds)));
    };
    flyBack(m_home, kHomeFlySeconds, kHomeSpinDegrees);
    flyBack(m_music, kMusicFlySeconds, kMusicSpinDegrees);
}

void SettingPanel::onEnter() {
    Layer::onEnter();
    if (m_music != nullptr) m_music->setTexture(isMusicOn ? kMusicOnPicture : kMusicOffPicture);
}

void SettingPanel::goHome() {
    if (SceneFlow::isHomeInProgress()) return;
    // A looping clip a finger still holds (a dryer, an iron, a welder) must not play on over
    // the level-select screen.
    AudioEngine::instance().stopAllEffects();
    // Let the level's pictures go before the loading screen loads its own.
    TextureCache::instance().removeAllTextures();
    TextureCache::instance().removeUnusedTextures();
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    if (Node* level = getParent()) {
        level->unscheduleAllCallbacks();
        level->unscheduleUpdate();
        level->stopAllActions();
    }
    SceneFlow::goHome();
}

void SettingPanel::toggleMusic() {
    if (isMusicOn) {
        GameApplication::setMusicStatus(0);
        GameApplication::setSoundStatus(0);
        m_music->setTexture(kMusicOffPicture);
    } else {
        GameApplication::setMusicStatus(1);
        GameApplication::setSoundStatus(1);
        TapSound();  // heard now at the restored effects volume
        m_music->setTexture(kMusicOnPicture);
    }
}

void SettingPanel::play_vocal() {
    auto& audio = AudioEngine::instance();
    audio.stopEffect(m_lastPraiseClip);
    // Each test takes a fresh draw, and only when the tests before it failed.
    const char* clip = nullptr;
    if (crand() % 2 == 0) {
        clip = "amzing.mp3";
    } else if (crand() % 3 == 0) {
        clip = "GOOD_JOB.mp3";
    } else if (crand() % 4 == 0) {
        clip = "owsome.mp3";
    } else {
        clip = crand() % 5 != 0 ? "Well_Done.mp3" : "perfect.mp3";
    }
    m_lastPraiseClip = audio.playEffect(clip, /*loop=*/false, 1.0f, 0.0f, 1.0f);
}
