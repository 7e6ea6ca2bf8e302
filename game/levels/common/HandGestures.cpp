/*
 * Moves a hint hand by one endlessly repeated action, which a new gesture or parking replaces. A
 * null hand is ignored.
 */
#include "game/levels/common/HandGestures.hpp"

#include "game/levels/common/LevelConstants.hpp"

namespace levels {

using namespace platform;

namespace {
constexpr float kRestSeconds = 0.2f;  // the hand stays on the target before it starts again
}  // namespace

void CallHandIndication(Node* hand, const HandGesture* gesture) {
    if (hand == nullptr) return;
    // Without this an earlier loop would go on pulling the hand as well.
    hand->stopAllActions();
    if (gesture == nullptr) return;
    hand->setPosition(gesture->start);
    // With a 1 s gesture, Jump repeats every 1.2 s (a zero-second move after the rest) and Slide
    // every 2 s.
    FiniteTimeAction* back =
        gesture->back == HandReturn::Slide
            ? static_cast<FiniteTimeAction*>(MoveTo::create(gesture->seconds, gesture->start))
            : static_cast<FiniteTimeAction*>(Sequence::create(DelayTime::create(kRestSeconds),
                                                              MoveTo::create(0, gesture->start)));
    hand->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(gesture->seconds, gesture->end), back)));
}

void parkHand(Node* hand) {
    if (hand == nullptr) return;
    hand->stopAllActions();
    hand->setPosition(kParked);
}

}  // namespace levels
