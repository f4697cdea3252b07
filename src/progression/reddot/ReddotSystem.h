// The red-dot hints: whether coins or gems are enough for an upgrade, the base-level rise or a
// card draw. The flags live in memory only and start false.
#pragma once

#include "core/framework/Singleton.h"

/// The wallet runs the checks on every coin credit, coin spend and special gem credit; screens
/// clear the flags they show when opened. Costs come from the balance formulas at the moment of
/// the check, so they follow the chapter and levels of the live save record.
class ReddotSystem : public Singleton<ReddotSystem> {
  public:
    /// An upgrade is affordable: a soldier kind, the food rate or the egg health.
    bool leftdot = false;
    /// The base-level rise is affordable.
    bool rightdot = false;
    /// Gems are enough for a card draw.
    bool carddot = false;

    /// After a coin credit: `CoinLeft`; then, below base level 4, an affordable base-level rise
    /// takes over the hint (`leftdot` off, `rightdot` on) and shows the home screen's reminder.
    void GetCoinInspect();
    /// Sets `leftdot` when an upgrade is affordable; never clears it.
    void CoinLeft();
    /// After a coin spend, below base level 4: `rightdot` follows whether the rise is affordable.
    /// At base level 4 it is left as it is.
    void SpeedCoinInspect();
    /// After a special gem credit: sets `carddot` when the gems exceed 100.
    void GetGemInspect();
    void RemoveLeftdot();
    void RemoveRightdot();
    void RemovGemdot();
};
