/*
 * Runs the title screen as a timed entrance followed by tap handling. init places everything
 * off-screen or at scale 0 and schedules ViewStart, whose action sequence on the background calls
 * titleEntry and then buttonsEntry. The same background sprite is the input lock: while it runs
 * any action, touches and the back key are ignored, so each delay put on it both times something
 * and blocks input. Play sets m_leaving as a second, longer lock and ends in leaveForLoading,
 * which clears it again only if the scene change is refused.
 */
#include "game/screens/MainScreen.hpp"

#include <string>

#include "BuildSettings.hpp"
#include "game/app/AudioLevels.hpp"
#include "game/app/GameApplication.hpp"
#include "game/app/Globals.hpp"
#include "game/app/ScreenLayout.hpp"
#include "game/bridge/NativeBridge.hpp"
#include "game/screens/LoadingScreen.hpp"
#include "game/screens/SceneFlow.hpp"
#include "game/screens/ScreenSetup.hpp"
#include "game/screens/TapSound.hpp"

using namespace platform;

namespace {

// Where each litter piece lands (design points); it starts 1500 units higher.
constexpr std::array<Vec2, MainScreen::kLitterCount> kLitterTargets{{
    {371, 581},
    {372, 649},
    {519, 652},
    {611, 117},
    {635, 563},
    {32, 639},
    {196, 648},
    {599, 498},
    {341, 515},
    {87, 455},
}};
// The first piece, for example, starts at y = 581 + 1500 = 2081 and falls straight down to 581.
constexpr float kLitterDrop = 1500;
constexpr float kLitterStepSeconds = 0.2f;  // litter i waits i times this
constexpr float kLitterFallSeconds = 0.5f;

constexpr Vec2 kCentre{320, 568};
constexpr Vec2 kParticlePoint{320, 300};
// Title and character each start exactly 1000 units from their rest points, the title above and
// the character to the left.
constexpr Vec2 kTitleStart{340, 1973};
constexpr Vec2 kTitleRest{340, 973};
constexpr Vec2 kCharacterStart{-787, 454};
constexpr Vec2 kCharacterRest{213, 454};
constexpr Vec2 kEyesPoint{309, 852};  // in the character's own units
constexpr Vec2 kPlayPoint{467, 602};
constexpr Vec2 kSharePoint{366, 497};
constexpr Vec2 kRatePoint{572, 497};
constexpr Vec2 kMusicPoint{468, 440};

constexpr int kTitleZ = 2;
constexpr int kMusicZ = 1;
constexpr int kBlackBandZ = 10;

// The title can be tapped (and says its name) only at this opacity.
constexpr std::uint8_t kTitleReady = 255;
// One step below full opacity looks the same to the player, so the opacity can serve as the
// title's ready flag without a separate field.
constexpr std::uint8_t kTitleWaiting = 254;

// This must outlast kViewStartDelay. The first lock ends at 1.2 s, but ViewStart adds its own at
// 0.5 s, so there is no gap in which a touch gets through.
constexpr float kStartLockSeconds = 1.2f;
constexpr float kViewStartDelay = 0.5f;
constexpr float kMusicDelay = 1.0f;
constexpr float kTitleEntryWait = 2.5f;    // ViewStart to the title's entry
constexpr float kButtonsEntryWait = 1.0f;  // the title's entry to the buttons'
constexpr float kButtonLockSeconds = 0.5f;
constexpr float kPlayLockSeconds = 1.0f;
constexpr float kPlayWaitSeconds = 0.7f;
constexpr float kFadeSeconds = 1.0f;
constexpr float kMoreAppsDelay = 0.3f;
constexpr float kShareDelay = 0.2f;
constexpr float kTitleTapLock = 2.5f;

constexpr const char* kEntrySound = "Tool Entry & Exit 1.mp3";
constexpr const char* kMusicOnPicture = "SettingItem3.png";
constexpr const char* kMusicOffPicture = "SettingItem4.png";

std::string numbered(const char* prefix, int n) {
    return std::string(prefix) + std::to_string(n) + ".png";
}

// Scales from 0 to 1 in 0.5 s with an ease back-out, after the given wait.
Action* popIn(float delaySeconds) {
    auto* grow = EaseBackOut::create(ScaleTo::create(0.5f, 1.0f));
    // Without a wait the bare ease is returned, so the play button starts to grow at once while
    // the others follow in turn.
    if (delaySeconds <= 0) return grow;
    return Sequence::create(DelayTime::create(delaySeconds), grow);
}

}  // namespace

