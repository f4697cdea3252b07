// The test-build debug panel; until it lands it shows nothing.
#pragma once

#include "core/framework/Singleton.h"

class Debugger : public Singleton<Debugger> {
  public:
    void Init();
};
