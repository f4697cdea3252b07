// Attribution markers and play-time counting; until the services land they report nothing.
#pragma once

#include "core/framework/Singleton.h"

class MarkersSystem : public Singleton<MarkersSystem> {
  public:
    void Init();
    void MarkMain();
    void StopTiming();
    void Timing();
    void MarkRetention();
    void MarkAd();
    /// Reports a won battle; nothing until the services land.
    void DotWin(bool isDungeons, int timeline, int level);
    /// Reports a lost battle; nothing until the services land.
    void DotLose(bool isDungeons, int timeline, int level);
    /// Reports the highest open level of a dungeon after a win; nothing until the services land.
    void DotPassDungeons(int index, int level);
    /// Reports a base-level rise or a chapter change; nothing until the services land.
    void DotPass(int index, int level);
};
