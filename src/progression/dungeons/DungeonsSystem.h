// Dungeons and keys; created at start-up.
#pragma once

#include "core/framework/Singleton.h"

class DungeonsSystem : public Singleton<DungeonsSystem> {
  public:
};
