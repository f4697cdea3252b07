/*
 * Registers the component and gives it an `Init` that does nothing.
 */
#include "services/analytics/AnalyticsManager.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(AnalyticsManager) {}

void AnalyticsManager::Init() {}
