// The battle's coins on their way to the wallet: each dropped coin flown to the battle HUD, and
// the end-of-battle window's payment made once.
#pragma once

#include <functional>

#include "platform/core/Math.h"

/// Whether the end-of-battle window's coins are still to be paid, and their payment.
///
/// The coins are offered when the window opens and withdrawn by the payment, the close and the
/// next battle's start, so a late or repeated payout (a doubled-coins ad reporting after the
/// collect, or after the next battle began) pays nothing.
class WarPayout {
  public:
    void Offer() { due_ = true; }
    void Withdraw() { due_ = false; }
    bool IsDue() const { return due_; }
    /// Pays `coins` through the wallet, flying in from the screen centre, and withdraws the offer;
    /// while nothing is offered, only logs a warning.
    void Pay(float coins);

    /// Flies one coin icon from the world point `from` to the battle HUD's coin counter; when it
    /// lands, the HUD is sent the battle's coins as `total` answers then. Nothing without the
    /// effects manager.
    static void FlyDroppedCoin(eg::Vec3 from, std::function<float()> total);

  private:
    bool due_ = false;
};
