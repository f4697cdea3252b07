#pragma once

#include "core/data/CardData.h"
#include "core/data/OrderedMap.h"
#include "core/framework/EnumType.h"

/// The saved cards: one entry per card kind owned, and the draw level.
struct UserCardData {
    /// Owned card kinds in the order they were first drawn.
    OrderedMap<EnumType::CardType, CardData> cardData;
    int cardLevel = 1;
    int cardExp = 0;
};
