#pragma once

#include "core/framework/UIBaseArgs.h"

/// A settings payload; nothing builds one.
class UISettingArgs : public UIBaseArgs {
  public:
    bool sound = false;
    bool music = false;
};
