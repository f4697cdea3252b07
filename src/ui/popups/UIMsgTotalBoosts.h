// Placeholder until the total boosts window lands: it opens and closes with the base animation only.
#pragma once

#include "ui/popups/UIMsgBase.h"

/// The total boosts window's payload.
class UIMsgTotalBoostsArgs : public UIMsgArgs {
  public:
    float atk = 0;
    float hp = 0;
};

class UIMsgTotalBoosts : public UIMsgBase {};
