// Components: behaviour attached to an object, called by the scene in a fixed frame order.
//
// Callback contract (see Scene for the frame order):
// - onWake runs inside addComponent / template instantiation, before that call returns.
// - onEnable runs each time the component becomes enabled while its object is active in the
//   hierarchy (also right after onWake when it starts that way); onDisable is its mirror.
// - onStart runs once, before the component's first onUpdate, in the frame after it was added
//   (or the same frame when added before the start phase).
// - onUpdate, onFixedUpdate (each physics step), onLateUpdate run only while active and enabled.
// - onDestroy runs at the end of the frame in which the component or its object was destroyed.
// - onAppPause(true) runs when the app goes to the background or is about to quit; (false) on return.
// Within each phase, components run in the order they were created.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/scene/Ref.h"

namespace eg {

class Object;
class Scene;

class Component : public std::enable_shared_from_this<Component> {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    Scene& scene() const;

    /// The per-component switch, apart from the object's active flag.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// True from the moment destroy was asked for (the component still works until the frame ends).
    bool destroyRequested() const { return destroyRequested_; }
    /// It goes at the end of the frame: destroy was asked for it, its object or one above it.
    bool going() const;

    /// Starts a routine owned by this component; its first segment runs now. On an inactive or
    /// disabled owner nothing runs and the returned handle is not running.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle) { handle.stop(); }
    void stopAllRoutines();

    std::weak_ptr<Component> weakSelf() { return weak_from_this(); }

    /// The UI's per-frame layout job of this component (0 for none); the UI classes that are laid
    /// out every frame set it, so that the layout pass finds them without testing every type.
    unsigned char layoutJob() const { return layoutJob_; }

    // Callbacks; all optional.
    virtual void onWake() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    // The empty defaults note that the class has no such callback, so the frame loop stops calling
    // it (an override that calls the base class's version would be skipped from then on).
    virtual void onUpdate() { unused_ |= kNoUpdate; }
    virtual void onFixedUpdate() { unused_ |= kNoFixedUpdate; }
    virtual void onLateUpdate() { unused_ |= kNoLateUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onAppPause(bool /*paused*/) {}

  protected:
    Component() = default;
    /// In the constructor only: the object counts its components with a job as they are attached.
    void setLayoutJob(unsigned char job) { layoutJob_ = job; }

  private:
    friend class Object;
    friend class Scene;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool woken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    // Not started because it was inactive when the start pass met it: the start pass takes it
    // again when it is next enabled, instead of checking it every frame.
    bool startWaitsForEnable_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    long long order_ = 0;  // creation order
    static constexpr unsigned char kNoUpdate = 1, kNoFixedUpdate = 2, kNoLateUpdate = 4;
    unsigned char unused_ = 0;  // per-frame callbacks the class does not have
    unsigned char layoutJob_ = 0;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;

    void refreshEnabledState();  // calls onEnable / onDisable when the effective state changed
};

}  // namespace eg
