// Red-dot hints; created at start-up.
#pragma once

#include "core/framework/Singleton.h"

class ReddotSystem : public Singleton<ReddotSystem> {
  public:
    /// The upgrade tab's hint.
    bool rightdot = false;
    /// The upgrade tab's other hint.
    bool leftdot = false;
    /// The card tab's hint.
    bool carddot = false;

    /// Re-checks the hints that a coin credit can raise.
    void GetCoinInspect();
    /// Re-checks the upgrade hint after coins were spent.
    void SpeedCoinInspect();
    /// Re-checks the card hint after a gem credit with the fly-in.
    void GetGemInspect();
};
