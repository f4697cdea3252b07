// The daily task chain; created at start-up.
#pragma once

#include "core/framework/Singleton.h"

class TaskSystem : public Singleton<TaskSystem> {
public:
};
