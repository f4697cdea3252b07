// The home map with its stage pages; until it lands, opening the map completes on the next frame.
#pragma once

#include "platform/core/Task.h"
#include "core/framework/Singleton.h"

class HomeManger : public Singleton<HomeManger> {
  public:
    eg::Task<void> InitOpenMap();
    /// Back to the home map after a battle; until the home map lands it completes on the next frame.
    eg::Task<void> HomeReset();
};
