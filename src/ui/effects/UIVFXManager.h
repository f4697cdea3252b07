// Screen-space effects such as the currency fly-in; a scene object.
#pragma once

#include <functional>
#include <string>

#include "core/framework/Singleton.h"
#include "platform/core/Math.h"

class UIVFXManager : public Singleton<UIVFXManager> {
  public:
    /// Flies up to 15 icons from the point to the named counter; `callback` runs when the first lands.
    void PlayCollectCurrencyFX(const std::string& iconName, const std::string& targetName,
                               eg::Vec2 spawmPoint, int num, int animID, bool isWorldSpace,
                               std::function<void()> callback);
    /// Shows the home screen's reminder arrow; nothing until the screen effects land.
    void ShowReminder();
};
