/*
 * Leads the deck chair through three tools in a fixed order: the spray shows water drops, the
 * sponge builds the foam, the dryer removes the drops and wears down dirt and foam. m_step, 1 to
 * 3, picks the tool for a touch, and m_progress counts drops within a step. beganAt picks the tool
 * up, movedAt forwards to the step's own handler, and toolDone closes a step, after which the
 * handler readies the next tool or closes the popup. build must run before open, which uses the
 * stored frame.
 */
#include "game/levels/pool_garden/ChairPopup.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/TrashTask.hpp"
#include "game/levels/common/Wear.hpp"

using levels::addSprite;
using levels::pictureName;
using platform::Sprite;
using platform::Vec2;

namespace {

constexpr Vec2 kDirtPlace[] = {{230, 649}, {402, 492}, {361, 629}, {323, 651}};
constexpr Vec2 kDropPlace[] = {{294, 758}, {301, 716}, {294, 654}, {270, 596}, {232, 568},
                               {200, 543}, {330, 762}, {395, 745}, {364, 718}, {341, 657},
                               {411, 745}, {378, 652}, {333, 584}, {267, 535}, {256, 707},
                               {227, 643}, {194, 567}, {376, 604}, {400, 545}, {309, 527},
                               {365, 510}, {426, 490}, {258, 509}, {395, 698}, {355, 623}};
constexpr Vec2 kToolHome[] = {{160, 452}, {309, 428}, {466, 430}};
constexpr Vec2 kFoamPlace{286, 630};
constexpr Vec2 kPraisePlace{310, 601};
constexpr Vec2 kWideHit{-70, 100};  // spray and dryer: a hit sprite twice the size, off the nozzle
constexpr float kToolLift = 50;
constexpr float kWideHitScale = 2;
constexpr int kDryLoss = 10;  // dirt and foam lost per dried drop
constexpr float kSpongeGate = 1.28f;

void stopEffects() {
    platform::AudioEngine::instance().stopAllEffects();
}

}  // namespace

void ChairPopup::build(platform::Layer* level, levels::LevelFrame& frame) {
    m_frame = &frame;
    m_popup.build(level);
    platform::Layer* layer = m_popup.layer();
    addSprite(layer, "V7_ChairPop_Popup.png", {319, 568});
    m_popup.addHitSprite();
    for (int n = 1; n <= kDirt; ++n) {
        m_dirt[std::size_t(n - 1)] =
            addSprite(layer, pictureName("V7_ChairPop_Dirt_%d.png", n), kDirtPlace[n - 1]);
    }
    m_drops.build(layer, kDropPlace);
    m_foam = addSprite(layer, "V7_Chair_Bubble.png", kFoamPlace);
    m_foam->setOpacity(0);
    m_tools[0].build(layer, "V6_SofaPop_PnlTool_2.png", "V1_WaterSprey_1.png", kToolHome[0]);
    m_tools[1].build(layer, "V7_ChairPop_Pnl_Sponge.png", "V7_ChairPop_Use_Sponge.png",
                     kToolHome[1]);
    m_tools[2].build(layer, "V6_SofaPop_PnlTool_3.png", "V6_SofaPop_UseTool_Dryer.png",
                     kToolHome[2]);
    struct Particle {
        const char* file;
        Vec2 at;  // (-1, -1): the use tool's centre
        int z;
    };
    const Particle particles[] = {{"spraying.plist", {12, 169}, 0},
                                  {"SpongeBubblePart.plist", {-1, -1}, -1},
                                  {"DryerParticle.plist", {10, 130}, -1}};
    for (int n = 1; n <= 3; ++n) {
        const Particle& p = particles[n - 1];
        Sprite* use = m_tools[std::size_t(n - 1)].use();
        auto* particle = platform::ParticleSystem::create(p.file);
        const platform::Size size = use->getContentSize();
        // A negative x selects the centre of the use tool; positions are local to that sprite
        // because the particle is its child.
        particle->setPosition(p.at.x < 0 ? Vec2(size.width / 2, size.height / 2) : p.at);
        use->addChild(particle, p.z);
        particle->resetSystem();
    }
}

void ChairPopup::open(std::function<void()> closed, std::function<void()> next) {
    m_closed = std::move(closed);
    m_next = std::move(next);
    m_step = 1;
    m_popup.open(*m_frame, 0.5f, [this] { m_tools[0].makeReady(0.5f); });
}

