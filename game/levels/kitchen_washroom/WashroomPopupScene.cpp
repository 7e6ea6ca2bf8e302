#include "game/levels/kitchen_washroom/WashroomPopupScene.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelLayout.hpp"
#include "game/levels/common/LevelSounds.hpp"
#include "game/levels/common/ToolMoves.hpp"
#include "game/levels/common/Wear.hpp"
#include "game/screens/SceneFlow.hpp"

using levels::kCleared;
using levels::kDragged;
using levels::kParked;
using levels::kReady;
using platform::Sprite;
using platform::Vec2;
namespace sounds = levels::sounds;

namespace {

constexpr float kToolComeDelay = 1.0f;  // the first tool starts in this long after the build
constexpr std::uint8_t kSprayStep = 7;
constexpr std::uint8_t kSprayFull = 250;  // a wet spot at or above this is done (set to 255)
constexpr levels::OpacityWear kScrubWear{/*step=*/7, /*minOpacity=*/10, /*clearAt=*/10};
constexpr levels::OpacityWear kTowelWear{/*step=*/1, /*minOpacity=*/10, /*clearAt=*/10};
constexpr float kTowelRubSeconds = 0.8f;
constexpr float kDustPuffSeconds = 0.8f;
constexpr Vec2 kSprayNozzle{12, 169};  // the spray particle inside the spray
constexpr float kSprayFrameSeconds = 0.2f;
constexpr float kWobbleSeconds = 0.15f;
constexpr int kSprayParticleZ = 0;
constexpr int kBubbleZ = -1;
constexpr int kSpraySpotZ = 9;
constexpr int kTowelDustZ = 1;
constexpr int kToolZ = 12;
constexpr int kDustParticleZ = 5;
constexpr Vec2 kTapHintStart{371, 919};
constexpr const char* kSprayLoop = "spray.mp3";
constexpr const char* kSprayRest = "V1_WaterSprey_1.png";
constexpr const char* kSprayFrames[] = {"V1_WaterSprey_1.png", "V1_WaterSprey_2.png",
                                        "V1_WaterSprey_3.png"};

platform::AudioEngine& audio() {
    return platform::AudioEngine::instance();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Build

bool WashroomPopupScene::buildPopup(const Look& look) {
    m_popupStep = 1;
    m_specs.assign(look.tools.begin(), look.tools.end());

    m_frame.begin(this);
    m_gameLayer = m_frame.gameLayer();
    m_background = m_frame.addBackground("V4_Popup_Background.png");
    addObject();
    for (const Vec2 place : look.sprayPlaces) {
        Sprite* spot = addSprite("V4_Gendi_SpreyWater.png", place, kSpraySpotZ);
        spot->setOpacity(kCleared);  // dry: the spray builds it up
        m_spraySpots.push_back(spot);
    }
    for (std::size_t i = 0; i < look.dustPlaces.size(); ++i) {
        m_towelDust.push_back(addSprite(look.dustPictures[i], look.dustPlaces[i], kTowelDustZ));
    }
    addCreatures();
    for (const ToolSpec& spec : m_specs) {
        m_tools.push_back(levels::createTool(m_gameLayer, spec.picture, spec.home, kToolZ));
    }
    m_dustParticle = platform::ParticleSystem::create("DustParticle.plist");
    m_dustParticle->setPosition(kParked);
    m_dustParticle->setScale(levels::panelScale());
    m_gameLayer->addChild(m_dustParticle, kDustParticleZ);
    m_dustParticle->stopSystem();
    m_bubbles.assign(m_specs.size(), nullptr);
    for (std::size_t k = 0; k < m_specs.size(); ++k) {
        Sprite* owner = m_tools[k];
        const platform::Size size = owner->getContentSize();
        if (m_specs[k].kind == ToolKind::Spray && m_sprayParticle == nullptr) {
            m_sprayParticle = platform::ParticleSystem::create("spraying.plist");
            m_sprayParticle->setPosition(kSprayNozzle);
            owner->addChild(m_sprayParticle, kSprayParticleZ);
            m_sprayParticle->stopSystem();
        } else if (m_specs[k].kind == ToolKind::Scrubber || m_specs[k].kind == ToolKind::Brush) {
            auto* bubble = platform::ParticleSystem::create("BubblePart.plist");
            bubble->setPosition(size.width / 2 + m_specs[k].bubbleShiftX, size.height / 2);
            owner->addChild(bubble, kBubbleZ);
            bubble->stopSystem();
            m_bubbles[k] = bubble;
        }
    }
    m_hitSprite = m_frame.addHitSprite();
    m_frame.addRoundIndicators(kIndicatorCount);
    m_tapHint = m_frame.addTapHint(kTapHintStart);
    m_frame.addPraiseParticle();
    scheduleOnce([this](float) { PanelToolCome(); }, kToolComeDelay, "PanelToolCome");
    m_frame.addBlackStrip();
    bindInput();
    return true;
}

void WashroomPopupScene::bindInput() {
    // The covered level switched event dispatch on; a popup scene leaves it as it is.
    auto* dispatcher = platform::Director::getInstance()->getEventDispatcher();
    auto* touches = platform::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](platform::Touch* t, platform::Event* e) {
        return levels::isOnlyFingerDown() && onTouchBegan(t, e);
    };
    touches->onTouchMoved = [this](platform::Touch* t, platform::Event* e) { onTouchMoved(t, e); };
    touches->onTouchEnded = [this](platform::Touch* t, platform::Event* e) { onTouchEnded(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    auto* keys = platform::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](platform::KeyCode key, platform::Event* e) {
        onKeyReleased(key, e);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
}

Sprite* WashroomPopupScene::addSprite(const std::string& picture, Vec2 at, int z) {
    Sprite* sprite = Sprite::create(picture);
    sprite->setPosition(at);
    m_gameLayer->addChild(sprite, z);
    return sprite;
}

// ---------------------------------------------------------------------------------------------
// Tools

Sprite* WashroomPopupScene::currentTool() const {
    if (m_popupStep < 1 || m_popupStep > toolCount()) return nullptr;
    return tool(m_popupStep);
}

void WashroomPopupScene::PanelToolCome() {
    Sprite* arriving = currentTool();
    if (arriving == nullptr) return;
    levels::bringToolIn(arriving, m_specs[std::size_t(m_popupStep - 1)].home);
}

void WashroomPopupScene::Random_Vocal() {
    m_frame.randomVocal();
}

void WashroomPopupScene::nextTool() {
    m_progress = 0;
    ++m_popupStep;
    PanelToolCome();
}

void WashroomPopupScene::toolLeft(int) {
    nextTool();
}

void WashroomPopupScene::sendCurrentToolAway() {
    const int step = m_popupStep;
    levels::sendToolAway(currentTool(), kToolExit, [this, step] { toolLeft(step); });
}

void WashroomPopupScene::popSelf() {
    // Gives way to the settings panel's home when that has begun.
    SceneFlow::popScene();
}

void WashroomPopupScene::hideIndicator(int n) {
    m_frame.hideIndicator(n);
}

void WashroomPopupScene::wobble(platform::Node* node) {
    using namespace platform;
    node->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(kWobbleSeconds, 0.98f, 1.05f),
                                               ScaleTo::create(kWobbleSeconds, 1.05f, 0.98f),
                                               ScaleTo::create(kWobbleSeconds, 1.0f, 1.0f))));
}

