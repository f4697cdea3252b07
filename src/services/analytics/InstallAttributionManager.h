// Placeholder until the analytics services land: only the start that the service start-up calls, which does
// nothing yet.
#pragma once

#include "core/framework/Singleton.h"

class InstallAttributionManager : public Singleton<InstallAttributionManager> {
  public:
    void Init();
};
