/*
 * Shows the scrolling house list and turns a tap into a scene change. onTouchEnded finds the
 * tapped house and pick stores its level, then either schedules ReplaceScene or opens the reset
 * popup, whose reset button schedules it later. Two locks guard this path: actions running on
 * m_busy block touches for a set time, and m_leaving blocks them until the scene changes or the
 * change fails. Failed changes go through stayAfterFailedChange, which makes the screen usable
 * again.
 */
#include "game/screens/LevelScreen.hpp"

#include <cstdio>
#include <string>

#include "game/app/Globals.hpp"
#include "game/app/ScreenLayout.hpp"
#include "game/levels/LevelScenes.hpp"
#include "game/levels/common/LevelKeys.hpp"
#include "game/screens/MainScreen.hpp"
#include "game/screens/SceneFlow.hpp"
#include "game/screens/ScreenSetup.hpp"
#include "game/screens/TapSound.hpp"

using namespace platform;

namespace {

// Where the houses stand in the scroll content (y counts up from the content's bottom).
constexpr std::array<Vec2, LevelScreen::kLevelCount> kHousePoints{{
    {518, 501},
    {329, 710},
    {447, 913},
    {367, 1138},
    {588, 1303},
    {381, 1513},
    {564, 1692},
    {302, 1950},
    {568, 2105},
    {380, 2328},
    {602, 2562},
    {435, 2730},
    {534, 2963},
    {306, 3095},
}};
constexpr std::array<const char*, 4> kBackgrounds{"ls_Bg.png", "ls_Bg1.png", "ls_Bg2.png",
                                                  "ls_Bg3.png"};
// Background i is centred at 568 + i * 1400, so the second one stands at y 1968.
constexpr float kFirstBackgroundY = 568;
constexpr float kBackgroundStep = 1400;

constexpr Vec2 kHomePoint{65, 1073};
constexpr Vec2 kCentre{320, 568};
constexpr Vec2 kParked{100000, 100000};
constexpr int kHomeZ = 5;
constexpr int kHouseZ = 1;
constexpr int kRaisedHouse = 11;  // drawn above its neighbours
constexpr int kRaisedHouseZ = 2;
constexpr int kPickParticleZ = 10;
constexpr int kBlackStripZ = 10;
constexpr int kPopupZ = 100;
constexpr std::uint8_t kReady = 255;
// One step below kReady. The eye can't tell them apart, but the home button is accepted only at
// exactly 255, so 254 marks it as already pressed.
constexpr std::uint8_t kPressed = 254;
constexpr float kTapDistance = 10;

constexpr float kIntroWait = 0.5f;
constexpr float kIntroScrollSeconds = 2.0f;
// Counted from the start of the glide, not from its end: the intro lock lasts 0.5 + 1.05 = 1.55 s,
// while the glide runs until 2.5 s.
constexpr float kIntroSettleSeconds = 1.05f;
constexpr float kPickLockSeconds = 2.0f;
constexpr float kHomeLockSeconds = 2.0f;
constexpr float kHomePressSeconds = 0.3f;
constexpr float kLevelDelaySeconds = 0.4f;
constexpr float kResetDelaySeconds = 0.7f;
constexpr float kPopupPressLock = 0.8f;
constexpr float kPopupPressSeconds = 0.1f;
constexpr float kPopupCloseSeconds = 0.3f;
constexpr float kPopupOpenWait = 0.3f;
constexpr float kPopupOpenSeconds = 0.1f;
constexpr float kDimScale = 1.5f;  // times the panel scale
constexpr float kFadeSeconds = 1.0f;
constexpr Color4B kDimColour{10, 10, 10, 210};

std::string levelKey(int level) {
    return levels::levelCompleteKey(level);
}

}  // namespace

Scene* LevelScreen::createScene() {
    return screens::sceneWith<LevelScreen>();
}

