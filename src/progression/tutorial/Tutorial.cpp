#include "progression/tutorial/Tutorial.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(Tutorial) {}

void Tutorial::Inspect() {}
