#include "progression/shop/ShopSystem.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(ShopSystem) {}

// Placeholder until the shop lands: the daily ad reward refreshes a screen that does not exist yet.
void ShopSystem::RefershUI() {}
