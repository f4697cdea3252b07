#pragma once

#include "core/framework/CustomEventArgs.h"
#include "core/framework/EnumType.h"

/// Payload of "action": a battle has started or closed.
class ActionArgs : public CustomEventArgs {
  public:
    EnumType::ActionType actionType = EnumType::ActionType::StartWar;
};
