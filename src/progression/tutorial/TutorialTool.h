// The tutorial's presentation (intro video, spotlight); until it lands, the intro is skipped.
#pragma once

#include "core/framework/Singleton.h"

class TutorialTool : public Singleton<TutorialTool> {
  public:
    void Init();
};
