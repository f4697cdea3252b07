// The tutorial's step logic; until it lands, deciding the step does nothing.
#pragma once

#include "core/framework/Singleton.h"

class Tutorial : public Singleton<Tutorial> {
  public:
    void Inspect();
};
