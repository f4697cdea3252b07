#pragma once

#include "core/framework/EnumType.h"

/// The current daily task: its kind and the count that completes it.
struct TaskData {
    EnumType::TaskType taskType = EnumType::TaskType::ProduceFood;
    int targetNum = 0;
};
