#include "progression/dungeons/DungeonsSystem.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(DungeonsSystem) {}

void DungeonsSystem::Win() {}

void DungeonsSystem::OpenDungeonsUI() {}

// Placeholder until the dungeons land: the ad rewards call these, and there are no keys or gems yet.
void DungeonsSystem::GetKey() {}

void DungeonsSystem::Refresh() {}

void DungeonsSystem::GetDoubunGem() {}
