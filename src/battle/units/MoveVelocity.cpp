/*
 * Translates the object by direction, speed and fixed step: speed 0.35 and a 0.02 s step move it
 * 0.007 units.
 */
#include "battle/units/MoveVelocity.h"

#include "platform/core/Time.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

EG_COMPONENT(MoveVelocity) {
    type.field("moveSpeed", &MoveVelocity::moveSpeed).field("velocityVector", &MoveVelocity::velocityVector);
}

void MoveVelocity::onFixedUpdate() {
    object().translate(velocityVector * moveSpeed * eg::Time::fixedDeltaTime());
}
