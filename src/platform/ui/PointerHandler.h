// The interface a component implements to hear the pointer going down and up on its object.
#pragma once

#include "platform/engine/Input.h"

namespace eg {

/// Mixed into a component (class X : public Component, public PointerHandler) to receive presses.
///
/// Contract (the event system delivers these in the Input phase):
/// - onPointerDown goes to every enabled handler on the pressed object: the first object, from the
///   topmost raycast target up through its ancestors, that carries an enabled Button or handler.
/// - onPointerUp goes to the handlers of the object that got the down, wherever the pointer is
///   released, as long as that object still lives and is active (each handler still enabled).
/// - Handlers may create, deactivate or destroy objects, their own included.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent& /*event*/) {}
    virtual void onPointerUp(const PointerEvent& /*event*/) {}
};

}  // namespace eg
