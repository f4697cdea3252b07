// Dungeons and keys; created at start-up.
#pragma once

#include "core/framework/Singleton.h"

class DungeonsSystem : public Singleton<DungeonsSystem> {
  public:
    /// Counts a dungeon win; nothing until the dungeons land.
    void Win();
    /// Shows the dungeon screen; nothing until the dungeons land.
    void OpenDungeonsUI();
    /// Opens the dungeon tab: sets its flag, saves and re-applies the tab locks.
    void Unlock();
};
