// The ad-reward shop; created at start-up.
#pragma once

#include "core/framework/Singleton.h"

class ShopSystem : public Singleton<ShopSystem> {
  public:
    /// Opens the shop tab: sets its flag, saves and re-applies the tab locks.
    void Unlock();
};