// ---------------------------------------------------------------------------------------------
// Touches

void WashroomPopupScene::began(const levels::LevelTouch& t) {
    const Vec2 gp = t.game;
    Sprite* held = currentTool();
    if (held != nullptr && held->getOpacity() == kReady &&
        held->getBoundingBox().containsPoint(gp)) {
        pickUp(m_specs[std::size_t(m_popupStep - 1)]);
    }
    beganObject(gp);
}

void WashroomPopupScene::pickUp(const ToolSpec& spec) {
    Sprite* held = currentTool();
    levels::pickUpTool(held, m_hitSprite);
    switch (spec.kind) {
        case ToolKind::Spray: {
            for (int i = 1; i <= spraySpotCount(); ++i) {
                if (spraySpot(i)->getOpacity() != kReady)
                    showIndicator(i, spraySpot(i)->getPosition());
            }
            if (m_sprayParticle != nullptr) m_sprayParticle->resetSystem();
            audio().playEffect(kSprayLoop, /*loop=*/true);
            auto* frames = platform::Animation::create();
            for (const char* picture : kSprayFrames) frames->addSpriteFrameWithFile(picture);
            frames->setDelayPerUnit(kSprayFrameSeconds);
            held->runAction(platform::RepeatForever::create(platform::Animate::create(frames)));
            break;
        }
        case ToolKind::Scrubber:
        case ToolKind::Brush:
            if (platform::ParticleSystem* bubble = bubbles(m_popupStep)) bubble->resetSystem();
            m_hitSprite->setScale(kHitReachScale);
            if (spec.kind == ToolKind::Brush) {
                showBrushIndicators();
            } else {
                for (int i = 1; i <= spraySpotCount(); ++i) {
                    if (spraySpot(i)->getOpacity() != kCleared)
                        showIndicator(i, spraySpot(i)->getPosition());
                }
            }
            wobble(held);
            break;
        case ToolKind::Towel:
            for (int i = 1; i <= towelDustCount(); ++i) {
                if (towelDust(i)->getOpacity() != kCleared)
                    showIndicator(i, towelDust(i)->getPosition());
            }
            break;
    }
}

