// A grid position with its unlock flag, as the level-file tools list it.
#pragma once

/// A cell of the editor's grid (`x` across, `z` along the road) and whether it is unlocked; no code
/// of the game reads or writes one.
struct UserPosObject {
    int x = 0;
    int z = 0;
    bool isUnlock = false;
};
