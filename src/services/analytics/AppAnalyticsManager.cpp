/*
 * Registers the component; its `Init` is a coroutine that finishes without waiting.
 */
#include "services/analytics/AppAnalyticsManager.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(AppAnalyticsManager) {}

eg::Task<void> AppAnalyticsManager::Init() { co_return; }
