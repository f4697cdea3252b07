/*
 * Registers the soldier kind with the shared soldier fields and adds no behaviour.
 */
#include "battle/units/AssassinSoldier.h"

#include "battle/units/SoldierFields.h"

EG_COMPONENT(AssassinSoldier) { DescribeSoldierFields(type); }
