#pragma once

#include "core/framework/CustomEventArgs.h"

/// Payload of "RefreshHome" and "RefreshSoltHome": the chosen stage and the shown map page.
class UIHomeArgs : public CustomEventArgs {
  public:
    /// The current stage number.
    int num = 0;
    /// The home map's page of five stages now shown.
    int page = 0;
};
