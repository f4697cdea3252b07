// The one place through which the game asks for ads: each rewarded entry point names the reward a
// video pays, and the banner, the interstitial and the ad-coin popup are reached from here too.
#pragma once

#include <functional>

#include "core/framework/Singleton.h"

class ADManager : public Singleton<ADManager> {
  public:
    /// Extra food in battle. `food` is not used: the amount is the one due when the reward arrives.
    void OpenGetFood(int food);
    /// A dungeon key, when the player has none.
    void OpenGetKey();
    /// Twice the battle's coins, from the end-of-battle window.
    void OpenDouble();
    /// The race skill once more, after its free use.
    void OpenSkill();
    /// Twice the dungeon's gems, from the dungeon-end window.
    void OpenGemDouble();
    /// The shop's daily free gems.
    void OpenEveryDay();

    /// With the ad switch on, hands `action` to the adapter as the pending reward and asks for a
    /// rewarded video; with it off, nothing at all happens.
    void OnRewardVideoClick(std::function<void()> action);
    /// Displays the banner (if one has loaded) when the ad switch is on.
    void OnBannerVideoClick();
    /// Hides the banner, whatever the switch.
    void OnBannerHide();
    /// True when the interstitial was asked to show, and `onShown` runs once the network reports it
    /// shown (see AdNetworkManager::InterstitialAD); false when the tip "ad/NoAD" showed instead.
    bool OnInterstitialsVideo(std::function<void()> onShown = {});
    /// Opens the ad-coin popup.
    void AdGetCoin();
    /// Closes the ad-offer window.
    void CloseUI();

  private:
    // The rewards. Each looks its managers up when it runs: a reward can arrive long after its offer.
    static void FoodAdd();
    static void KeyAdd();
    static void StorageAdd();
    static void Skill();
    static void GemAdd();
    static void ShopEverydayReward();
};
