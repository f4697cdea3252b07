#pragma once

#include <string>

#include "core/framework/UIBaseArgs.h"

/// Payload of "RefreshMainUI": one counter or the title of the top bar.
class UItop : public UIBaseArgs {
  public:
    /// "coin", "gem" or "title".
    std::string name;
    /// Coins held for "coin", gems held for "gem".
    float Num = 0;
    /// For "title": the current stage number as decimal text.
    std::string title;
};
