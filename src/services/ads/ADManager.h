// Ad entry points and rewards; created at start-up, filled in with the ad services.
#pragma once

#include "core/framework/Singleton.h"

class ADManager : public Singleton<ADManager> {
  public:
    /// Opens the ad-coin window; nothing until the ad services land.
    void AdGetCoin();
    /// Shows the banner ad; nothing until the ad services land.
    void OnBannerVideoClick();
    /// Hides the banner ad; nothing until the ad services land.
    void OnBannerHide();
    /// Offers `food` for a rewarded video, whose reward calls `WarManager::GetFood`; nothing until the ad
    /// services land.
    void OpenGetFood(int food);
    /// Offers the race skill for a rewarded video, whose reward calls `WarManager::ADSkill`; nothing until
    /// the ad services land.
    void OpenSkill();
};
