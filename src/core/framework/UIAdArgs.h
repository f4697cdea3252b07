#pragma once

#include <functional>
#include <string>

#include "core/framework/UIBaseArgs.h"

/// Payload of "OpenAdUI" and "CloseAdUI": the ad-offer window's content, read when it opens.
class UIAdArgs : public UIBaseArgs {
  public:
    /// Localization key of the title.
    std::string title;
    /// Localization key of the text.
    std::string text;
    /// What the main button does.
    std::function<void()> action1;
    /// Kept by the window for its claim button.
    std::function<void()> action2;
    bool isShowReward = false;
    std::string rewardText;
};
