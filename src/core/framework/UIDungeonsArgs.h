#pragma once

#include "core/framework/CustomEventArgs.h"

/// Payload of "RefreshDungeons".
class UIDungeonsArgs : public CustomEventArgs {
  public:
    /// Dungeon keys held.
    int cuttentKey = 0;
    /// The current chapter.
    int cuttentTl = 0;
};
