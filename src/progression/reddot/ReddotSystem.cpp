#include "progression/reddot/ReddotSystem.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(ReddotSystem) {}
