// The daily task chain; created at start-up.
#pragma once

#include "core/framework/EnumType.h"
#include "core/framework/Singleton.h"

class TaskSystem : public Singleton<TaskSystem> {
  public:
    /// Adds progress to the current task when it is of this type.
    void AddTargetNum(EnumType::TaskType type, int num);
    /// Starts the chain on the first home map; nothing until the task chain lands.
    void StartGame();
    /// Shows the current task on the task slide; nothing until the task chain lands.
    void RefreshUI();
};
