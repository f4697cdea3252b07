// The dungeon part of a dungeon's level file.
#pragma once

#include <vector>

#include "battle/map/SoldierData.h"
#include "battle/map/TimelineData.h"

/// What a dungeon battle takes from its level file: the player's level there, the enemy kinds,
/// one schedule per dungeon level (element n - 1 for level n), the food interval and the egg's
/// health.
struct DungeonsData {
    /// The player's level inside the dungeon: egg, soldiers and food prices; 1 to 6.
    int level = 0;
    std::vector<SoldierData> enemySoldier;
    std::vector<std::vector<TimelineData>> timelines;
    /// Seconds per food unit; above 0.
    float foodspeed = 1;
    /// Health of the player's egg; above 0.
    int hp = 2;
};
