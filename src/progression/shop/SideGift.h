// The side-bar gift of 50 gems: first the player is sent to the side bar, then the gift is claimed
// once a day (the daily reset clears both flags).
#pragma once

class SideGift {
  public:
    SideGift() = delete;

    static constexpr int Gems = 50;

    /// The player has been to the side bar today (`isAllow`), and the gift has not been claimed yet.
    static bool CanClaim();
    /// Records the visit to the side bar; the next opening of the gift offers the claim. Not saved
    /// here; it reaches the file with the next save.
    static void Allow();
    /// Pays the gift once: the claim (`isFormSide`) is recorded first and the wallet's save carries
    /// both. False, paying nothing, when `CanClaim` does not hold.
    static bool Claim();
};
