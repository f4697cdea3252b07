/*
 * Registers the component with its one named field, and fills the cached pointers and start
 * position on start.
 */
#include "battle/units/enemyAI.h"

#include "battle/units/MoveVelocity.h"
#include "battle/units/Unit.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

EG_COMPONENT(enemyAI) { type.field("speed", &enemyAI::speed); }

void enemyAI::onStart() {
    moveVelocity = object().getComponent<MoveVelocity>();
    unit = object().getComponent<Unit>();
    Spawng = object().position();
}
