// Plays the states of an animator controller on its object: transform, sprite and colour keys,
// and named events sent to the object's components.
//
// Contract:
// - Animators step in the animation phase (after routines, before tweens), in the order they
//   woke, on game time times `speed`; only while active and enabled (disabling pauses; enabling
//   again goes on where it stopped). Headless too.
// - The default state starts the first time the animator is enabled with a controller.
// - Keys write local position, local rotation z, local scale, and the sprite and colour of the
//   object's picture (see AnimatorPicture); only what a state keys is written.
// - An event fires once each time a pass reaches its time, also for several passes or events
//   inside one long frame, in time order. It calls the method of that name registered with
//   EG_COMPONENT(...).method(...) on every component of the object that has one, with the event's
//   argument. A name no component has is a warning, once per name. After a handler changes the
//   state or disables or destroys the animator, no further event of that step fires.
// - crossFade blends the keyed values linearly from the pose as it stands (still moving when the
//   state it leaves keeps playing) into the new state over the given seconds; events come only
//   from the new state. Cross-fading into the state already playing restarts it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/scene/Component.h"

namespace eg {

class Object;

/// How animators reach the picture of an object (a sprite renderer, a UI image) without knowing
/// the modules that draw them. Each such module adds one; the first that finds a picture on the
/// object serves it.
struct AnimatorPicture {
    std::function<bool(const Object&)> has;
    std::function<void(Object&, const std::shared_ptr<Sprite>&)> setSprite;
    std::function<Color(const Object&)> color;
    std::function<void(Object&, Color)> setColor;
};

/// Adds a kind of picture; meant for static initialisation of the drawing modules.
void addAnimatorPicture(AnimatorPicture picture);

class Animator : public Component {
  public:
    /// Multiplies the game time the states advance by; below 0 counts as 0.
    float speed = 1;

    /// The template field "controller": loads the states from a text resource (read once per
    /// engine and shared). A missing or invalid file logs an error and leaves the animator idle.
    void setControllerPath(const std::string& path);
    /// Replaces the states; the default one starts at once when enabled, else when next enabled.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    /// Switches to the state from its start, now, without blending. An unknown state is a
    /// warning (once per name) and changes nothing. Allowed while disabled.
    void play(const std::string& state);
    /// Switches to the state from its start and blends into it over `seconds` of animator time
    /// (0 or less: play). Into the state already playing, it restarts.
    void crossFade(const std::string& state, float seconds);

    /// The state playing (or being faded into); "" when none.
    const std::string& currentState() const;
    bool isPlaying(const std::string& state) const { return state_ && currentState() == state; }
    /// Seconds since the state started (a looping state keeps counting; a one-shot stops at its end).
    float stateTime() const { return static_cast<float>(time_); }
    /// Passes played: the whole part counts finished loops. 1 for a state of no length.
    float normalizedTime() const;
    bool isFading() const { return fade_.active; }

    void onWake() override;
    void onEnable() override;

    /// One step of the animation phase (the engine calls it; tests may too).
    void step(float seconds);

  private:
    struct Fade {
        bool active = false;
        float duration = 0;
        double elapsed = 0;
        const AnimState* from = nullptr;  // still playing underneath, or null: a frozen pose
        double fromTime = 0;
        Vec3 position;
        float rotation = 0;
        Vec3 scale{1, 1, 1};
        Color color;
    };

    std::shared_ptr<const AnimatorController> controller_;
    const AnimState* state_ = nullptr;
    double time_ = 0;
    bool fresh_ = false;   // the state has not stepped yet: events at its start are due
    unsigned serial_ = 0;  // changes with every switch of state
    Fade fade_;
    bool warnedPicture_ = false;

    void start(const AnimState* state);
    void writePose();
    void fireEvents(double from, double to, bool first, unsigned serial);
    void send(const AnimEvent& event);
    bool stillRunning(unsigned serial) const;
};

}  // namespace eg
