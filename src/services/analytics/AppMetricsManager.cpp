/*
 * Registers the component and gives it two calls with empty bodies.
 */
#include "services/analytics/AppMetricsManager.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(AppMetricsManager) {}

void AppMetricsManager::Init() {}

void AppMetricsManager::AdImpression() {}
