#pragma once
// The hand hint's looping drag gestures (a hand that shows where to carry a piece or a tool):
// from a start point to an end point and back, forever. The hand waits parked (shown, off the
// frame) between gestures; picking the piece up parks it again.
//
//   constexpr levels::HandGesture kToTub{{306, 671}, {308, 313}, 1.0f, levels::HandReturn::Jump};
//   levels::CallHandIndication(m_frame.handHint(), kToTub);
//   levels::parkHand(m_frame.handHint());
#include "platform/Platform.hpp"

namespace levels {

// Back to the start: at once after a 0.2 s rest, or sliding back as long as it went.
enum class HandReturn { Jump, Slide };

struct HandGesture {
    platform::Vec2 start;
    platform::Vec2 end;
    float seconds = 1.0f;  // the move to the end
    HandReturn back = HandReturn::Jump;
};

// Stops what the hand did and starts the gesture; a null gesture only stops it.
void CallHandIndication(platform::Node* hand, const HandGesture* gesture);
inline void CallHandIndication(platform::Node* hand, const HandGesture& gesture) {
    CallHandIndication(hand, &gesture);
}
// The hand stops and waits at the parked place.
void parkHand(platform::Node* hand);

}  // namespace levels
