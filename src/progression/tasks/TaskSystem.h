// The daily task chain; created at start-up.
#pragma once

#include "core/framework/EnumType.h"
#include "core/framework/Singleton.h"

class TaskSystem : public Singleton<TaskSystem> {
  public:
    /// Claims a finished task; nothing until the task chain lands.
    void Select();
    /// Adds progress to the current task when it is of this type.
    void AddTargetNum(EnumType::TaskType type, int num);
};
