#include "core/data/MiscData.h"

#include "core/data/Formula.h"
#include "core/data/GameData.h"

void MiscData::LoadData() {
    AddAtk = 0.0f;
    AddHp = 0.0f;
    LoadCard();
}

void MiscData::LoadCard() {
    AddAtk = 0.0f;
    AddHp = 0.0f;
    // Summed in the order the cards were first drawn: float sums depend on their order, and the
    // battle must see the same bonus every time it is loaded.
    for (const auto& [cardType, card] : GameData::userCardData->cardData) {
        if (card.dataType == EnumType::CardDataType::AddAtk) {
            AddAtk += Formula::GetCardDataFlost(card.dataType, card.level);
        } else if (card.dataType == EnumType::CardDataType::AddHp) {
            AddHp += Formula::GetCardDataFlost(card.dataType, card.level);
        }
    }
}
