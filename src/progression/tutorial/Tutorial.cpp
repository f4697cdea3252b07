#include "progression/tutorial/Tutorial.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(Tutorial) { type.field("tutorialTool", &Tutorial::tutorialTool); }

void Tutorial::Inspect() {}

void Tutorial::StartPoint3() {}

void Tutorial::StartPoint4() {}
