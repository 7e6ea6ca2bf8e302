#pragma once
// Timed actions run on nodes by the action manager. Every action is created with create(...)
// and autoreleased; runAction retains it. No action completes inside runAction: the first step
// is taken on the next tick, so a 0-s action finishes on the following frame.
// (API outline: the implementation may move each class into a file of its own; this header
// stays the one to include.)
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Geometry.hpp"
#include "platform/core/Ref.hpp"

namespace platform {

class Node;
class Animation;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    virtual void step(float dt);
    virtual void update(float progress);  // progress 0 to 1
    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;
    Node* m_target = nullptr;
    int m_tag = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    double getDuration() const { return m_duration; }
    void setDuration(double seconds) { m_duration = seconds; }

protected:
    double m_duration = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return m_elapsed; }

protected:
    double m_elapsed = 0;
    bool m_firstTick = true;
};

class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override;
    bool isDone() const override;

protected:
    bool m_done = false;
};

// Position actions stack: each applies its own increment to the node's current position.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float seconds, const Vec2& delta);
};
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float seconds, const Vec2& position);
};
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float seconds, const Vec2& delta, float height, int jumps);
};
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float seconds, const Vec2& position, float height, int jumps);
};
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
};
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float seconds, float scale);
    static ScaleBy* create(float seconds, float scaleX, float scaleY);
};
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float seconds, float degrees);  // shortest way round
};
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float seconds, float degrees);
};
class TintTo : public ActionInterval {
public:
    static TintTo* create(float seconds, std::uint8_t r, std::uint8_t g, std::uint8_t b);
};
// Fades end exactly on their target opacity.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float seconds, std::uint8_t opacity);
};
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float seconds);
};
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float seconds);
};
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
};
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float seconds, float percentage);  // target is a ProgressTimer
};
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float seconds, float fromPercentage, float toPercentage);
};
// Shows the frames of an animation on a Sprite target.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
};

class Show : public ActionInstant {
public:
    static Show* create();
};
class Hide : public ActionInstant {
public:
    static Hide* create();
};
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);  // target is a Sprite
};
// The callback may stop its node's actions, remove the node or start new actions on it.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);
};
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
};

class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }
};
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }
};
// Up to 4294967295 times; the duration is kept in double precision.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
};
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool isDone() const override { return false; }
};

// Easing wrappers; every curve reaches exactly 1 at the end.
class ActionEase : public ActionInterval {
public:
    ActionInterval* getInnerAction() const;
};
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
};
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
};
class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* action);
};
class EaseElasticInOut : public ActionEase {
public:
    static EaseElasticInOut* create(ActionInterval* action, float period = 0.3f);
};
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
};

}  // namespace platform
