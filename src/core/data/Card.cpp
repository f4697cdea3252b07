#include "core/data/Card.h"

Card::Card(EnumType::CardType cardType, int num) : cardType(cardType), num(num) {
    // Only the shield and the ring raise health; every other value, known or not, raises attack.
    if (cardType == EnumType::CardType::Captainshield || cardType == EnumType::CardType::One_ring) {
        dataType = EnumType::CardDataType::AddHp;
    }
}
