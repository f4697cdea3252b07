#pragma once

#include <functional>

#include "core/framework/CustomEventArgs.h"

/// Base of the screen payloads that carry two callback slots (nothing sets or calls them).
class UIBaseArgs : public CustomEventArgs {
  public:
    using Function = std::function<void()>;
    using FunctionCloseUI = std::function<void()>;

    Function function;
    FunctionCloseUI functionCloseUI;
};
