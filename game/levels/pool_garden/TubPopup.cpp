/*
 * Runs a close-up in which three cracks are first filled with white cream and then painted with
 * three towels. beganAt() picks a tool, movedAt() forwards the finger to creamMoved() or
 * towelMoved(), and ended() puts back a tool that is still held. Sprite opacity doubles as the
 * state of a spot, and m_progress counts finished cracks for both phases, so it is zeroed between
 * them. After the third painted crack, endSequence() fades everything, updates the scene's tub and
 * closes the popup. build() must precede open(), which relies on the stored frame and the first
 * tool.
 */
#include "game/levels/pool_garden/TubPopup.hpp"

#include "game/levels/common/LevelConstants.hpp"
#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/TrashTask.hpp"
#include "game/levels/common/Wear.hpp"

using levels::addSprite;
using levels::pictureName;
using platform::CallFunc;
using platform::DelayTime;
using platform::FadeTo;
using platform::Sequence;
using platform::Sprite;
using platform::Vec2;

namespace {

constexpr Vec2 kCrackPlace[] = {{341, 629}, {279, 749}, {418, 737}};
constexpr Vec2 kToolHome[] = {{169, 466}, {286, 462}, {388, 463}, {491, 464}};
constexpr Vec2 kCreamHit{-70, 10};
constexpr float kToolLift = 50;
constexpr float kSpreadGate = 0.6f;
constexpr std::uint8_t kBuildUntil = 250;  // a white spot is built while at most this
constexpr Vec2 kEndPraise{328, 670};

}  // namespace

void TubPopup::build(platform::Layer* level, levels::LevelFrame& frame) {
    m_frame = &frame;
    m_popup.build(level);
    platform::Layer* layer = m_popup.layer();
    addSprite(layer, "V7_TubPop_Popup.png", {318, 600});
    m_popup.addHitSprite();
    for (int k = 1; k <= kCracks; ++k) {
        m_cracks[std::size_t(k - 1)] =
            addSprite(layer, pictureName("V7_TubPop_Crack_%d.png", k), kCrackPlace[k - 1]);
    }
    // White and colour lie on the same place as crack k and are added after the cracks, colour
    // after white, so colour covers white and white covers the crack. Both start at opacity 0,
    // which means not filled and not painted.
    for (int k = 1; k <= kCracks; ++k) {
        Sprite* white =
            addSprite(layer, pictureName("V7_TubPop_WhiteColor_%d.png", k), kCrackPlace[k - 1]);
        white->setOpacity(0);
        Sprite* colour =
            addSprite(layer, pictureName("V7_TubPop_CreakColor_%d.png", k), kCrackPlace[k - 1]);
        colour->setOpacity(0);
        m_white[std::size_t(k - 1)] = white;
        m_colour[std::size_t(k - 1)] = colour;
    }
    m_tools[0].build(layer, "V7_TubPop_PnlTool_Cream.png", "V7_TubPop_UseTool_Cream.png",
                     kToolHome[0]);
    // Tools 2 to 4 are the towels, so towel n carries colour picture n - 1 and its blob sits at
    // index n - 2: towel 3 uses picture 2 and m_blobs[1].
    for (int n = 2; n <= 4; ++n) {
        levels::PopupPanelTool& towel = m_tools[std::size_t(n - 1)];
        towel.build(layer, "V7_TubPop_PnlTool_RedCream_Towel.png",
                    pictureName("V7_TubPop_CreakColor_%d.png", n - 1), kToolHome[n - 1]);
        const platform::Size size = towel.panel()->getContentSize();
        Sprite* blob = addSprite(towel.panel(), "V7_TubPop_CreakColor_1.png",
                                 {size.width / 2, size.height / 2}, 10);
        blob->setScale(0.6f);
        m_blobs[std::size_t(n - 2)] = blob;
    }
}

void TubPopup::open(std::function<void()> closed, std::function<void()> next) {
    m_closed = std::move(closed);
    m_next = std::move(next);
    m_step = 1;
    m_popup.open(*m_frame, 0.5f, [this] { m_tools[0].makeReady(0.5f); });
}

// In step 1 just the cream can be taken. After that m_step no longer counts steps but records
// which towel was picked, from 2 to 4, and movedAt() and ended() use it to find the held tool.
void TubPopup::beganAt(Vec2 pp) {
    if (m_step == 1) {
        if (!m_tools[0].canPick(pp)) return;
        m_tools[0].pick(pp, m_popup.hitSprite(), kToolLift);
        for (int k = 1; k <= kCracks; ++k) {
            if (!levels::isReady(whiteSpot(k))) m_frame->showIndicator(k, kCrackPlace[k - 1], 0);
        }
        return;
    }
    for (int n = 2; n <= 4; ++n) {
        levels::PopupPanelTool& towel = m_tools[std::size_t(n - 1)];
        if (!towel.canPick(pp)) continue;
        m_blobs[std::size_t(n - 2)]->setVisible(false);
        m_step = n;
        // The panel stays in view while its towel is out, which is why the blob on it is hidden
        // separately above.
        towel.pick(pp, m_popup.hitSprite(), kToolLift, /*hidePanel=*/false);
        return;
    }
}

