#pragma once

#include <string>

#include "core/framework/UIBaseArgs.h"

/// Payload of "RefreshTaskSlideUI": the current daily task.
class UITaskArg : public UIBaseArgs {
  public:
    /// Tasks claimed today.
    int index = 0;
    /// The current task's progress has reached its target.
    bool isFinshed = false;
    /// Localization key of the current task's text.
    std::string description;
    int finishNum = 0;
    int targetNum = 0;
};