Scene* MainScreen::createScene() {
    return screens::sceneWith<MainScreen>();
}

bool MainScreen::init() {
    if (!Layer::init()) return false;
    // The loading screen reads this flag as it is built. While it is true, the ad gate there fails
    // and Play leads on without a full-screen ad.
    IscomeFromMS = true;
    const float panelScale = ScreenLayout::panelScale();
    const float x = LongdeviceScaleXDiff;
    const float y = LongdeviceScaleYDiff;

    // Everything placed in design points hangs under this layer, which carries the layout's offset
    // and scale. Touch points must be converted into its space before they are compared with a
    // child's box.
    m_gameLayer = Layer::create();
    m_gameLayer->setPosition(ScreenLayout::gameLayerOrigin());
    m_gameLayer->setScale(ScreenLayout::layoutScale());
    addChild(m_gameLayer, 0);

    m_background = Sprite::create("MS_Bg.png");
    m_background->setPosition(kCentre);
    m_gameLayer->addChild(m_background, 0);
    // An action with no visible effect, run only so that isBusy reports true from the start.
    m_background->runAction(DelayTime::create(kStartLockSeconds));

    for (int i = 0; i < kLitterCount; ++i) {
        Sprite* piece = Sprite::create(numbered("MS_DustbinItm_", i + 1));
        const Vec2 target = kLitterTargets[std::size_t(i)];
        piece->setPosition(target.x, target.y + kLitterDrop);
        m_gameLayer->addChild(piece, 0);
        m_litter[std::size_t(i)] = piece;
    }

    ParticleSystem* backgroundParticle = ParticleSystem::create("BGParticle.plist");
    backgroundParticle->setPosition(kParticlePoint);
    backgroundParticle->setScale(panelScale);
    m_gameLayer->addChild(backgroundParticle, 0);

    m_title = Sprite::create("MS_Title.png");
    m_title->setPosition(kTitleStart);
    // Keeps the title from reacting to taps until titleEntry's last step marks it ready.
    m_title->setOpacity(kTitleWaiting);
    m_gameLayer->addChild(m_title, kTitleZ);

    m_character = Sprite::create("MS_Character.png");
    m_character->setPosition(kCharacterStart);
    m_gameLayer->addChild(m_character, 0);
    m_eyes = Sprite::create("MS_EBlink.png");
    m_eyes->setPosition(kEyesPoint);
    // As a child of the character, the eyes slide in with it and need no move of their own.
    m_character->addChild(m_eyes, 0);
    // One blink cycle is 3.2 s: the picture shows for 0.2 s and is hidden for 3 s.
    m_eyes->runAction(RepeatForever::create(Sequence::create(
        Show::create(), DelayTime::create(0.2f), Hide::create(), DelayTime::create(3.0f))));

    m_play = Sprite::create("MS_Play.png");
    m_play->setPosition(kPlayPoint);
    // Scale 0 hides the button and shrinks its bounding box to a point until buttonsEntry lets it
    // grow. Share, rate and music start the same way.
    m_play->setScale(0);
    m_gameLayer->addChild(m_play, 0);
    m_play->runAction(RepeatForever::create(RotateBy::create(3.0f, 360)));

    m_share = Sprite::create("MS_ShareBtn.png");
    m_share->setPosition(kSharePoint);
    m_share->setScale(0);
    m_gameLayer->addChild(m_share, 0);

    m_rate = Sprite::create("MS_RateBtn.png");
    m_rate->setPosition(kRatePoint);
    m_rate->setScale(0);
    m_gameLayer->addChild(m_rate, 0);

    m_music = Sprite::create(kMusicOnPicture);
    m_music->setPosition(kMusicPoint);
    m_music->setScale(0);
    m_gameLayer->addChild(m_music, kMusicZ);
    // Brings the audio status and the picture in line with a setting that was already off, as the
    // sprite was created with the "on" picture.
    if (!isMusicOn) {
        GameApplication::setMusicStatus(0);
        GameApplication::setSoundStatus(0);
        m_music->setTexture(kMusicOffPicture);
    }

    m_privacy = Sprite::create("Privecy_Policy.png");
    // Starts 500 units above its resting place; ViewStart's MoveBy brings it down to y = 1097 +
    // 2y. The move is relative, so changing this point shifts the resting place too.
    m_privacy->setPosition(108 - 3 * x, 1597 + 2 * y);
    m_gameLayer->addChild(m_privacy, 0);

    m_moreApps = Sprite::create("MoreAppBtn.png");
    // Waits 1000 units to the right of its resting place. titleEntry moves it left to x = 567 +
    // 3x.
    m_moreApps->setPosition(1567 + 3 * x, 1046 + 2 * y);
    m_gameLayer->addChild(m_moreApps, 0);
    m_moreAppsPicture = Sprite::create("MoreAppImg_1.png");
    const Size box = m_moreApps->getContentSize();
    m_moreAppsPicture->setPosition(box.width / 2, box.height / 2);
    m_moreApps->addChild(m_moreAppsPicture, 0);
    Animation* apps = Animation::create();
    for (int frame = 1; frame <= 8; ++frame) {
        apps->addSpriteFrameWithFile(numbered("MoreAppImg_", frame));
    }
    apps->setDelayPerUnit(1.2f);
    // The count is the largest 32-bit unsigned value. With 8 frames of 1.2 s a pass takes 9.6 s,
    // so in practice the loop never ends.
    m_moreAppsPicture->runAction(Repeat::create(Animate::create(apps), /*times=*/4294967295u));

    m_playParticle = ParticleSystem::create("Level_ToolParticle.plist");
    m_playParticle->setPosition(kPlayPoint);
    m_playParticle->setScale(panelScale);
    // Created silent at the play button's place; play() restarts it with resetSystem.
    m_playParticle->stopSystem();
    m_gameLayer->addChild(m_playParticle, 0);

    scheduleOnce([this](float) { ViewStart(); }, kViewStartDelay, "ViewStart");
    scheduleOnce([this](float) { LoadBgMusic(); }, kMusicDelay, "LoadBgMusic");

    Sprite* blackBand = Sprite::create("DDBlack_Part.png");
    // The anchor is the middle of the top edge, so the strip hangs down from the given position.
    // It is added to the screen itself, not to the game layer, and the layout scale does not apply
    // to it.
    blackBand->setAnchorPoint(Vec2(0.5f, 1.0f));
    blackBand->setPosition(ScreenLayout::blackStripPosition());
    addChild(blackBand, kBlackBandZ);

    screens::listenToTouches(this);
    screens::listenToKeys(this);
    return true;
}

