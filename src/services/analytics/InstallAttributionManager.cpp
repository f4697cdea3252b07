/*
 * Registers the component and gives it an `Init` that does nothing.
 */
#include "services/analytics/InstallAttributionManager.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(InstallAttributionManager) {}

void InstallAttributionManager::Init() {}
