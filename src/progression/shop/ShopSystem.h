// The ad-reward shop; created at start-up.
#pragma once

#include "core/framework/Singleton.h"

class ShopSystem : public Singleton<ShopSystem> {
  public:
    /// Shows the shop screen; nothing until the shop lands.
    void OpenShopUI();
};
