#pragma once

#include <memory>

#include "core/data/TaskData.h"

/// The saved state of the daily task chain.
struct UserTaskData {
    /// A new day's chain has to be started.
    bool isNew = true;
    /// Tasks claimed today.
    int index = 0;
    /// The current task; null until the chain draws the first one. Shared with the task system.
    std::shared_ptr<TaskData> task;
    /// Progress towards the current task's target.
    int num = 0;
};
