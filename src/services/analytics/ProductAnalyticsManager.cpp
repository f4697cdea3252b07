/*
 * Registers the component and gives it an `Init` that does nothing.
 */
#include "services/analytics/ProductAnalyticsManager.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(ProductAnalyticsManager) {}

void ProductAnalyticsManager::Init() {}
