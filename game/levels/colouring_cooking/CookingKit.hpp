#pragma once
// What the three cooking scenes of level 13 share: the Next button on the level layer, the
// hand hint's looping gestures, drop targets, pours that rock, frame animations, counted
// mixing, the eat texture with its bites, and the praise at a spot.
//
//   m_next = cooking::addNextButton(this);
//   cooking::loopGesture(hand, start, target, {.moveSeconds = 1});     // drag hint, forever
//   if (cooking::meets(m_frame.hitSprite(), kBowlTarget)) drop();
//   cooking::CountedMix mix{...};  if (mix.move(batter, hit, count)) mixed();
//   m_eat.make(m_frame, {{plate, star1, star2, star3, slot}});  m_eat.bite(p);
#include <functional>
#include <initializer_list>
#include <span>
#include <string>

#include "game/levels/common/LevelFrame.hpp"
#include "game/levels/common/PaintTexture.hpp"
#include "platform/Platform.hpp"

namespace cooking {

// A drop target: a rectangle of design units, its lower-left corner and its size.
constexpr platform::Rect target(float x, float y, float width, float height) {
    return platform::Rect{{x, y}, {width, height}};
}
// The node's box meets the target (edges included).
bool meets(const platform::Node* node, const platform::Rect& target);

// A gesture of the hand hint, repeated forever: from the start point to the target, then back
// (a jump after a 0.2 s wait, or a move as long as the way there).
struct Gesture {
    platform::Vec2 start;
    platform::Vec2 target;
    float moveSeconds = 1.0f;
    bool moveBack = false;
};
// Stops the hand's actions (it stays where it is) and, for a gesture, loops it.
void loopGesture(platform::Sprite* hand, const Gesture& gesture);
void stopHand(platform::Sprite* hand);  // actions stopped, hand hint parked

// Rocks forever around where the node is turned: by -degrees with an ease back-in, back with
// an ease back-out, halfSeconds each (a spoon or a packet pouring).
void rock(platform::Node* node, float degrees = 20, float halfSeconds = 0.5f);
// Frames shown one after the other, `loops` times (0: forever is the caller's RepeatForever).
platform::Animate* frames(std::initializer_list<const char*> pictures, float secondsPerFrame);

// The Next button of the first two scenes: "NextBtn.png" on the level layer at z 20, hidden,
// pulsing forever (0.9 and back, 0.5 s each).
platform::Sprite* addNextButton(platform::Layer* level);
// The Next tap: tap clip, 2 s lock, the button pressed (0.9 and back, 0.3 s each) and hidden,
// then the running scene is replaced by `next` inside a 1 s fade. A next scene that cannot be
// built leaves this scene running with the button shown again, and says so once.
void pressNext(levels::LevelFrame& frame, platform::Sprite* next, platform::Scene* (*create)());

// Praise at a spot: "PARTICLE1.mp3", the praise particle there, and the praise vocal.
void praise(levels::LevelFrame& frame, platform::Vec2 at, bool vocal = true);

// Mixing by move events: the tool slides sideways within [minX, maxX]; each event plays the
// rub gate and builds the batter by 3; once the batter is full every event counts, and the
// event that finds `countToEnd` counted before it ends the mixing. The hit sprite's opacity
// marks whether the batter's animation runs (255: not yet).
struct CountedMix {
    float minX = 0;
    float maxX = 0;
    int countToEnd = 0;        // counts before the final event
    float rubSeconds = 1.28f;  // "soap rub.mp3" at most this often
};
// One move event; returns true when the mixing has ended on it. `startAnimation` runs the
// first time a counted event finds the animation mark clear.
bool mixMove(const CountedMix& mix, platform::Vec2 p, platform::Node* tool, platform::Node* batter,
             platform::Node* hit, int& count, const std::function<void()>& startAnimation);
// The mixing paused: every effect stops, the batter's animation stops on its frame and the
// mark is cleared so that it starts again on the next counted event.
void pauseMix(platform::Node* batter, platform::Node* hit);

// The finished dish as a render texture of the game layer's size at z 2, bitten away.
class EatTexture {
public:
    bool create(platform::Layer* gameLayer);
    // Captures the dish: 2 s lock, the nodes drawn at their places (game layer at (0, 0),
    // scene at vertical scale 1, restored afterwards); the caller then hides what the texture
    // now shows.
    void make(levels::LevelFrame& frame, std::span<platform::Node* const> dish);
    bool isMade() const { return m_made; }
    // A bite at the game point: the eat particle there, the tap hint hidden, "eatSound.mp3",
    // one "Sv_Brush.png" stamp at scale 2 erasing the texture.
    void bite(platform::Vec2 at, platform::ParticleSystem* eatParticle, platform::Sprite* tapHint);
    platform::RenderTexture* texture() const { return m_paint.texture(); }

private:
    levels::PaintTexture m_paint;
    platform::Layer* m_gameLayer = nullptr;
    bool m_made = false;
};

// The falling-star particle of the cooking scenes: (320, 1068) on a portrait frame, else
// (568, 820).
platform::Vec2 fallingStarsPlace();
// "EatParticle.plist" stopped at the parked place, z 30.
platform::ParticleSystem* addEatParticle(platform::Node* gameLayer);
// The hand hint of the cooking scenes: "Common_hand.png" parked and shown, z 50.
platform::Sprite* addHand(levels::LevelFrame& frame);
// A particle stopped at a place in its parent.
platform::ParticleSystem* addParticle(platform::Node* parent, const char* file, platform::Vec2 at,
                                      int z = 0);

std::string numbered(const char* family, int n);
std::string numbered(const char* family, int a, int b);

}  // namespace cooking