bool LevelScreen::init() {
    if (!Layer::init()) return false;
    const float panelScale = ScreenLayout::panelScale();

    m_home = Sprite::create("HomeBtn.png");
    m_home->setPosition(ScreenLayout::visibleFramePoint(kHomePoint));
    addChild(m_home, kHomeZ);
    m_frame = Sprite::create("ls_DummyBg.png");
    m_frame->setPosition(ScreenLayout::visibleFramePoint(kCentre));
    addChild(m_frame, 0);
    m_viewSize = m_frame->getContentSize();

    m_scroll = ScrollView::create(m_viewSize);
    m_scroll->setDirection(ScrollView::Direction::Vertical);
    m_scroll->setContentSize(Size(m_viewSize.width, kContentHeight));
    m_scroll->setPosition(0, 0);
    m_frame->addChild(m_scroll);
    // Dragging stays off until one of the two branches below turns it on, so the intro glide
    // starts undisturbed.
    m_scroll->setTouchEnabled(false);
    m_scroll->setBounceable(false);

    for (std::size_t i = 0; i < kBackgrounds.size(); ++i) {
        Sprite* background = Sprite::create(kBackgrounds[i]);
        background->setPosition(background->getContentSize().width / 2,
                                kFirstBackgroundY + float(i) * kBackgroundStep);
        m_scroll->addChild(background, 0);
        // Since any action on this sprite counts as busy, an endless animation on it would block
        // touches for good.
        if (i == 0) m_busy = background;
    }
    for (int n = 1; n <= kLevelCount; ++n) {
        Sprite* house = Sprite::create("ls_levelhouse_" + std::to_string(n) + ".png");
        house->setPosition(kHousePoints[std::size_t(n - 1)]);
        // onTouchEnded checks this tag against the house's place in m_houses, so both must follow
        // the same number n.
        house->setTag(kHouseTagBase + n);
        m_scroll->addChild(house, n == kRaisedHouse ? kRaisedHouseZ : kHouseZ);
        ParticleSystem* sparkle = ParticleSystem::create("Level_HouseParticle.plist");
        const Size box = house->getContentSize();
        sparkle->setPosition(box.width / 2, box.height / 2);
        sparkle->setPositionType(ParticleSystem::PositionType::Grouped);
        house->addChild(sparkle);
        sparkle->resetSystem();
        m_houses[std::size_t(n - 1)] = house;
    }
    m_pickParticle = ParticleSystem::create("Level_ToolParticle.plist");
    m_pickParticle->setPosition(kParked);
    m_pickParticle->setScale(panelScale);
    m_pickParticle->stopSystem();
    m_scroll->addChild(m_pickParticle, kPickParticleZ);

    if (IscomeFromMS) {
        // Offset 0 shows the bottom of the content and negative values show higher parts. With a
        // view 1136 high, the top is at -(3500 - 1136) = -2364.
        IscomeFromMS = false;
        // The top of the list first; then it glides down to house 1.
        m_scroll->setContentOffset(Vec2(0, -(kContentHeight - m_viewSize.height)), false);
        // Run on m_busy so that the waiting time is also the touch lock.
        m_busy->runAction(Sequence::create(
            DelayTime::create(kIntroWait), CallFunc::create([this] {
                m_scroll->setContentOffsetInDuration(Vec2(0, 0), kIntroScrollSeconds);
            }),
            DelayTime::create(kIntroSettleSeconds),
            CallFunc::create([this] { m_scroll->setTouchEnabled(true); })));
    } else {
        m_scroll->setTouchEnabled(true);
        // Returns to the place that pick stored, so the player finds the list where the house was
        // tapped.
        m_scroll->setContentOffset(Vec2(0, float(scroll_percentage_store)), false);
    }

    Sprite* blackStrip = Sprite::create("DDBlack_Part.png");
    blackStrip->setAnchorPoint(Vec2(0.5f, 1.0f));
    blackStrip->setPosition(ScreenLayout::blackStripPosition());
    addChild(blackStrip, kBlackStripZ);

    screens::listenToTouches(this);
    return true;
}

bool LevelScreen::isBusy() const {
    return m_busy->getNumberOfRunningActions() > 0;
}

// Returns true even when the touch is refused, so it is still claimed here. m_beganHere then stays
// false, and onTouchEnded ignores the release even if the lock has run out by that time.
bool LevelScreen::onTouchBegan(Touch* touch, Event* /*event*/) {
    m_beganHere = false;
    if (m_leaving || isBusy()) return true;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    m_beginPoint = point;
    m_beganHere = true;

    if (m_resetPopupOpen) {
        // The buttons are children of the popup layer, which has its own position and scale, so
        // the touch must be converted into that layer's space before their boxes are tested.
        const Vec2 inPopup = m_popupLayer->convertToNodeSpace(touch->getLocation());
        if (m_closeButton->getBoundingBox().containsPoint(inPopup)) {
            pressPopupButton(m_closeButton, /*reset=*/false);
        } else if (m_resetButton->getBoundingBox().containsPoint(inPopup)) {
            pressPopupButton(m_resetButton, /*reset=*/true);
        }
        // While the popup is open, a touch beside its buttons ends here and can't reach the home
        // button underneath.
        return true;
    }
    if (m_home->getBoundingBox().containsPoint(point) && m_home->getOpacity() == kReady) {
        goHome();
    }
    return true;
}

