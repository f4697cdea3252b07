/*
 * Registers the task component; selecting and adding progress do nothing.
 */
#include "progression/tasks/TaskSystem.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(TaskSystem) {}

void TaskSystem::AddTargetNum(EnumType::TaskType, int) {}
void TaskSystem::Select() {}