bool MainScreen::isBusy() const {
    // Locks are added side by side and never replace one another, so the screen stays busy until
    // the longest one has run out.
    return m_background->getNumberOfRunningActions() > 0;
}

void MainScreen::ViewStart() {
    m_privacy->runAction(EaseBackOut::create(MoveBy::create(1.0f, Vec2(0, -500))));
    for (int i = 0; i < kLitterCount; ++i) {
        // The sound comes after the wait, as each piece begins to fall. Piece 0 starts after 0.2 s
        // and piece 9 after 2.0 s, landing at 2.5 s, just as the title's entry begins.
        m_litter[std::size_t(i)]->runAction(Sequence::create(
            DelayTime::create(float(i + 1) * kLitterStepSeconds),
            CallFunc::create([] { AudioEngine::instance().playEffect(kEntrySound); }),
            MoveTo::create(kLitterFallSeconds, kLitterTargets[std::size_t(i)])));
    }
    // This sequence is both the entrance's clock and its lock. It lasts 2.5 + 1.0 = 3.5 s from
    // ViewStart, so input opens as the buttons begin to grow.
    m_background->runAction(Sequence::create(
        DelayTime::create(kTitleEntryWait), CallFunc::create([this] { titleEntry(); }),
        DelayTime::create(kButtonsEntryWait), CallFunc::create([this] { buttonsEntry(); })));
}

