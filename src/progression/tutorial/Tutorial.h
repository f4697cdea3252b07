// The tutorial's step logic; until it lands, deciding the step does nothing.
#pragma once

#include "core/framework/Singleton.h"
#include "progression/tutorial/TutorialTool.h"

class Tutorial : public Singleton<Tutorial> {
  public:
    void Inspect();

    /// The presentation half, set in the scene.
    TutorialTool* tutorialTool = nullptr;
};
