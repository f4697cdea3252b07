/*
 * Registers `Point` by name with no fields or methods.
 */
#include "battle/map/Point.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(Point) {}