void MainScreen::LoadBgMusic() {
    if (isFirstTime) return;  // later visits leave the music playing
    // Here true means that the music has already been started. It is set even when music is off,
    // so the track is still started once, at the kOff volume.
    isFirstTime = true;
    auto& audio = AudioEngine::instance();
    audio.playBackgroundMusic("NewBGMusic_1.mp3", /*loop=*/true);
    audio.setBackgroundMusicVolume(isMusicOn ? audio_levels::kMusicOn : audio_levels::kOff);
}

void MainScreen::titleEntry() {
    // The drop, the three squash steps and the rest take 0.5 + 0.45 + 1.5 = 2.45 s, and only then
    // does the title accept taps. The endless jump is started from the callback because a
    // RepeatForever cannot be a step in a sequence.
    m_title->runAction(Sequence::create(
        EaseBackOut::create(MoveTo::create(0.5f, kTitleRest)), ScaleTo::create(0.15f, 0.95f, 1.05f),
        ScaleTo::create(0.15f, 1.05f, 0.98f), ScaleTo::create(0.15f, 1.0f, 1.0f),
        DelayTime::create(1.5f), CallFunc::create([this] {
            m_title->setOpacity(kTitleReady);
            // Forever: three jumps in place with a squash, then 5 s of rest.
            m_title->runAction(RepeatForever::create(Sequence::create(
                Spawn::create(JumpBy::create(2.0f, Vec2(0, 0), /*height=*/50, /*jumps=*/3),
                              Sequence::create(ScaleTo::create(0.5f, 0.7f, 1.2f),
                                               ScaleTo::create(0.5f, 1.2f, 0.7f),
                                               ScaleTo::create(0.5f, 1.0f, 1.0f))),
                DelayTime::create(5.0f))));
        })));
    m_character->runAction(MoveTo::create(1.0f, kCharacterRest));
    m_moreApps->runAction(MoveBy::create(0.5f, Vec2(-1000, 0)));
}

void MainScreen::buttonsEntry() {
    AudioEngine::instance().playEffect(kEntrySound);
    // The waits stagger the four buttons: play is full size after 0.5 s and rate, the last, after
    // 0.9 s.
    m_play->runAction(popIn(0));
    m_share->runAction(popIn(0.2f));
    m_music->runAction(popIn(0.3f));
    m_rate->runAction(popIn(0.4f));
}

void MainScreen::pressSquash(Node* button, FiniteTimeAction* then) {
    // The squash takes 3 x 0.12 = 0.36 s. A follow-up step passed in runs after it, so the player
    // sees the press before anything else happens.
    std::vector<FiniteTimeAction*> steps{ScaleTo::create(0.12f, 0.9f, 1.1f),
                                         ScaleTo::create(0.12f, 1.1f, 0.9f),
                                         ScaleTo::create(0.12f, 1.0f, 1.0f)};
    if (then != nullptr) steps.push_back(then);
    button->runAction(Sequence::create(steps));
}

