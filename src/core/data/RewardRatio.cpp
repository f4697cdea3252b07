/*
 * Takes drop entries by value and moves them in; repeated item types stay separate.
 */
#include "core/data/RewardRatio.h"

#include <utility>

void RewardRatio::AddDropItems(std::vector<DropItem> list) { dropItems = std::move(list); }

void RewardRatio::AddDropItem(std::string itemType, float dropChance) {
    dropItems.push_back(DropItem{std::move(itemType), dropChance});
}
