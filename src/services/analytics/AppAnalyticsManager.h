// Placeholder until the analytics services land: only the start that the service start-up calls, which does
// nothing yet.
#pragma once

#include "platform/scene/Component.h"
#include "platform/core/Task.h"

class AppAnalyticsManager : public eg::Component {
  public:
    eg::Task<void> Init();
};
