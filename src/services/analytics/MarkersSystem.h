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
};
