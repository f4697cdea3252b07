// Ad entry points and rewards; created at start-up, filled in with the ad services.
#pragma once

#include "core/framework/Singleton.h"

class ADManager : public Singleton<ADManager> {
  public:
};
