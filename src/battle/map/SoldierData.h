// One enemy kind of a dungeon level file.
#pragma once

#include <string>

/// `name` is the enemy's race, its kind (1 to 3) and its level (1 to 6) joined by "_", as in
/// "goblin_2_3". A dungeon level only opens when every name reads so.
struct SoldierData {
    std::string name;
};
