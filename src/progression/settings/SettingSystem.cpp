#include "progression/settings/SettingSystem.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(SettingSystem) {}

void SettingSystem::Init() {}
