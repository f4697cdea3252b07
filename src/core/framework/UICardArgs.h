#pragma once

#include <memory>

#include "core/data/UserCardData.h"
#include "core/framework/CustomEventArgs.h"

/// Payload of "RefreshCardUI".
class UICardArgs : public CustomEventArgs {
  public:
    /// The live saved card record itself, not a copy.
    std::shared_ptr<UserCardData> userCardData;
};
