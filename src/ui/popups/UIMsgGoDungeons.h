// Placeholder until the dungeon entry window lands: it opens and closes with the base animation only.
#pragma once

#include "ui/popups/UIMsgBase.h"

/// The dungeon entry window's payload.
class UIMsgGoDungeonsArgs : public UIMsgArgs {
  public:
    int key = 0;
    int getgem = 0;
    int index = 0;
};

class UIMsgGoDungeons : public UIMsgBase {};
