#pragma once

#include <string>

#include "core/framework/UIMsgArgs.h"

/// Payload of the tip toast: a localization key, or a plain text shown as it is.
class UITipArgs : public UIMsgArgs {
  public:
    UITipArgs() { type = EnumType::MsgType::Top; }
    std::string text;
};
