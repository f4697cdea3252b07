// One timed race-skill effect running on a unit.
#pragma once

#include <cstdint>
#include <string>

/// A running buff: which effect, and how many seconds of game time it has left. Made by the race
/// skills, which set both fields before handing it to `Unit::StartBuff`.
struct BuffData {
    /// The effect; its lower-cased name also names the effect's aura ("tomb" for `Tomb`).
    enum class BUffType : int32_t { Tomb = 0, Zombie = 1, Slime = 2, Merfolk = 3, Goblin = 4, Demon = 5 };

    BUffType bUffType = BUffType::Tomb;
    /// Seconds of game time left.
    float time = 0;

    /// The member's name exactly as declared ("Tomb"); a value that names no member gives its
    /// decimal text.
    static std::string ToString(BUffType type);
};
