#pragma once

#include <string>
#include <vector>

#include "core/data/DropItem.h"

/// The drop table every unit carries; not saved.
struct RewardRatio {
    std::vector<DropItem> dropItems;

    /// Replaces the whole table.
    void AddDropItems(std::vector<DropItem> list);
    /// Adds one entry at the end.
    void AddDropItem(std::string itemType, float dropChance);
};
