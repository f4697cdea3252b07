#include "progression/tasks/TaskSystem.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(TaskSystem) {}
