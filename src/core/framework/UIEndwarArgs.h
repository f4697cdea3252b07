#pragma once

#include "core/framework/UIMsgArgs.h"

/// Popup payload of the end-of-battle, end-of-dungeon and settings windows.
class UIEndwarArgs : public UIMsgArgs {
  public:
    /// Coins earned in the battle.
    float getCoin = 0;
    bool iswin = false;
    /// The chapter's last stage has been won.
    bool pass = false;
};
