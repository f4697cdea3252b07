// The app-metrics service's component on the services object. The service starts from its own
// settings and the markers talk to it directly, so both calls here do nothing and nothing calls
// them.
#pragma once

#include "core/framework/Singleton.h"

class AppMetricsManager : public Singleton<AppMetricsManager> {
  public:
    void Init();
    void AdImpression();
};
