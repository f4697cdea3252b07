#pragma once

#include "core/framework/UIMsgArgs.h"

/// Payload of the dungeon entry window (kind `GoDungenons`) ("OnMessageUI" to open it, "RefreshMessageUI" to
/// redraw it).
class UIMsgGoDungeonsArgs : public UIMsgArgs {
  public:
    /// Dungeon keys held.
    int key = 0;
    /// Gems a win pays; 0 in the window's own redraws.
    int getgem = 0;
    /// The dungeon slot, 0 or 1.
    int index = 0;
};
