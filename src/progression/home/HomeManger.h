// The home map with its stage pages; until it lands, it only opens the current stage's level.
#pragma once

#include "platform/core/Task.h"
#include "core/framework/Singleton.h"

class HomeManger : public Singleton<HomeManger> {
  public:
    /// Shows the home screen; nothing until the home screen lands.
    void OpenHomeUI();
    eg::Task<void> InitOpenMap();
    /// Back to the home map after a battle: opens the current stage's level again.
    eg::Task<void> HomeReset();
};