void LevelScreen::onTouchMoved(Touch* /*touch*/, Event* /*event*/) {}

void LevelScreen::onTouchEnded(Touch* touch, Event* /*event*/) {
    if (m_leaving || isBusy() || m_resetPopupOpen || !m_beganHere) return;
    m_beganHere = false;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    // Separates a tap from a scroll drag. A touch from (300, 400) to (306, 408) has moved exactly
    // 10 and no longer counts as a tap.
    if (!(point.distance(m_beginPoint) < kTapDistance)) return;
    // Houses scrolled out of view still have boxes in the content, so a point outside the visible
    // window must be refused first.
    if (!Rect(m_scroll->getPosition(), m_viewSize).containsPoint(point)) return;

    // Subtracting the offset turns a point in the window into a point in the content. At offset
    // -1000, a tap at (588, 300) becomes (588, 1300), next to the centre of house 5.
    const Vec2 inContent =
        m_scroll->convertToNodeSpace(touch->getLocation()) - m_scroll->getContentOffset();
    // Where boxes overlap, the lower house number wins, because the search stops at the first hit.
    for (int n = 1; n <= kLevelCount; ++n) {
        Sprite* house = m_houses[std::size_t(n - 1)];
        if (house->getBoundingBox().containsPoint(inContent) && house->getOpacity() == kReady &&
            house->getTag() == kHouseTagBase + n) {
            pick(n);
            return;
        }
    }
}

// Stores the level and the scroll offset before choosing a path, because both paths need them:
// ReplaceScene starts WhichLevel, and the popup's reset clears the key of WhichLevel. The 2 s lock
// also covers the popup's opening, which takes 0.3 + 0.1 s, so its buttons can't be pressed while
// they are still growing.
void LevelScreen::pick(int level) {
    m_busy->runAction(DelayTime::create(kPickLockSeconds));
    WhichLevel = level;
    scroll_percentage_store = static_cast<std::int32_t>(m_scroll->getContentOffset().y);
    if (SettingsStore::instance().getBool(levelKey(level), false)) {
        ResetCreate();
        return;
    }
    m_pickParticle->setPosition(m_houses[std::size_t(level - 1)]->getPosition());
    m_pickParticle->resetSystem();
    m_scroll->setTouchEnabled(false);
    AudioEngine::instance().playEffect("particle 1.mp3");
    // Keeps touches out after the 2 s lock ends, should the scene change take longer.
    m_leaving = true;
    scheduleOnce([this](float) { ReplaceScene(); }, kLevelDelaySeconds, "ReplaceScene");
}

// Checks the range, then whether the level is built, and only then creates its scene. Each failing
// exit calls stayAfterFailedChange, because the callers have already set m_leaving and switched
// scrolling off; a plain return would leave the screen dead.
void LevelScreen::ReplaceScene() {
    if (WhichLevel < 1 || WhichLevel > kLevelCount) {
        stayAfterFailedChange("no such level");
        return;
    }
    if (!isLevelBuilt(WhichLevel)) {
        log("level select: level %d is not playable yet", WhichLevel);
        // Passes null because the line above has already logged the reason.
        stayAfterFailedChange(nullptr);
        return;
    }
    if (!SceneFlow::replaceScene(createLevelScene(WhichLevel), kFadeSeconds)) {
        stayAfterFailedChange("the level's scene could not be built");
    }
}

// Undoes what pick, goHome and the popup's reset have locked: the leaving flag, the scrolling and
// the home button's opacity. A lock still running on m_busy is left to run out by itself. A null
// text means nothing is logged.
void LevelScreen::stayAfterFailedChange(const char* what) {
    if (what != nullptr) log("level select: %s (level %d); staying here", what, WhichLevel);
    m_leaving = false;
    m_scroll->setTouchEnabled(true);
    m_home->setOpacity(kReady);
}

