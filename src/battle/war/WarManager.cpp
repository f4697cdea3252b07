#include "battle/war/WarManager.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(WarManager) {}
