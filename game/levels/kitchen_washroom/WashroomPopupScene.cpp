/*
 * Builds and runs a tool-by-tool cleaning popup over a game layer. buildPopup copies the tool
 * table, creates spots, tools, particles and indicators in dependency order, then schedules the
 * first tool. Touches go to m_toolChain, which calls back through the hooks set in buildToolChain;
 * those hooks look up the tool's kind by its 1-based step and start effects, change spot opacity
 * or praise. Spot opacity is the shared state: the spray raises it and the scrubber lowers it on
 * the same sprites. When a tool has left, toolLeft decides what follows, by default the next tool.
 */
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
constexpr const char* kSprayFrames[] = {"V1_WaterSprey_1.png", "V1_WaterSprey_2.png",
                                        "V1_WaterSprey_3.png"};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Build

bool WashroomPopupScene::buildPopup(const Look& look) {
    // Look holds only spans, so the tool rows are copied: the hooks read m_specs by step long
    // after this call. The other tables are read during the build alone.
    m_specs.assign(look.tools.begin(), look.tools.end());

    m_frame.begin(this);
    m_gameLayer = m_frame.gameLayer();
    m_background = m_frame.addBackground("V4_Popup_Background.png");
    // At this point only the frame, the game layer and the background exist. An override must not
    // use tools, spots, the hit sprite or the tap hint yet.
    addObject();
    for (const Vec2 place : look.sprayPlaces) {
        Sprite* spot = addSprite("V4_Gendi_SpreyWater.png", place, kSpraySpotZ);
        spot->setOpacity(kCleared);  // dry: the spray builds it up
        m_spraySpots.push_back(spot);
    }
    // One index serves both tables, so dustPictures needs at least as many entries as dustPlaces.
    for (std::size_t i = 0; i < look.dustPlaces.size(); ++i) {
        m_towelDust.push_back(addSprite(look.dustPictures[i], look.dustPlaces[i], kTowelDustZ));
    }
    addCreatures();
    // Comes after the spots, which it hands over as targets, and before the loops below, which
    // need m_tools and the chain's steps. The hit sprite may follow later because the hooks read
    // m_hitSprite only when they are called.
    buildToolChain();
    m_dustParticle = platform::ParticleSystem::create("DustParticle.plist");
    m_dustParticle->setPosition(kParked);
    m_dustParticle->setScale(levels::panelScale());
    m_gameLayer->addChild(m_dustParticle, kDustParticleZ);
    m_dustParticle->stopSystem();
    for (int step = 1; step <= int(m_specs.size()); ++step) {
        if (m_specs[std::size_t(step - 1)].kind == ToolKind::Towel)
            m_toolChain.setParticle(step, m_dustParticle);
    }
    m_bubbles.assign(m_specs.size(), nullptr);
    for (std::size_t k = 0; k < m_specs.size(); ++k) {
        Sprite* owner = m_tools[k];
        const platform::Size size = owner->getContentSize();
        // One spray particle serves the scene and is a child of the first spray in the table, so
        // it moves with that tool without further code.
        if (m_specs[k].kind == ToolKind::Spray && m_sprayParticle == nullptr) {
            m_sprayParticle = platform::ParticleSystem::create("spraying.plist");
            m_sprayParticle->setPosition(kSprayNozzle);
            owner->addChild(m_sprayParticle, kSprayParticleZ);
            m_sprayParticle->stopSystem();
        } else if (m_specs[k].kind == ToolKind::Scrubber || m_specs[k].kind == ToolKind::Brush) {
            auto* bubble = platform::ParticleSystem::create("BubblePart.plist");
            // Coordinates are local to the tool picture: a width of 100 with a shift of 10 puts
            // the bubbles at x 60.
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
        // Answering false refuses the touch, so a second finger can't pick up a tool or move the
        // one already held.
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
    // Steps count from 1. Outside 1 to toolCount() the answer is null, which includes any call
    // before the tools are built, so callers have to test it.
    const int step = popupStep();
    if (step < 1 || step > toolCount()) return nullptr;
    return tool(step);
}

void WashroomPopupScene::PanelToolCome() {
    m_toolChain.bringIn();
}

void WashroomPopupScene::Random_Vocal() {
    m_frame.randomVocal();
}

void WashroomPopupScene::nextTool() {
    // progress() adds this to the chain's own count, so a value left from the object's task would
    // show up in the next tool's progress.
    m_progress = 0;
    m_toolChain.next();
}

void WashroomPopupScene::offerTool(int step) {
    m_progress = 0;
    // bringIn takes no step, so the step has to be set first.
    m_toolChain.offer(step);
    m_toolChain.bringIn();
}

void WashroomPopupScene::toolLeft(int) {
    // An override that puts the object's own task here has to call nextTool or offerTool itself
    // when that task ends, because the left hook does nothing beyond this call.
    nextTool();
}

void WashroomPopupScene::sendCurrentToolAway() {
    m_toolChain.leave();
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
    // One cycle lasts 3 x 0.15 = 0.45 s and repeats until the released or finishing hook stops the
    // tool's actions.
    node->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(kWobbleSeconds, 0.98f, 1.05f),
                                               ScaleTo::create(kWobbleSeconds, 1.05f, 0.98f),
                                               ScaleTo::create(kWobbleSeconds, 1.0f, 1.0f))));
}

