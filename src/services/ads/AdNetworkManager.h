// Placeholder until the ad network lands: only the start that the service start-up calls, which does nothing
// yet.
#pragma once

#include "core/framework/Singleton.h"

class AdNetworkManager : public Singleton<AdNetworkManager> {
  public:
    void Init();
};
