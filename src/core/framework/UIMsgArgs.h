#pragma once

#include "core/framework/CustomEventArgs.h"
#include "core/framework/EnumType.h"

/// Base of the popup payloads: which popup window the message is for.
class UIMsgArgs : public CustomEventArgs {
  public:
    EnumType::MsgType type = EnumType::MsgType::Top;
};
