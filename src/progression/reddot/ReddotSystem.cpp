/*
 * Works out from the saved levels and the coin and gem balances which tab hints to raise. A coin
 * credit checks the soldier, food and health upgrades first and then the base level, whose hint
 * replaces theirs. After spending, just the base level is checked again. The results stay in flags
 * until a later check or one of the Remove methods changes them.
 */
#include "progression/reddot/ReddotSystem.h"

#include "core/data/Constant.h"
#include "core/data/Formula.h"
#include "core/data/GameData.h"
#include "platform/scene/Registry.h"
#include "ui/effects/UIVFXManager.h"

EG_COMPONENT(ReddotSystem) {}

namespace {

// The gems a card draw costs; the hint shows only above it.
constexpr int kCardDrawGems = 100;

bool BaseLevelRiseAffordable() {
    const auto& save = *GameData::userForeverData;
    return GameData::GetCoin() >= Formula::GetUpgraedCoin(save.mylevel, 4);
}

}  // namespace

// Raises the flag but does not lower it when nothing is affordable. A soldier counts only while
// its level is below the base level.
void ReddotSystem::CoinLeft() {
    const auto& save = *GameData::userForeverData;
    const float coins = GameData::GetCoin();
    if ((save.soldierLevel2 < save.mylevel && coins >= Formula::GetUpgraedCoin(save.soldierLevel2 + 1, 2)) ||
        (save.soldierLevel3 < save.mylevel && coins >= Formula::GetUpgraedCoin(save.soldierLevel3 + 1, 3)) ||
        coins >= Formula::GetFoodSpeedCoin(save.foodLevel) || coins >= Formula::GetHpCoin(save.hpLevel))
        leftdot = true;
}

void ReddotSystem::GetCoinInspect() {
    CoinLeft();
    if (GameData::userForeverData->mylevel < Constant::MaxBaseLevel && BaseLevelRiseAffordable()) {
        // The rise matters more than any single upgrade: only its hint stays.
        leftdot = false;
        rightdot = true;
        if (auto* vfx = UIVFXManager::Instance()) vfx->ShowReminder();
    }
}

void ReddotSystem::SpeedCoinInspect() {
    if (GameData::userForeverData->mylevel < Constant::MaxBaseLevel) rightdot = BaseLevelRiseAffordable();
}

void ReddotSystem::GetGemInspect() {
    if (GameData::GetGem() > kCardDrawGems) carddot = true;
}

void ReddotSystem::RemoveLeftdot() { leftdot = false; }

void ReddotSystem::RemoveRightdot() { rightdot = false; }

void ReddotSystem::RemovGemdot() { carddot = false; }
