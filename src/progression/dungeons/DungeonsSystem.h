// The two dungeons: keys, the level and race chosen for each, the dungeon battle's start and its
// gem reward; created at start-up.
#pragma once

#include "core/framework/Singleton.h"
#include "platform/core/Task.h"

/// Keeps the progress in the live `GameData::userDungeons` and the keys in `userForeverData`.
class DungeonsSystem : public Singleton<DungeonsSystem> {
  public:
    static constexpr int DungeonCount = 2;
    static constexpr int MaxDungeonLevel = 10;

    /// The dungeon of the current or last entry, 0 or 1.
    int index = 0;
    /// Gems a won dungeon battle pays.
    int gemNum = 40;

    /// With dungeons unlocked: refreshes the dungeon screen, then switches to it. Locked: nothing.
    void OpenDungeonsUI();
    /// Sends "RefreshDungeons" with the keys held and the chapter.
    void Refresh();
    /// Opens the entry window of dungeon `thisindex` (0 or 1), giving the dungeons their first entries;
    /// with no key left, offers the key ad instead. Another index is refused with an error.
    void OpenDungeons(int thisindex);
    /// Starts the battle of dungeon `index` at its chosen level and race: closes the popups, opens the
    /// dungeon's level file and, once it is open, starts the battle. Returns at once. No key is spent.
    void GoDungeons(int index);
    /// A won dungeon battle: reports the milestone and leaves the win to its payment, which opens the
    /// next level when the highest open one was won and spends the key. Saves nothing.
    void Win();
    /// One more key, flying in to its counter. Saves nothing; the caller saves.
    void GetKey();
    /// Takes the win (level and key) and pays its gems in one save, then closes the battle and shows
    /// the dungeon screen. Without an unpaid win only the last two happen.
    void GetGem();
    /// The same with twice the gems.
    void GetDoubunGem();
    /// A won dungeon battle waits for its payment.
    bool IsRewardDue() const { return isRewardDue; }
    /// Opens the dungeon feature, saves, re-applies the tab locks and starts the tutorial's pointer.
    void Unlock();

  private:
    /// Set by `Win`, cleared by the payment: one win pays once, however often its window is pressed.
    bool isRewardDue = false;

    /// The highest open level of dungeon `index` once its chosen level has been won.
    int OpenAfterWin() const;
    void PayAndLeave(int gems);
    eg::Task<void> GoDungeonsAsync(int index);
    /// Grows the three choice lists until slot `slot` has an entry.
    static void EnsureSlot(int slot);
};
