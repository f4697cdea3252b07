#pragma once

#include "core/data/Card.h"
#include "core/framework/EnumType.h"

/// One owned card kind in the save: its level and the copies held towards the next one.
struct CardData {
    int index = 0;
    EnumType::CardType cardType = EnumType::CardType::Batarang;
    EnumType::CardDataType dataType = EnumType::CardDataType::AddAtk;
    int level = 0;
    int num = 0;

    /// The empty entry (every field 0) that the save reader fills from the file.
    CardData() = default;

    /// The entry of a card kind drawn for the first time: level 1, holding the drawn copies.
    explicit CardData(const Card& crad);

    friend bool operator==(const CardData&, const CardData&) = default;
};
