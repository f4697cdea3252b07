// Dungeons and keys; created at start-up.
#pragma once

#include "core/framework/Singleton.h"

class DungeonsSystem : public Singleton<DungeonsSystem> {
  public:
    /// Counts a dungeon win; nothing until the dungeons land.
    void Win();
    /// Shows the dungeon screen; nothing until the dungeons land.
    void OpenDungeonsUI();
    /// One more dungeon key, paid by a watched ad; nothing until the dungeons land.
    void GetKey();
    /// Refreshes the dungeon screen; nothing until the dungeons land.
    void Refresh();
    /// Pays twice the dungeon's gems, closes the battle and opens the dungeon screen; nothing until the
    /// dungeons land.
    void GetDoubunGem();
};
