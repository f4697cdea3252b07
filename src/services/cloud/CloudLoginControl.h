// The cloud guest login of every start-up; its outcome never stops the start-up.
#pragma once

#include "core/framework/Singleton.h"
#include "platform/core/Task.h"

class CloudLoginControl : public Singleton<CloudLoginControl> {
  public:
    /// Adds the guest login beside itself and waits for its answer (or its time-out); a login that
    /// throws is logged and counts as offline.
    eg::Task<void> Init();
};