// ---------------------------------------------------------------------------------------------
// Touches

void WashroomPopupScene::began(const levels::LevelTouch& t) {
    m_toolChain.pickUp(t.game);
    // Runs whether or not the touch picked up a tool, so an override that must not react while a
    // tool is held has to check that itself.
    beganObject(t.game);
}

void WashroomPopupScene::moved(const levels::LevelTouch& t) {
    const int step = popupStep();
    if (step >= 1 && step <= toolCount() &&
        m_specs[std::size_t(step - 1)].kind == ToolKind::Brush) {
        // The chain's drag is bypassed for a brush, so moveBrush has to place the tool and the hit
        // sprite as well as do the work.
        if (m_toolChain.isHeld()) moveBrush(t.game);  // the brush's work is the scene's own
        return;
    }
    m_toolChain.drag(t.game);
}

void WashroomPopupScene::ended(const levels::LevelTouch&) {
    m_toolChain.release();
}

// The tools as the kit's tool chain has them: the spray builds its spots up, the scrubber
// wears them off again (its hit sprite reaching four times as far), the towel dries the dust.
void WashroomPopupScene::buildToolChain() {
    // Rows and homes are appended in the order of m_specs, which keeps index step - 1 valid for
    // all three lists.
    for (const ToolSpec& spec : m_specs) {
        levels::ToolSpec row{.picture = spec.picture,
                             .hitOffset = spec.hitOffset,
                             .toolOffset = kToolLift,
                             .staysInPlace = true,
                             .exit = kToolExit};
        switch (spec.kind) {
            // No wear is set for a spray: the workable and work hooks handle its opacity
            // themselves.
            case ToolKind::Spray:  // its loop and frames start and stop in the hooks below
                row.stopsEffectsWhenDone = true;
                break;
            case ToolKind::Scrubber:
                row.wear = kScrubWear;
                row.gateSeconds = spec.rubSeconds;
                row.gateClip = spec.rubClip;
                row.stopsEffectsWhenDone = true;
                break;
            case ToolKind::Towel:
                // Replaces the hitOffset taken from the table, so a towel's own hitOffset has no
                // effect.
                row.hitOffset = kToolLift;
                row.wear = kTowelWear;
                row.gateSeconds = kTowelRubSeconds;
                row.gateClip = sounds::kTowelRub;
                row.particle = levels::ToolParticle::OwnGate;
                row.particleSeconds = kDustPuffSeconds;
                break;
            case ToolKind::Brush:
                break;
        }
        m_chainSpecs.push_back(row);
        m_homes.push_back(spec.home);
    }
    m_toolChain.build(m_frame, m_gameLayer, m_chainSpecs, m_homes, kToolZ);
    for (int step = 1; step <= int(m_specs.size()); ++step) {
        m_tools.push_back(m_toolChain.tool(step));
        const ToolKind kind = m_specs[std::size_t(step - 1)].kind;
        // Both kinds get the same sprites, so the opacity the spray leaves is what the scrubber
        // takes off. A brush gets no targets.
        if (kind == ToolKind::Spray || kind == ToolKind::Scrubber) {
            m_toolChain.setTargets(step, m_spraySpots);
        } else if (kind == ToolKind::Towel) {
            m_toolChain.setTargets(step, m_towelDust);
        }
    }

    levels::ToolChain::Hooks& hooks = m_toolChain.hooks;
    // The hooks copy this helper, because a reference to a local would dangle once this function
    // returns. The step must lie within 1 to the number of tools.
    const auto kindOf = [this](int step) { return m_specs[std::size_t(step - 1)].kind; };
    hooks.workable = [this, kindOf](int step, const Sprite* spot, Vec2) {
        if (!levels::overlaps(m_hitSprite, spot)) return false;
        // A finished spot stands at 255, above 250, and is skipped from then on. One at exactly
        // 250 can still be worked.
        if (kindOf(step) == ToolKind::Spray) return spot->getOpacity() <= kSprayFull;
        return levels::canWear(spot, m_toolChain.spec(step).wear);
    };
    hooks.work = [this, kindOf](int step, int i, Sprite* spot) {
        if (kindOf(step) != ToolKind::Spray) return m_toolChain.wear(step, i, spot);
        // The number i has to be the one markTargets gave the spot's indicator, or the wrong ring
        // disappears.
        hideIndicator(i);
        // False means the spot needs more moves. True reports it finished, after the praise at the
        // spot.
        if (!levels::buildOpacity(spot, kSprayStep)) return false;
        praiseAt(spot->getPosition());
        return true;
    };
    hooks.markTargets = [this](int step) { markTargets(m_specs[std::size_t(step - 1)]); };
    hooks.picked = [this, kindOf](int step) {
        const ToolKind kind = kindOf(step);
        if (kind == ToolKind::Spray) {
            // Restarts the particle that the build or the last release stopped.
            if (m_sprayParticle != nullptr) m_sprayParticle->resetSystem();
            levels::play(kSprayLoop, /*loop=*/true);
            auto* frames = platform::Animation::create();
            for (const char* picture : kSprayFrames) frames->addSpriteFrameWithFile(picture);
            // Three frames of 0.2 s give a loop of 0.6 s.
            frames->setDelayPerUnit(kSprayFrameSeconds);
            tool(step)->runAction(
                platform::RepeatForever::create(platform::Animate::create(frames)));
        } else if (kind == ToolKind::Scrubber || kind == ToolKind::Brush) {
            // A tool without bubbles has a null entry, hence the test.
            if (platform::ParticleSystem* bubble = bubbles(step)) bubble->resetSystem();
            m_hitSprite->setScale(kHitReachScale);
            wobble(tool(step));
        }
    };
    hooks.released = [this, kindOf](int step) {
        const ToolKind kind = kindOf(step);
        if (kind == ToolKind::Spray) {
            if (m_sprayParticle != nullptr) m_sprayParticle->stopSystem();
            // Stopping the animation alone would leave whichever frame was showing, so the first
            // picture is put back.
            tool(step)->setTexture(kSprayFrames[0]);
            tool(step)->stopAllActions();
            // Stops every running effect, not just the spray's loop.
            platform::AudioEngine::instance().stopAllEffects();
        } else if (kind == ToolKind::Scrubber || kind == ToolKind::Brush) {
            tool(step)->stopAllActions();
            if (platform::ParticleSystem* bubble = bubbles(step)) bubble->stopSystem();
        }
    };
    // The spray's frame animation and particle leave the screen with it.
    hooks.finishing = [this, kindOf](int step) {
        const ToolKind kind = kindOf(step);
        if (kind == ToolKind::Scrubber) {
            tool(step)->stopAllActions();
            if (platform::ParticleSystem* bubble = bubbles(step)) bubble->stopSystem();
        }
        // This praise at the object comes on top of the praise for single spots. Towel and brush
        // get none here.
        if (kind == ToolKind::Spray || kind == ToolKind::Scrubber) praiseAt(objectPlace());
    };
    // toolLeft is virtual, so a derived scene's version is the one that runs.
    hooks.left = [this](int step) { toolLeft(step); };
}

void WashroomPopupScene::markTargets(const ToolSpec& spec) {
    // Numbers start at 1 and match the target numbers. buildPopup asks for 14 indicators, so a
    // longer spot table would need a larger kIndicatorCount.
    switch (spec.kind) {
        case ToolKind::Spray:
            for (int i = 1; i <= spraySpotCount(); ++i) {
                // The spray marks spots that are not yet full, while the scrubber below marks
                // those not yet cleared. A half-wet spot therefore counts as unfinished for both.
                if (spraySpot(i)->getOpacity() != kReady)
                    showIndicator(i, spraySpot(i)->getPosition());
            }
            break;
        case ToolKind::Scrubber:
            for (int i = 1; i <= spraySpotCount(); ++i) {
                if (spraySpot(i)->getOpacity() != kCleared)
                    showIndicator(i, spraySpot(i)->getPosition());
            }
            break;
        case ToolKind::Towel:
            for (int i = 1; i <= towelDustCount(); ++i) {
                if (towelDust(i)->getOpacity() != kCleared)
                    showIndicator(i, towelDust(i)->getPosition());
            }
            break;
        case ToolKind::Brush:
            showBrushIndicators();
            break;
    }
}
