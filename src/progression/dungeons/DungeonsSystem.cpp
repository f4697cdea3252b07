#include "progression/dungeons/DungeonsSystem.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(DungeonsSystem) {}

void DungeonsSystem::Win() {}

void DungeonsSystem::OpenDungeonsUI() {}
