#include "progression/tutorial/TutorialTool.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(TutorialTool) {}

void TutorialTool::Init() {}
