/*
 * Turns a drawn card into a level 1 save entry.
 */
#include "core/data/CardData.h"

CardData::CardData(const Card& crad)
    : index(static_cast<int>(crad.cardType)),
      cardType(crad.cardType),
      dataType(crad.dataType),
      level(1),
      num(crad.num) {}
