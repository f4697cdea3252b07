#include "services/ads/ADManager.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(ADManager) {}
