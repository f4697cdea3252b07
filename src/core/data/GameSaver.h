// The single entry point through which every part of the game saves.
#pragma once

#include "core/framework/Singleton.h"

class GameSaver : public Singleton<GameSaver> {
  public:
    /// Stamps the save time and rewrites the whole save file before returning; the routine that
    /// wrote it then waits two frames. The argument changes nothing.
    void SaveLocal(bool isNormal);

  private:
    eg::Routine SaveRoutine();
};
