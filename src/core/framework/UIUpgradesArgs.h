#pragma once

#include "core/framework/CustomEventArgs.h"

/// Payload of "UpgradeLeftUI" (every field) and "UpgradeRightUI" (the base-level fields); costs
/// are in coins.
class UIUpgradesArgs : public CustomEventArgs {
  public:
    /// The base level has reached 4.
    bool isMax = false;
    /// The chapter's last stage has been won.
    bool isPassLv5 = false;
    /// The food rate shown for the current food level.
    float foodspped = 0;
    /// The egg's health at the current health level.
    int hp = 0;
    float foodsppdNeed = 0;
    float hpNeed = 0;
    /// Next level of the second soldier kind.
    float unlock1Need = 0;
    /// Next level of the third soldier kind.
    float unlock2Need = 0;
    /// Next base level.
    float upgreadNeed = 0;
    int timeline = 0;
    /// The current base level.
    int ear = 0;
    /// The upgrades' red dot.
    bool leftBot = false;
    /// The base-level red dot.
    bool rightBot = false;
};
