/*
 * Turns a buff type into its name by a switch.
 */
#include "battle/units/BuffData.h"

std::string BuffData::ToString(BUffType type) {
    switch (type) {
        case BUffType::Tomb:
            return "Tomb";
        case BUffType::Zombie:
            return "Zombie";
        case BUffType::Slime:
            return "Slime";
        case BUffType::Merfolk:
            return "Merfolk";
        case BUffType::Goblin:
            return "Goblin";
        case BUffType::Demon:
            return "Demon";
    }
    // Reached by a number cast to the enum that names no member; 9 gives "9".
    return std::to_string(static_cast<int32_t>(type));
}
