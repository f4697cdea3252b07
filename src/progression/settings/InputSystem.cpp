/*
 * Registers a component that adds no behaviour of its own.
 */
#include "progression/settings/InputSystem.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(InputSystem) {}
