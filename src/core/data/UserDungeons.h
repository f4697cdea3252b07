#pragma once

#include <vector>

/// The saved dungeon choices, one entry per dungeon slot, slot 0 first.
struct UserDungeons {
    /// Highest unlocked level of the slot's dungeon.
    std::vector<int> levelList;
    /// Level chosen for the slot.
    std::vector<int> inLevelList;
    /// Race chosen for the slot, as an index into the race list.
    std::vector<int> inReseList;
};
