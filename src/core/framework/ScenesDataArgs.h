#pragma once

#include "core/framework/CustomEventArgs.h"
#include "core/framework/EnumType.h"

/// Payload of "ChangeScent": the screen to show.
class ScenesDataArgs : public CustomEventArgs {
  public:
    EnumType::ScenesType type = EnumType::ScenesType::Dungeons;
};
