#include "battle/effects/VFXManager.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(VFXManager) {}

void VFXManager::Init() {}