void WashroomPopupScene::moved(const levels::LevelTouch& t) {
    Sprite* held = currentTool();
    if (held == nullptr || held->getTag() != kDragged) return;
    const Vec2 p = t.game;
    const ToolSpec& spec = m_specs[std::size_t(m_popupStep - 1)];
    switch (spec.kind) {
        case ToolKind::Spray:
            moveSpray(p, spec);
            break;
        case ToolKind::Scrubber:
            moveScrubber(p, spec);
            break;
        case ToolKind::Towel:
            moveTowel(p);
            break;
        case ToolKind::Brush:
            moveBrush(p);
            break;
    }
}

void WashroomPopupScene::moveSpray(Vec2 p, const ToolSpec& spec) {
    m_hitSprite->setPosition(p + spec.hitOffset);
    currentTool()->setPosition(p + kToolLift);
    for (int i = 1; i <= spraySpotCount(); ++i) {
        Sprite* spot = spraySpot(i);
        if (!levels::overlaps(m_hitSprite, spot) || spot->getOpacity() > kSprayFull) continue;
        hideIndicator(i);
        if (!levels::buildOpacity(spot, kSprayStep)) continue;
        praiseAt(spot->getPosition());
        if (++m_progress != spraySpotCount()) continue;
        audio().stopAllEffects();
        praiseAt(objectPlace());
        Random_Vocal();
        // The spray's frame animation and particle leave the screen with it.
        sendCurrentToolAway();
        return;
    }
}

void WashroomPopupScene::moveScrubber(Vec2 p, const ToolSpec& spec) {
    m_hitSprite->setPosition(p + spec.hitOffset);
    Sprite* held = currentTool();
    held->setPosition(p + kToolLift);
    for (int i = 1; i <= spraySpotCount(); ++i) {
        Sprite* spot = spraySpot(i);
        if (!levels::overlaps(m_hitSprite, spot) || !levels::canWear(spot, kScrubWear)) continue;
        hideIndicator(i);
        levels::soundGate(m_hitSprite, spec.rubSeconds, spec.rubClip);
        if (!levels::wearOpacity(spot, kScrubWear)) continue;
        praiseAt(spot->getPosition());  // the wiped spot stays where it is
        if (++m_progress != spraySpotCount()) continue;
        held->stopAllActions();
        if (platform::ParticleSystem* bubble = bubbles(m_popupStep)) bubble->stopSystem();
        audio().stopAllEffects();
        praiseAt(objectPlace());
        Random_Vocal();
        sendCurrentToolAway();
        return;
    }
}

void WashroomPopupScene::moveTowel(Vec2 p) {
    const Vec2 place = p + kToolLift;
    m_hitSprite->setPosition(place);
    currentTool()->setPosition(place);
    m_dustParticle->setPosition(place);
    for (int i = 1; i <= towelDustCount(); ++i) {
        Sprite* dust = towelDust(i);
        if (!levels::overlaps(m_hitSprite, dust) || !levels::canWear(dust, kTowelWear)) continue;
        if (m_dustParticle->getNumberOfRunningActions() == 0) {
            m_dustParticle->runAction(platform::DelayTime::create(kDustPuffSeconds));
            m_dustParticle->resetSystem();
        }
        hideIndicator(i);
        levels::soundGate(m_hitSprite, kTowelRubSeconds, sounds::kTowelRub);
        if (!levels::wearOpacity(dust, kTowelWear)) continue;
        praiseAt(dust->getPosition());
        if (++m_progress != towelDustCount()) continue;
        Random_Vocal();
        sendCurrentToolAway();
        return;
    }
}

void WashroomPopupScene::ended(const levels::LevelTouch&) {
    Sprite* held = currentTool();
    if (held == nullptr || held->getTag() != kDragged) return;
    m_frame.hideIndicators();
    const ToolSpec& spec = m_specs[std::size_t(m_popupStep - 1)];
    switch (spec.kind) {
        case ToolKind::Spray:
            if (m_sprayParticle != nullptr) m_sprayParticle->stopSystem();
            held->setTexture(kSprayRest);
            held->stopAllActions();
            audio().stopAllEffects();
            break;
        case ToolKind::Scrubber:
        case ToolKind::Brush:
            held->stopAllActions();
            if (platform::ParticleSystem* bubble = bubbles(m_popupStep)) bubble->stopSystem();
            break;
        case ToolKind::Towel:
            break;
    }
    levels::releaseTool(held, spec.home, m_hitSprite);
}
