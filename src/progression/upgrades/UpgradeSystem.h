// Spends coins on the player's strength within a chapter (food rate, egg health, the second and
// third soldier kinds, the base level) and moves the player to the next chapter.
#pragma once

#include <functional>
#include <memory>

#include "core/framework/Singleton.h"
#include "platform/core/Task.h"

class UIUpgradesArgs;

/// Every upgrade is charged through the wallet, which refuses with its tip when coins are short;
/// a charged upgrade saves at once. In the first chapter the base-level rise also opens the card
/// and shop tabs (at 2) and the dungeon tab (at 3). The upper bounds of the soldier kinds and of
/// the base level are the upgrade screen's to enforce. A base-level rise is refused while a map
/// load runs; a chapter change waits for it. Main thread only.
class UpgradeSystem : public Singleton<UpgradeSystem> {
  public:
    /// What the base-level transition runs when it finishes: the review prompt after the rise to
    /// base level 3 in the first chapter, otherwise nothing.
    std::function<void()> action;

    /// The upgrade tab's button: once the tab is unlocked, refreshes and shows the upgrade screen
    /// and clears the upgrades' red dot.
    void OpenUpgradeUI();
    /// Sends "UpgradeLeftUI" with every upgrade's level, cost and red dot.
    void Refresh();
    /// Sends "UpgradeRightUI" with the base-level fields only.
    void OpenDetail();
    /// Opens the upgrade tab for good: sets its flag, saves and re-applies the tab locks.
    void Unlock();

    /// The second soldier kind's next level.
    void UnlockSoloier1();
    /// The third soldier kind's next level.
    void UnlockSoloier2();
    void UpgradeFoodLevel();
    void UpgradeHpLevel();
    /// The base-level rise: charged, saved with its unlocks, shown by the loading transition, then
    /// the home map is reloaded. Returns at once; the reload finishes on later frames.
    void Age();
    /// In chapter 1, the features that the current base level opens: cards and shop at 2, dungeons
    /// at 3 (each saves and re-applies the tab locks).
    static void UnlockFeaturesOfBaseLevel();
    /// The next chapter, once the chapter's last stage has been won: the chapter's progress is
    /// reset, saved and the new chapter's first stage opened. From the last chapter it only shows
    /// "Upgrades/Coming soon". Asked for while a map load runs, it starts once the load is done.
    /// Returns at once; the reload finishes on later frames.
    void ChangeChapter();

  private:
    eg::Task<void> AgeAsync();
    eg::Task<void> ChangeChapterAsync();
    /// Charges `cost`; on success raises `level`, saves and refreshes the screen.
    void Upgrade(float cost, int& level);
    /// The fields both upgrade messages carry.
    static std::shared_ptr<UIUpgradesArgs> BaseLevelArgs();
    /// Awaits the home map's reload; a failure is logged, the saved change stands.
    eg::Task<void> ReloadHome(const char* what);
};