void TubPopup::movedAt(Vec2 pp) {
    if (!m_tools[std::size_t(m_step - 1)].isHeld()) return;
    if (m_step == 1) {
        creamMoved(pp);
    } else {
        towelMoved(pp);
    }
}

void TubPopup::creamMoved(Vec2 pp) {
    Sprite* hit = m_popup.hitSprite();
    hit->setPosition(pp + kCreamHit);
    m_tools[0].follow({pp.x, pp.y + kToolLift});
    // The loop goes on after a spot has been treated, so cream that overlaps two cracks builds
    // both in the same move.
    for (int k = 1; k <= kCracks; ++k) {
        Sprite* white = whiteSpot(k);
        if (!levels::overlaps(hit, white) || white->getOpacity() > kBuildUntil) continue;
        m_frame->hideIndicator(k);
        levels::soundGate(hit, kSpreadGate, "SpreadColor.mp3");
        // buildOpacity() has to report completion no later than the call that lifts the spot above
        // 250, because later moves skip such a spot and it would then never be counted.
        if (!levels::buildOpacity(white, 1)) continue;
        m_frame->praiseAt(white->getPosition());
        if (++m_progress != kCracks) continue;
        platform::AudioEngine::instance().stopAllEffects();
        m_frame->randomVocal();
        m_tools[0].useUp();
        // The counter is cleared for the towels, which count to three again. Setting m_step to 2
        // also detaches the current touch from the cream: its next move or end looks at a towel,
        // which is not held.
        m_progress = 0;
        m_step = 2;
        for (int n = 2; n <= 4; ++n)
            m_tools[std::size_t(n - 1)].panel()->setOpacity(levels::kReady);
        return;
    }
}

// Any towel may paint any crack that is still unpainted; the colour shown is the crack's own, not
// the one the towel carries.
void TubPopup::towelMoved(Vec2 pp) {
    levels::PopupPanelTool& towel = m_tools[std::size_t(m_step - 1)];
    Sprite* hit = m_popup.hitSprite();
    hit->setPosition(pp.x, pp.y + kToolLift);
    towel.follow({pp.x, pp.y + kToolLift});
    for (int k = 1; k <= kCracks; ++k) {
        Sprite* colour = this->colour(k);
        if (!levels::overlaps(hit, colour) || colour->getOpacity() != 0) continue;
        // Makes the colour visible and, being no longer 0, keeps this crack from being painted and
        // counted again.
        colour->setOpacity(levels::kWaiting);
        m_frame->hideIndicators();
        towel.useUp();
        m_frame->praiseAt(whiteSpot(k)->getPosition());
        if (++m_progress == kCracks) {
            m_progress = 0;
            m_frame->randomVocal();
            endSequence();
        }
    }
}

void TubPopup::endSequence() {
    using namespace platform;
    // The steps run one after another: a wait of 0.5 s, the fades with 0.5 s to finish, praise,
    // then 0.8 s more, so closing starts after about 1.8 s. The actions run on the frame's
    // background, not on a popup sprite.
    m_frame->background()->runAction(Sequence::create(
        DelayTime::create(0.5f), CallFunc::create([this] {
            for (int k = 1; k <= kCracks; ++k) {
                whiteSpot(k)->runAction(FadeTo::create(0.5f, 0));
                colour(k)->runAction(FadeTo::create(0.5f, 0));
                m_cracks[std::size_t(k - 1)]->runAction(FadeTo::create(0.5f, 0));
            }
        }),
        DelayTime::create(0.5f), CallFunc::create([this] { m_frame->praiseAt(kEndPraise); }),
        DelayTime::create(0.8f), CallFunc::create([this] {
            // The scene's tub is optional, since setSceneTub() may not have been called. Its
            // picture changes before closing starts, so the repaired tub is already in place when
            // the close-up goes away.
            if (m_sceneTub != nullptr) m_sceneTub->setTexture("V7_Tub_2.png");
            m_popup.closeAfterDimming(*m_frame, m_closed, m_next);
        })));
}

void TubPopup::ended() {
    levels::PopupPanelTool& tool = m_tools[std::size_t(m_step - 1)];
    // A tool that is no longer held returns here, so the blob comes back just for a towel that was
    // let go without being used.
    if (!tool.isHeld()) return;
    m_frame->hideIndicators();
    if (m_step == 1) {
        tool.release();
        return;
    }
    tool.release();
    m_blobs[std::size_t(m_step - 2)]->setVisible(true);
}
