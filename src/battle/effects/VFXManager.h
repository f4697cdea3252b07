// Battle effects from pools; until it lands, setting up the pools does nothing.
#pragma once

#include "core/framework/Singleton.h"

class VFXManager : public Singleton<VFXManager> {
  public:
    void Init();
};
