#include "progression/upgrades/UpgradeSystem.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(UpgradeSystem) {}

void UpgradeSystem::Unlock() {}
void UpgradeSystem::OpenUpgradeUI() {}
