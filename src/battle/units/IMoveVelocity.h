// What a mover of battle objects offers: a direction to move in and an on/off switch.
#pragma once

#include "platform/core/Math.h"

class IMoveVelocity {
  public:
    virtual ~IMoveVelocity() = default;
    /// The direction of motion (a unit vector or zero for soldiers).
    virtual void SetVelocity(eg::Vec3 velocity) = 0;
    /// Stops moving the object until `Enable`.
    virtual void Disable() = 0;
    virtual void Enable() = 0;
};
