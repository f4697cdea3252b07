// The ad-reward shop: five daily gem ads and the milestones of ads watched today; created at start-up.
#pragma once

#include "core/framework/Singleton.h"

/// Keeps its counters and claim flags in the live `GameData::userForeverData`; no state of its own.
class ShopSystem : public Singleton<ShopSystem> {
  public:
    /// Gems paid by one daily gem ad.
    static constexpr int EverydayGems = 100;

    /// With the shop unlocked: refreshes the shop screen, then switches to it. Locked: nothing.
    void OpenShopUI();
    /// Sends "RefreshSHOPUI" with today's counters and claims.
    void RefershUI();
    /// Asks for the daily gem ad while claims are left today; otherwise the tip "Shop/NoAd".
    void Everyday();
    /// The daily gem ad's payment, for the ad's reward: one claim fewer, then 100 gems (the wallet's
    /// save carries both). False, paying nothing, when no claim is left today.
    bool GetEverydayGem();
    /// The milestones of 5, 10, 15, 20 and 30 ads watched today: 100, 120, 150, 200 and 500 gems, once
    /// a day each. Already claimed: the tip "Shop/HaveReceived"; too few ads: the tip "Shop/NoAd".
    void LookAd5();
    void LookAd10();
    void LookAd15();
    void LookAd20();
    void LookAd30();
    /// Opens the shop, saves and re-applies the tab locks.
    void Unlock();

  private:
    void LookAd(int adsNeeded, int gems, bool& claimed);
};
