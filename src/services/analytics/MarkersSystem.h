// Attribution markers and play-time counting; until the services land they report nothing.
#pragma once

#include <string>

#include "core/framework/Singleton.h"

class MarkersSystem : public Singleton<MarkersSystem> {
  public:
    void Init();
    void MarkMain();
    void StopTiming();
    void Timing();
    void MarkRetention();
    void MarkAd();
    /// One ad impression from the ad-network adapter; nothing until the services land.
    void Impression(const std::string& auctionID, const std::string& adUnit, const std::string& precision,
                    const std::string& instanceName, const std::string& instanceId,
                    const std::string& adNetwork, const std::string& placement, double revenue);
    /// Reports a won battle; nothing until the services land.
    void DotWin(bool isDungeons, int timeline, int level);
    /// Reports a lost battle; nothing until the services land.
    void DotLose(bool isDungeons, int timeline, int level);
};
