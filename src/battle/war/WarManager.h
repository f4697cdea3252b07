// The battle; created at start-up, filled in with the battle itself.
#pragma once

#include "core/framework/Singleton.h"

class WarManager : public Singleton<WarManager> {
  public:
};
