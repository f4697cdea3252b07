// Upgrades, base level and chapters; until it lands, unlocking the upgrade tab does nothing more.
#pragma once

#include "core/framework/Singleton.h"

class UpgradeSystem : public Singleton<UpgradeSystem> {
  public:
    /// Shows the upgrade screen; nothing until the upgrades land.
    void OpenUpgradeUI();
    void Unlock();
};
