/*
 * Registers the sniper with the fields shared by the soldier kinds.
 */
#include "battle/units/SniperSoldier.h"

#include "battle/units/SoldierFields.h"

EG_COMPONENT(SniperSoldier) { DescribeSoldierFields(type); }
