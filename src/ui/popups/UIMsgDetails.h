// Placeholder until the card details window lands: it opens and closes with the base animation only.
#pragma once

#include "core/data/CardData.h"
#include "ui/popups/UIMsgBase.h"

/// The card details window's payload.
class UIMsgDetailsArg : public UIMsgArgs {
  public:
    std::shared_ptr<CardData> card;
};

class UIMsgDetails : public UIMsgBase {};
