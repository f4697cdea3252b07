#include "services/ads/AdNetworkManager.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(AdNetworkManager) {}

void AdNetworkManager::Init() {}
