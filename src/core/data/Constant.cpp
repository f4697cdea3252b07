/*
 * Lists the races; reordering them would change what stored indexes mean.
 */
#include "core/data/Constant.h"

std::vector<std::string> Constant::RaceList() {
    return {RACE_HUMAN, RACE_TOMB, RACE_GOBLIN, RACE_ZOMBIE, RACE_SLIME, RACE_MERFOLK, RACE_DEMON};
}
