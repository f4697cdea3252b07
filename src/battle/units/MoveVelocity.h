// Moves a soldier every physics step by its direction and speed.
#pragma once

#include "battle/units/IMoveVelocity.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

/// Each physics step, while enabled, translates the object along its own axes by
/// `velocityVector` x `moveSpeed` x the step's game time; the physics world then carries the
/// object's rigid body along and resolves contacts.
class MoveVelocity : public eg::Component, public IMoveVelocity {
  public:
    /// Speed factor; soldiers overwrite it with their walking speed.
    float moveSpeed = 1;
    /// Direction of motion.
    eg::Vec3 velocityVector{};

    float GetMoveSpeed() const { return moveSpeed; }
    void SetMoveSpeed(float speed) { moveSpeed = speed; }
    eg::Vec3 GetVector() const { return velocityVector; }
    void SetVelocity(eg::Vec3 velocity) override { velocityVector = velocity; }
    /// Switches the component off: no more steps until `Enable`.
    void Disable() override { setEnabled(false); }
    void Enable() override { setEnabled(true); }

    void onFixedUpdate() override;
};
