#pragma once

#include <string>

/// One possible drop of a unit and its chance; not saved.
struct DropItem {
    std::string itemType;
    float dropChance = 0;
};