bool MainScreen::onTouchBegan(Touch* touch, Event* /*event*/) {
    // Ignored touches are still claimed by returning true, like all the others.
    if (m_leaving || isBusy()) return true;
    // getBoundingBox is given in the parent's space. Every node tested below is a direct child of
    // the game layer, so one converted point serves them all.
    const Vec2 point = m_gameLayer->convertToNodeSpace(touch->getLocation());
    auto hit = [&](Node* node) { return node->getBoundingBox().containsPoint(point); };
    auto lock = [this](float seconds) { m_background->runAction(DelayTime::create(seconds)); };

    // First group: the title lets the touch go on; music and rate end it.
    if (hit(m_title) && m_title->getOpacity() == kTitleReady) {
        // Marks the title as waiting for 2.5 s so that its voice clip cannot be started again by
        // quick taps. This does not touch the busy lock, and the buttons keep working meanwhile.
        m_title->setOpacity(kTitleWaiting);
        m_title->runAction(
            Sequence::create(DelayTime::create(kTitleTapLock),
                             CallFunc::create([this] { m_title->setOpacity(kTitleReady); })));
        m_title->runAction(
            Sequence::create(ScaleTo::create(0.5f, 0.8f), ScaleTo::create(0.3f, 1.0f)));
        AudioEngine::instance().playEffect("TitleVocal.mp3");
    } else if (hit(m_music)) {
        TapSound();
        pressSquash(m_music);
        lock(kButtonLockSeconds);
        toggleMusic();
        return true;
    } else if (hit(m_rate)) {
        TapSound();
        lock(kButtonLockSeconds);
        // The page opens 0.36 s after the tap, when the squash is over and while the 0.5 s lock
        // still holds off a second tap.
        pressSquash(m_rate, CallFunc::create([] { openUrl(build::kStoreUrl); }));
        return true;
    }

    // Second group.
    if (hit(m_moreApps)) {
        TapSound();
        lock(kButtonLockSeconds);
        m_moreApps->runAction(
            Sequence::create(DelayTime::create(kMoreAppsDelay),
                             CallFunc::create([] { openUrl(build::kDeveloperUrl); })));
    } else if (hit(m_share)) {
        TapSound();
        lock(kButtonLockSeconds);
        pressSquash(m_share);
        // Runs on the screen's scheduler rather than as a squash follow-up, so the share call goes
        // out at 0.2 s, before the squash has finished.
        scheduleOnce([this](float) { CallShare(); }, kShareDelay, "CallShare");
    } else if (hit(m_play)) {
        // play() sets its own lock and plays its own sound, so neither is done here.
        play();
    } else if (hit(m_privacy)) {
        TapSound();
        lock(kButtonLockSeconds);
        pressSquash(m_privacy, CallFunc::create([] { openUrl(build::kPrivacyUrl); }));
    }
    return true;
}

// Empty, but needed: listenToTouches wires the moved and ended handlers of whatever screen it is
// given.
void MainScreen::onTouchMoved(Touch* /*touch*/, Event* /*event*/) {}

void MainScreen::onTouchEnded(Touch* /*touch*/, Event* /*event*/) {}

void MainScreen::toggleMusic() {
    if (isMusicOn) {
        GameApplication::setMusicStatus(0);
        GameApplication::setSoundStatus(0);
        m_music->setTexture(kMusicOffPicture);
    } else {
        GameApplication::setMusicStatus(1);
        GameApplication::setSoundStatus(1);
        m_music->setTexture(kMusicOnPicture);
    }
}

void MainScreen::play() {
    // From here the screen is on its way out: a second tap must not schedule a second fade.
    m_leaving = true;
    m_playParticle->resetSystem();
    // The lock lasts 1.0 s but the change comes after 0.36 + 0.7 = 1.06 s. m_leaving covers the
    // remaining moment and the fade after it.
    m_background->runAction(DelayTime::create(kPlayLockSeconds));
    AudioEngine::instance().playEffect("PARTICLE1.mp3");
    pressSquash(m_play, Sequence::create(DelayTime::create(kPlayWaitSeconds),
                                         CallFunc::create([this] { leaveForLoading(); })));
}

void MainScreen::leaveForLoading() {
    // The loading screen's init runs here, before the fade, so its ad decision and its timer are
    // set up at this point. A null scene or a home under way makes replaceScene return false.
    if (!SceneFlow::replaceScene(LoadingScreen::createScene(), kFadeSeconds)) {
        log("main: the loading screen could not be built; staying here");
        // Gives touches and the back key back, so the player can press Play again.
        m_leaving = false;
    }
}

void MainScreen::CallShare() {
    // Sharing is left to the Java side, which is called by method name; the string must match the
    // method there.
    NativeBridge::callJavaVoid("callShare");
}

void MainScreen::onKeyReleased(KeyCode key, Event* /*event*/) {
    // The hosts deliver the desktop's Escape as the back key; any other key does nothing.
    if (key != KeyCode::Back || m_leaving || isBusy()) return;
    // The back key does not leave the screen by itself; it only passes the request on to the Java
    // side.
    NativeBridge::callJavaVoidInt("AlertDialougeBox", 0);
}
