// The tutorial's step logic; until it lands, deciding the step does nothing.
#pragma once

#include "core/framework/Singleton.h"
#include "progression/tutorial/TutorialTool.h"

class Tutorial : public Singleton<Tutorial> {
  public:
    void Inspect();
    /// Points at the card tab once cards unlock; nothing until the tutorial lands.
    void StartPoint3();
    /// Points at the dungeon tab once dungeons unlock; nothing until the tutorial lands.
    void StartPoint4();

    /// The presentation half, set in the scene.
    TutorialTool* tutorialTool = nullptr;
};