void ChairPopup::beganAt(Vec2 pp) {
    levels::PopupPanelTool& tool = m_tools[std::size_t(m_step - 1)];
    if (!tool.canPick(pp)) return;
    tool.pick(pp, hitSprite(), kToolLift);
    // The spray and dryer reach farther than the sponge: their hit sprite is doubled here and set
    // off from the finger by kWideHit, so a touch at (300, 500) tests around (230, 600).
    if (m_step == 1) {
        hitSprite()->setScale(kWideHitScale);
        levels::play("spray.mp3", /*loop=*/true);
        auto* frames = platform::Animation::create();
        for (int f = 1; f <= 3; ++f)
            frames->addSpriteFrameWithFile(pictureName("V1_WaterSprey_%d.png", f));
        frames->setDelayPerUnit(0.2f);
        tool.use()->runAction(platform::RepeatForever::create(platform::Animate::create(frames)));
    } else if (m_step == 3) {
        hitSprite()->setScale(kWideHitScale);
        levels::play("hair_dryer.mp3", /*loop=*/true);
    }
}

void ChairPopup::movedAt(Vec2 pp) {
    // A touch that began off the tool drags nothing.
    if (!m_tools[std::size_t(m_step - 1)].isHeld()) return;
    m_tools[std::size_t(m_step - 1)].follow({pp.x, pp.y + kToolLift});
    switch (m_step) {
        case 1:
            sprayMoved(pp);
            break;
        case 2:
            spongeMoved(pp);
            break;
        default:
            dryerMoved(pp);
            break;
    }
}

void ChairPopup::sprayMoved(Vec2 pp) {
    hitSprite()->setPosition(pp + kWideHit);
    m_progress += m_drops.showTouched(hitSprite());
    // One move can show several drops at once, so the count may pass the goal.
    if (m_progress < kSprayGoal) return;
    // The goal is 20 of the 25 places in kDropPlace; showing the rest gives the dryer a full set,
    // since its step ends at m_drops.count().
    m_drops.showAll();
    toolDone();
    m_tools[1].makeReady(1.0f);
}

void ChairPopup::spongeMoved(Vec2 pp) {
    hitSprite()->setPosition(pp.x, pp.y + kToolLift);
    // Foam above 250 counts as finished, so further rubbing neither sounds nor builds.
    if (!levels::overlaps(hitSprite(), m_foam) || m_foam->getOpacity() > 250) return;
    levels::soundGate(hitSprite(), kSpongeGate, "sponge rub.mp3");
    if (!levels::buildOpacity(m_foam, 1)) return;
    toolDone();
    m_tools[2].makeReady(1.0f);
}

void ChairPopup::dryerMoved(Vec2 pp) {
    hitSprite()->setPosition(pp + kWideHit);
    const int dried = m_drops.hideTouched(hitSprite());
    // Several drops may dry in one move, and the loss is taken once per drop: three drops cost 30
    // opacity.
    for (int d = 0; d < dried; ++d) {
        for (Sprite* dirt : m_dirt) levels::loseOpacity(dirt, kDryLoss);
        levels::loseOpacity(m_foam, kDryLoss);
    }
    m_progress += dried;
    if (m_progress < m_drops.count()) return;
    // 25 drops at 10 each take 250, which would leave 5 of a full 255, so the remainder is cleared
    // here.
    for (Sprite* dirt : m_dirt) dirt->setOpacity(0);
    toolDone();
    if (m_sceneDirt != nullptr) m_sceneDirt->runAction(platform::FadeTo::create(0.5f, 0));
    m_popup.closeAfterDimming(*m_frame, m_closed, m_next);
}

void ChairPopup::toolDone() {
    stopEffects();
    m_frame->praiseAt(kPraisePlace);
    m_frame->randomVocal();
    // Uses m_step as index, so it must come before the step moves on. m_step stays at 3 after the
    // dryer, which keeps the index in range for ended.
    m_tools[std::size_t(m_step - 1)].useUp();
    m_progress = 0;
    if (m_step < 3) ++m_step;
}

void ChairPopup::ended() {
    levels::PopupPanelTool& tool = m_tools[std::size_t(m_step - 1)];
    if (!tool.isHeld()) return;
    // Spray and dryer started looping sounds in beganAt that would play on after the finger lifts;
    // the sponge started none there.
    if (m_step != 2) stopEffects();
    tool.release();
}
