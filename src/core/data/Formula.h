#pragma once

#include <string>

#include "core/framework/EnumType.h"

/// The balance formulas and tables of the economy and combat, and the localization keys built from
/// game values.
///
/// All arithmetic is single precision; where a value is rounded, the float is widened to double and
/// rounded half to even. Levels and stages that come from the save or a level file are brought into
/// the range of a table before they index it, so a damaged value never reads past a table's end.
class Formula {
  public:
    Formula() = delete;

    /// Food per second shown on the upgrade screen for a food level: 0.3 at level 1, 0.02 more per
    /// level, rounded to hundredths. No upper limit.
    static float GetFoodSppedShow(int level);
    /// Seconds per food unit in battle: the inverse of `GetFoodSppedShow`, rounded to hundredths.
    static float GetFoodSpeed(int level);
    /// Food given by the food ad: thirty seconds of food, truncated.
    static int GetFood(int level);
    /// Food needed to send one soldier of kind `index` (1 to 3) at level `ear`; 0 when `ear` is 0.
    static int FoodNeed(int ear, int index);

    /// Health of the player's egg at an egg-health level.
    static int GetEggHp(int level);
    /// Health of the enemy egg at a stage (1 to 18).
    static int GeteggHp(int age);

    /// Coins for the egg-health level after `level`.
    static float GetHpCoin(int level);
    /// Coins for the food level after `level`.
    static float GetFoodSpeedCoin(int level);
    /// Coins to bring soldier kind `index` (2 or 3) or the base level (`index` 4) to level `age`.
    /// Reads the player's chapter at the moment of the call: every price is halved in chapter 1.
    static float GetUpgraedCoin(int age, int index);

    /// Health of a soldier of kind `index` at level `ear`.
    static float GetSoldierhp(int index, int ear);
    /// Damage per hit of a soldier of kind `index` at level `ear` that strikes every `interval` seconds.
    static float GetAttack(int index, int ear, float interval);
    /// Coins for killing a soldier of kind `index` at level `ear`.
    static float GetSoloierCoin(int index, int ear);

    /// Coins per point of damage on an egg of base level `age` (1 to 6).
    static int GetCoin(int age);
    /// Coins dropped by the first win of stage `age`.
    static int GetEgg(int age);
    /// Coins offered by the ad-coin popup; grows eightfold per stage of the chosen stage
    /// (`currentLevel`), read at the moment of the call. Passes the range of a 32-bit integer.
    static float GetAdCoin();

    /// Copies of a card needed to reach the level after `level`; 0 above level 8.
    static int GetCardUpgradeNum(int level);
    /// Bonus fraction (0.04 = 4 %) of a card of kind `dataType` at `level`; 0 outside levels 1 to 8.
    static float GetCardDataFlost(EnumType::CardDataType dataType, int level);
    /// The same bonus as percent text ("4%"); empty outside levels 1 to 8.
    static std::string GetCardData(EnumType::CardDataType dataType, int level);
    /// Localization key of a card's name ("card/Batarang").
    static std::string GetCardName(EnumType::CardType cardType);
    /// Localization key of a card's short effect text ("card/AddAtk").
    static std::string GetSimpleEffect(EnumType::CardDataType cardDataType);

    /// Localization key of a soldier's name ("soldier/human2").
    static std::string GetSoldierName(const std::string& race, int index);
    /// Localization key of a dungeon's name by slot; empty for an unknown slot.
    static std::string GetDungeonsName(int index);
    /// The weapon kind's name in lower case ("bow"), the prefix of its animation states.
    static std::string GetWeapenName(EnumType::Weapen weapen);
};
