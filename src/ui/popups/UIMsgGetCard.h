// Placeholder until the draw result window lands: it opens and closes with the base animation only.
#pragma once

#include <vector>

#include "core/data/Card.h"
#include "ui/popups/UIMsgBase.h"

/// The draw result window's payload.
class UIMsgGetCardArg : public UIMsgArgs {
  public:
    std::vector<Card> cardlist;
};

class UIMsgGetCard : public UIMsgBase {};
