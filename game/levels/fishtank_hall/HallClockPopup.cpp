/*
 * Sets the clock popup's pictures and positions on the shared piece popup and adds what follows
 * when a part lands. build() has to run first, because the host and sprites used by moved() come
 * from it. Each landing is praised at its silhouette; the last one reports the repair as finished
 * and closes the popup, which leads on to the closed and next callbacks.
 */
#include "game/levels/fishtank_hall/HallClockPopup.hpp"

#include "game/levels/common/LevelNodes.hpp"

using namespace platform;

namespace {
constexpr Vec2 kHomes[] = {{531, 815}, {533, 736}, {530, 682}, {535, 621}, {536, 554}};
constexpr Vec2 kSilhouettes[] = {{244, 730}, {127, 743}, {307, 572}, {245, 683}, {202, 683}};
}  // namespace

void HallClockPopup::build(Layer* level, HallPopupHost host) {
    const HallPiecePopup::Look look{"V6_ClockPop_Popup.png",
                                    {320, 683},
                                    "V6_ClockPop_Pnl_Itm_%d.png",
                                    "V6_ClockPop_UseItm_%d.png",
                                    "V6_ClockPop_UseItm_%d.png",
                                    kHomes,
                                    kSilhouettes,
                                    /*lift=*/{0, 0}};  // the parts follow the finger itself
    m_pieces.build(level, std::move(host), look, [](Layer* layer) {
        levels::addSprite(layer, "V6_ClockPop_Clock.png", {243, 686});
    });
}

void HallClockPopup::moved(Vec2 pp) {
    if (!m_pieces.moved(pp)) return;
    const HallPopupHost& host = m_pieces.host();
    host.praise(m_pieces.silhouette(m_pieces.picked())->getPosition());
    host.frame->randomVocal();
    // countOne() adds before it returns, so landings one to four stop here and the fifth gives 5,
    // which falls through to the closing.
    if (m_pieces.countOne() < kPieceCount) return;
    if (host.finished) host.finished();
    m_pieces.popup().closeAfterDimming(
        *host.frame,
        [this] {
            // The count goes back to zero before the host hears that the popup has closed.
            m_pieces.resetProgress();
            if (m_pieces.host().closed) m_pieces.host().closed();
        },
        [this] {
            if (m_pieces.host().next) m_pieces.host().next();
        });
}
