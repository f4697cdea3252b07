// Red-dot hints; created at start-up.
#pragma once

#include "core/framework/Singleton.h"

class ReddotSystem : public Singleton<ReddotSystem> {
  public:
};
