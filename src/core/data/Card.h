#pragma once

#include "core/framework/EnumType.h"

/// One drawn card, as the card draw hands it out; not saved.
struct Card {
    EnumType::CardType cardType = EnumType::CardType::Batarang;
    EnumType::CardDataType dataType = EnumType::CardDataType::AddAtk;
    int num = 0;

    /// A draw of `num` copies of `cardType`; what the card raises follows from its type.
    Card(EnumType::CardType cardType, int num);
};
