#include "battle/map/MapGenerator.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(MapGenerator) {}
