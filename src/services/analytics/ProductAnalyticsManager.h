// The product-analytics service: its start with the player id, and events with one named property.
#pragma once

#include <string>

#include "core/framework/Singleton.h"

class ProductAnalyticsManager : public Singleton<ProductAnalyticsManager> {
  public:
    /// Starts the service once per process (guarded by `MiscData::isProductAnalytics`),
    /// identifies the player and sends "Start Game".
    void Init();

    // Events; dropped while the service is not ready.
    /// "AdReward" with today's rewarded-ad count.
    void DotAdReward();
    void Pass(int tl, int level);
    void PassDungeons(int tl, int level);
    void Win(bool isDuneons, int tl, int level);
    void Lose(bool isDuneons, int tl, int level);

  private:
    void Level(const std::string& event, int tl, int level);
};
