/*
 * Repairs a crack in two steps inside a close-up, each step with its own panel tool and its own
 * crack sprite. m_step selects both, along with the wear rate, hit height and rubbing clip,
 * through arrays indexed by m_step - 1. Moves wear the crack down until stepDone() retires the
 * tool, then either readies the second one or fades the scene's crack and closes. build() has to
 * run before open().
 */
#include "game/levels/pool_garden/PoolCrackPopup.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/TrashTask.hpp"
#include "game/levels/common/Wear.hpp"

using levels::addSprite;
using platform::Sequence;
using platform::Sprite;
using platform::Vec2;

namespace {

constexpr Vec2 kToolHome[] = {{520, 654}, {522, 511}};
constexpr Vec2 kCrackPlace{166, 605};
constexpr Vec2 kPraisePlace{141, 602};
// For a touch at y 500 the filler is drawn at 550 but tested at 600; the smoother is drawn and
// tested at 550.
constexpr float kHitRise[] = {100, 50};  // the filler's hit point rides higher than the smoother
constexpr float kToolLift = 50;
constexpr int kWearStep[] = {3, 1};
constexpr float kGateSeconds[] = {0.6f, 1.17f};
constexpr const char* kRubClip[] = {"SpreadColor.mp3", "brush.mp3"};
constexpr std::uint8_t kWorkable = 10;

}  // namespace

void PoolCrackPopup::build(platform::Layer* level, levels::LevelFrame& frame,
                           platform::Node* soundGate) {
    m_frame = &frame;
    m_soundGate = soundGate;
    m_popup.build(level);
    platform::Layer* layer = m_popup.layer();
    addSprite(layer, "V7_PoolPop_Popup.png", {311, 586});
    m_popup.addHitSprite();
    for (int n = 1; n <= 2; ++n) {
        m_cracks[std::size_t(n - 1)] =
            addSprite(layer, levels::pictureName("V7_PoolPop_Crack_%d.png", n), kCrackPlace);
    }
    for (int n = 1; n <= 2; ++n) {
        m_tools[std::size_t(n - 1)].build(
            layer, levels::pictureName("V7_PoolPop_Pnl_Tool_%d.png", n),
            levels::pictureName("V7_PoolPop_Use_Tool_%d.png", n), kToolHome[n - 1]);
    }
}

void PoolCrackPopup::open(std::function<void()> closed, std::function<void()> next) {
    m_closed = std::move(closed);
    m_next = std::move(next);
    m_step = 1;
    // Only the first tool is readied here; stepDone() readies the second.
    m_popup.open(*m_frame, 0.5f, [this] { m_tools[0].makeReady(0.5f); });
}

void PoolCrackPopup::beganAt(Vec2 pp) {
    levels::PopupPanelTool& tool = m_tools[std::size_t(m_step - 1)];
    if (!tool.canPick(pp)) return;
    tool.pick(pp, m_popup.hitSprite(), kToolLift);
    if (m_step == 2) {
        using namespace platform;
        // Squashes and stretches the smoother for as long as it is held. It repeats forever, so
        // both ended() and stepDone() have to stop it.
        tool.use()->runAction(RepeatForever::create(Sequence::create(
            ScaleTo::create(0.15f, 0.95f, 1.08f), ScaleTo::create(0.15f, 1.08f, 0.95f),
            ScaleTo::create(0.15f, 1.0f, 1.0f))));
    }
}

void PoolCrackPopup::movedAt(Vec2 pp) {
    levels::PopupPanelTool& tool = m_tools[std::size_t(m_step - 1)];
    if (!tool.isHeld()) return;
    const std::size_t s = std::size_t(m_step - 1);
    m_popup.hitSprite()->setPosition(pp.x, pp.y + kHitRise[s]);
    tool.follow({pp.x, pp.y + kToolLift});
    Sprite* crack = m_cracks[s];
    if (!levels::overlaps(m_popup.hitSprite(), crack) || crack->getOpacity() < kWorkable) return;
    levels::soundGate(m_soundGate, kGateSeconds[s], kRubClip[s]);
    levels::loseOpacity(crack, kWearStep[s]);
    // The crack need not land exactly on 10: the filler takes 12 to 9, the smoother 11 to 10, and
    // both finish the step. stepDone() then sets 0, which the test above rejects on later moves.
    if (crack->getOpacity() <= kWorkable) stepDone();
}

void PoolCrackPopup::stepDone() {
    levels::PopupPanelTool& tool = m_tools[std::size_t(m_step - 1)];
    m_cracks[std::size_t(m_step - 1)]->setOpacity(0);
    if (m_step == 2) {
        tool.use()->stopAllActions();
        // Stopping in mid-stretch could leave a scale such as 0.95 by 1.08, so it is set back to
        // 1.
        tool.use()->setScale(1.0f);
    }
    // Comes before the praise and the vocal, so it silences the rubbing clip without cutting off
    // what they start.
    platform::AudioEngine::instance().stopAllEffects();
    m_frame->praiseAt(kPraisePlace);
    m_frame->randomVocal();
    tool.useUp();
    if (m_step == 1) {
        m_step = 2;
        m_tools[1].makeReady(1.0f);
        return;
    }
    // The scene's crack is optional; with none set, the popup just closes.
    if (m_sceneCrack != nullptr) m_sceneCrack->runAction(platform::FadeTo::create(0.5f, 0));
    m_popup.closeAfterDimming(*m_frame, m_closed, m_next);
}

void PoolCrackPopup::ended() {
    levels::PopupPanelTool& tool = m_tools[std::size_t(m_step - 1)];
    // If step 1 ended in mid-drag, this looks at the second tool, which is not held yet, and the
    // lift does nothing.
    if (!tool.isHeld()) return;
    if (m_step == 2) {
        tool.use()->stopAllActions();
        tool.use()->setScale(1.0f);
    }
    tool.release();
}
