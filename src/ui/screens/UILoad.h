// The loading screen: shown over everything during start-up, closed by its completion steps.
// Until the interface lands it keeps only what start-up relies on.
#pragma once

#include <functional>

#include "core/framework/Singleton.h"

class UILoad : public Singleton<UILoad> {
  public:
    /// Shows the loading screen.
    void Open();
    /// Runs the completion steps at once, then hides the screen.
    void Close(const std::function<void()>& onClosed);
    /// Shows the forced-update panel; the screen stays up.
    void UIUpdata();

    bool isOpen = false;
    bool isUpdatePanel = false;
};
