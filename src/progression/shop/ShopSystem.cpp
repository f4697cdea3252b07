/*
 * Registers the shop component; opening the shop does nothing yet.
 */
#include "progression/shop/ShopSystem.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(ShopSystem) {}

void ShopSystem::OpenShopUI() {}
