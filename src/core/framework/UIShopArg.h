#pragma once

#include "core/framework/UIBaseArgs.h"

/// Payload of "RefreshSHOPUI": the daily free reward and the ad-count rewards.
class UIShopArg : public UIBaseArgs {
  public:
    /// The daily free reward is still available.
    bool isFree = false;
    /// Rewarded ads watched today divided by 30.
    float fill = 0;
    int freeAd = 0;
    /// Rewarded ads watched today.
    int currentad = 0;
    /// The rewards at 5, 10, 15, 20 and 30 ads have been claimed today.
    bool getAd5 = false;
    bool getAd10 = false;
    bool getAd15 = false;
    bool getAd20 = false;
    bool getAd30 = false;
};
