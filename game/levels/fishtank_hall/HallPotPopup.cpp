/*
 * Runs the broken pot's popup on top of the shared piece popup. A landed part makes its silhouette
 * grow and spin under an input lock, and only at the end of that spin is it praised and counted.
 * The fourth count calls close(), which reports finished, fades the dimmer, slides the popup out
 * and then calls closed and, half a second later, next.
 */
#include "game/levels/fishtank_hall/HallPotPopup.hpp"

#include "game/levels/common/LevelNodes.hpp"
#include "game/levels/common/LevelSounds.hpp"

using namespace platform;

namespace {
constexpr Vec2 kHomes[] = {{535, 817}, {534, 704}, {533, 600}, {534, 525}};
constexpr Vec2 kSilhouettes[] = {{245, 548}, {236, 768}, {238, 664}, {234, 843}};
constexpr float kLandingLock = 2.5f;  // longer than the 2.3 s spin
}  // namespace

void HallPotPopup::build(Layer* level, HallPopupHost host) {
    const HallPiecePopup::Look look{"V6_PotPop_Popup.png",
                                    {320, 683},
                                    "V6_PotPop_Pnl_Itm_%d.png",
                                    nullptr,
                                    "V6_PotPop_UseItm_%d.png",
                                    kHomes,
                                    kSilhouettes,
                                    /*lift=*/{0, 50}};
    m_pieces.build(level, std::move(host), look, [](Layer* layer) {
        levels::addSprite(layer, "V6_PotPop_PotBlack.png", {238, 684});
        levels::addSprite(layer, "V6_PotPop_HalfPart.png", {237, 691});
    });
}

void HallPotPopup::moved(Vec2 pp) {
    if (!m_pieces.moved(pp)) return;
    const HallPopupHost& host = m_pieces.host();
    // The lock keeps another part from being picked while this one spins, so landings are counted
    // one at a time.
    host.frame->lockInput(kLandingLock);
    Sprite* shadow = m_pieces.silhouette(m_pieces.picked());
    // Two full turns, one in 1.0 s and a faster one in 0.5 s, bring the silhouette back to its
    // starting angle, and the last step restores its scale.
    shadow->runAction(Sequence::create(
        EaseBackOut::create(ScaleTo::create(0.5f, 1.2f)), RotateBy::create(1.0f, 360),
        RotateBy::create(0.5f, 360), ScaleTo::create(0.3f, 1.0f), CallFunc::create([this, shadow] {
            const HallPopupHost& h = m_pieces.host();
            h.praise(shadow->getPosition());
            h.frame->randomVocal();
            // Counting inside the callback lets the fourth part finish its spin before the popup
            // starts to close.
            if (m_pieces.countOne() >= kPieceCount) close();
        })));
}

void HallPotPopup::close() {
    m_pieces.resetProgress();
    const HallPopupHost& host = m_pieces.host();
    if (host.finished) host.finished();
    levels::InScenePopup& popup = m_pieces.popup();
    popup.dimmer()->runAction(FadeTo::create(0.5f, 0));
    // The delay matches the 0.5 s fade started above, so the slide begins as the dimmer reaches
    // zero.
    popup.layer()->runAction(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                             m_pieces.popup().slideOutPlain([this] {
                                 if (m_pieces.host().closed) m_pieces.host().closed();
                                 m_pieces.popup().layer()->runAction(Sequence::create(
                                     DelayTime::create(0.5f), CallFunc::create([this] {
                                         if (m_pieces.host().next) m_pieces.host().next();
                                     })));
                             });
                         })));
}
