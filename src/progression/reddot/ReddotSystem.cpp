#include "progression/reddot/ReddotSystem.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(ReddotSystem) {}

// Placeholders until the red-dot hints land: no hint exists to raise yet.
void ReddotSystem::GetCoinInspect() {}
void ReddotSystem::SpeedCoinInspect() {}
void ReddotSystem::GetGemInspect() {}
