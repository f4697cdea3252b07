// One entry of an enemy schedule in a level file.
#pragma once

/// Fires on the first frame on which the battle clock is strictly past `time`, spawning `num`
/// soldiers of kind `index`: the enemy race's kind (1 to 3) in a normal stage, the 1-based
/// position in the dungeon's `enemySoldier` list in a dungeon.
struct TimelineData {
    /// Seconds of battle time.
    float time = 0;
    int index = 0;
    /// Soldiers spawned at once; never negative in a level that opened.
    int num = 0;
};