void LevelScreen::goHome() {
    TapSound();
    m_busy->runAction(DelayTime::create(kHomeLockSeconds));
    m_scroll->setTouchEnabled(false);
    m_home->setOpacity(kPressed);
    m_leaving = true;
    // The scene changes only after the button has shrunk and grown back, 0.3 + 0.3 = 0.6 s after
    // the tap and well inside the 2 s lock.
    m_home->runAction(
        Sequence::create(ScaleTo::create(kHomePressSeconds, 0.9f),
                         ScaleTo::create(kHomePressSeconds, 1.0f), CallFunc::create([this] {
                             if (!SceneFlow::replaceScene(MainScreen::createScene())) {
                                 stayAfterFailedChange("the main screen could not be built");
                             }
                         })));
}

void LevelScreen::pressPopupButton(Sprite* button, bool reset) {
    const float panelScale = ScreenLayout::panelScale();
    // The 0.8 s lock outlasts the press (0.1 + 0.1 s) and the closing (0.3 s), so a second tap
    // can't start this sequence twice.
    m_busy->runAction(DelayTime::create(kPopupPressLock));
    AudioEngine::instance().playEffect("click_btn.mp3");
    if (reset) m_leaving = true;  // the level starts: nothing else may be picked meanwhile
    button->runAction(Sequence::create(
        ScaleTo::create(kPopupPressSeconds, 0.9f * panelScale),
        ScaleTo::create(kPopupPressSeconds, panelScale), CallFunc::create([this, reset] {
            if (reset) {
                auto& store = SettingsStore::instance();
                // Clears the completed mark before the level starts, so that pick takes the direct
                // path next time unless the level is completed again.
                store.setBool(levelKey(WhichLevel), false);
                store.flush();
                scheduleOnce([this](float) { ReplaceScene(); }, kResetDelaySeconds, "ReplaceScene");
            }
            // The popup only shrinks to nothing and stays a child of this screen; the next
            // ResetCreate removes it.
            m_popupLayer->runAction(
                EaseElasticInOut::create(ScaleTo::create(kPopupCloseSeconds, 0), /*period=*/0.3f));
            m_dimLayer->runAction(
                Sequence::create(DelayTime::create(kPopupCloseSeconds), RemoveSelf::create()));
            // The dim layer removes itself after 0.3 s, so the pointer is dropped now, before it
            // can dangle.
            m_dimLayer = nullptr;
            // After a reset the scroll stays off because the screen is about to leave;
            // stayAfterFailedChange turns it on again if the level can't start.
            if (!reset) m_scroll->setTouchEnabled(true);
            m_resetPopupOpen = false;
        })));
}

// Builds a new popup each time and first removes the one left at scale 0 by the last closing.
// m_resetPopupOpen is set at once, so touches are kept from houses and home even before the popup
// is visible.
void LevelScreen::ResetCreate() {
    const float panelScale = ScreenLayout::panelScale();
    m_resetPopupOpen = true;
    if (m_popupLayer != nullptr) {
        m_popupLayer->removeFromParentAndCleanup(true);
        m_popupLayer = nullptr;
    }
    m_scroll->setTouchEnabled(false);

    m_dimLayer = ColorLayer::create(kDimColour);
    m_dimLayer->setScale(kDimScale * panelScale);
    addChild(m_dimLayer, kPopupZ);

    m_popupLayer = Layer::create();
    m_popupLayer->setPosition(ScreenLayout::gameLayerOrigin());
    m_popupLayer->setScale(0);
    // Has the same z as the dim layer, so it is drawn above it only because it is added later.
    addChild(m_popupLayer, kPopupZ);
    Sprite* picture = Sprite::create("Resetpopup.png");
    picture->setPosition(kCentre);
    m_popupLayer->addChild(picture);
    m_closeButton = Sprite::create("ResetcloseBtn.png");
    m_closeButton->setPosition(200, 475);
    m_popupLayer->addChild(m_closeButton);
    m_resetButton = Sprite::create("ResetBtn.png");
    m_resetButton->setPosition(431, 475);
    m_popupLayer->addChild(m_resetButton);

    m_popupLayer->runAction(Sequence::create(DelayTime::create(kPopupOpenWait),
                                             ScaleTo::create(kPopupOpenSeconds, panelScale)));
}
