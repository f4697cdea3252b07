// Cloud guest login at start-up; until the backend stand-in lands, it answers at once with no player id.
#pragma once

#include "platform/core/Task.h"
#include "core/framework/Singleton.h"

class CloudLoginControl : public Singleton<CloudLoginControl> {
  public:
    eg::Task<void> Init();
};
