// A soldier kind whose difference lies in its template values alone.
#pragma once

#include "battle/units/SoldierBase.h"

class AssassinSoldier : public SoldierBase {};
