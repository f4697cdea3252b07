// The coin and gem wallet: the only way the game pays or charges the two currencies.
#pragma once

#include "core/framework/Singleton.h"
#include "platform/core/Math.h"

/// Both balances live in the live `userForeverData` record; the wallet keeps no state of its own.
///
/// Gains and gem spending save at once; coin spending leaves the save to its caller. A charge the
/// player cannot afford changes nothing and shows a tip. The top bar's counters follow by
/// "RefreshMainUI" messages: at once, or, with the fly-in, when the first icon lands.
class UserProfileManager : public Singleton<UserProfileManager> {
  public:
    /// Pays `num` coins rounded to a whole number, ties to even, and saves. With `isSpecial` the
    /// coins fly in from `vector` (a world point; the zero vector means the screen centre) and the
    /// counter shows the old balance until the first icon lands. A non-finite amount is refused
    /// with an error, so it can never reach the save file.
    void AddCoin(float num, bool isSpecial, eg::Vec3 vector);
    /// Pays `num` gems and saves; with `isSpecial` they fly in from the screen centre.
    void AddGem(int num, bool isSpecial);
    /// Charges `num` coins as given (no rounding, no save). False, with the tip "金币不够", when the
    /// balance is below `num`; a non-finite amount is refused with an error.
    bool SpendCoin(float num);
    /// Charges `num` gems and saves. False, with the tip "钻石不够", when the balance is below `num`.
    bool SpendGem(int num);
    /// Whether the coin balance covers `num`.
    bool CheckEnoughCoin(float num);

    /// Sends the coin balance to the top bar.
    void UpdateCoin();
    /// Sends the gem balance to the top bar.
    void UpdateGem();
    /// `UpdateCoin`, then `UpdateGem`.
    void Refresh();

  private:
    static void Save();
    static eg::Vec2 FlyStart(eg::Vec3 vector);
};
